#pragma once

// The constants of the baseline search, by the rule they belong to. docs/peak-engine.md gives the rules as a table.

#include <cstddef>

namespace dv::katro::rules {

// Grouping: which summits share a line, and where a group parts.

/// Summits whose flank walks end closer to each other than the two peaks' widths at half height put together may share
/// a line: so short a stretch does not show where the baseline runs. In the two half widths together.
inline constexpr int CloseWidths = 2;
/// A peak's flanks are walked out from where they stand this share of its height above its foot.
inline constexpr double FootHeight = 0.1;
/// Peaks whose flank walks come to rest where they meet are resolved only if both have come down by this share of
/// their heights there, and the signal there stands no higher above the group's line than this share of the smaller.
/// A bump behind a line's end is a peak, too gentle to be found, once the signal has come down again by this share of
/// its rise above the end.
inline constexpr double ResolvedDepth = 0.5;
inline constexpr double ResolvedLift = 0.2;
/// Where both flanks have run out between two neighbours and the signal stands higher above the group's line than this
/// share of the taller one's height, the baseline curves, and the group parts there.
inline constexpr double RaisedFlat = 0.25;
/// The baseline's slope and its two ends depend on each other: they are walked again in rounds until the ends repeat,
/// and never more than so many times. Most lines settle in two or three rounds, and the ends of every line of the given
/// runs and the made tests repeat within seven.
inline constexpr std::size_t SlopeRounds = 8;
/// The baseline's slope beyond a walk's end is measured over so many half widths.
inline constexpr int BeyondWidths = 2;
/// A flank rests on its way down to a step of the baseline where two means side by side, each over a quarter of its
/// half width, lie flat within their noise: the signal there is flat over half the half width.
inline constexpr int RestMeansPerHalfWidth = 4;
/// An end is looked behind when it is too high by this share of the peak's height and so many deviations: for so many
/// steps, until no more than this share of the excess is left. An end that stands so far above the signal at its point
/// comes down onto it.
inline constexpr double RiderHeight = 0.0025;
inline constexpr double RiderNoise = 6;
inline constexpr int RiderSteps = 16;
inline constexpr double RiderLeft = 0.2;
/// A signal rests behind an end where, for a half width, means of half a half width stay within so many deviations of
/// the difference of two such means of the end's level. Two deviations mistake the noise for a slope now and then; the
/// slow tail of a smooth detector's peak changes by far more over a half width.
inline constexpr double RestScatter = 3;

/// The signal between two peaks rests where means of half the narrower one's half width lie level with the drift and
/// on a straight line, within `RestScatter` deviations of the difference of two such means, for so many of its half
/// widths on either side of a point: a width at half height in all, and never fewer than five means. Twice that
/// finds no rest at some settings between peaks of 2 s 20 to 24 s apart, whose flanks take up most of the stretch,
/// and leaves the small ones among them up to three times their areas; fewer means take the curved floor of a valley
/// between a tall peak and a small one for a rest.
inline constexpr int RestReach = 1;

// Valleys: the corners of a line, its drops and its dips.

/// A valley is baseline when it lies within so many deviations of the line, or within this share of its larger
/// neighbour, which has then come down to its foot, although never more than this share of the smaller: a curved
/// baseline lifts such a valley off the line, and a drop there would hand the smaller peak the arch of the baseline as
/// well.
inline constexpr double ValleyNoise = 2;
inline constexpr double ResolvedLarger = 0.003;
inline constexpr double ResolvedLargerAtMost = 0.25;
/// A flank has run out where, over half its half width, the signal varies by less than this share of its peak's height.
inline constexpr double FlatSpread = 0.03;
/// A valley this far below the line through the ends of its group, in deviations of a sample, is a dip of the baseline
/// and no corner.
inline constexpr double DipNoise = 20;
/// The floor of a dip is the lowest mean of so many samples.
inline constexpr int DipWidth = 5;
/// The signal about a valley is read on means over a third of a half width: at the valley's lowest point, over the
/// flanks that run out into it, and at the ends of a rider's tangent. On a flat floor the lowest single sample is the
/// noise's choice, and a filter of another width, which measures the half widths a little wider or narrower, would
/// choose another; a mean much wider would smooth a narrow valley away.
inline constexpr int ValleyMeansPerHalfWidth = 3;
/// A valley's lowest point is that of means of no fewer than three samples. The signal at a line's end is a mean of
/// three samples too.
inline constexpr int LeastValleyWidth = 2;

// Skims: riders and ripples on a tail, under tangents.

/// A peak lower than this share of the peak before it, where that peak's tail holds the valley higher above the line
/// than this share of the rider's height, rides on the tail and is skimmed by a tangent. A drop would give the rider
/// at least that share of the tail under it, and the tangent costs the parent only a small share of its own area.
/// Analysts skim riders of a twentieth or a thirtieth of the parent's height, and drop one of a tenth: the line lies
/// halfway between a twentieth and a tenth. Between two corners of a line, peaks lower than this share of the tallest
/// are riders too where the baseline steps away under them, beside a valley that lies on the level of the corner on
/// the cluster's side.
inline constexpr double SkimmedHeight = 0.075;
inline constexpr double SkimmedValley = 0.25;
/// A ripple that on its own stands less than the skimmed share of its parent is skimmed however high the tail under it
/// lifts it, where the tail runs on for more than so many of the ripple's widths at half height from the parent's apex
/// to the ripple's valley, and again from there to the next: a drop would hand it that long stretch of tail, many times
/// its own area.
inline constexpr int LongTailWidths = 3;

} // namespace dv::katro::rules
