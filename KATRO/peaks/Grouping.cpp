#include "KATRO/peaks/Grouping.h"

#include "KATRO/peaks/BaselineRules.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <numbers>
#include <ranges>
#include <tuple>

namespace dv::katro {

using namespace rules;

/// What lies between two neighbours: whether their walks meet, or end close enough to share a line, and whether the
/// peaks are resolved, lie flat or rest there.
///
/// The baseline rules "sharing", "resolved peaks", "raised flat stretch" and "rest between peaks".
Grouping::Parting Grouping::Between(const Summit& left, const Summit& right) const
{
    const double drift = basis.background.Drift(left.Tail.Foot);
    const auto tail = basis.Walk(left, left.Tail, right.Front.Foot).Run(signal, drift);
    const auto front = basis.Walk(right, right.Front, left.Tail.Foot).Run(signal, drift);
    const int gap = front.End.Point - tail.End.Point;
    const bool fused = tail.End.Point + tail.Step + front.Step >= front.End.Point;
    // A saddle between two tops is flat too, but high: resolved peaks have come well down where they meet.
    const bool low = left.Level - tail.End.Level >= ResolvedDepth * left.Height &&
                     right.Level - front.End.Level >= ResolvedDepth * right.Height;
    return {fused,
            gap <= CloseWidths * (left.Tail.HalfWidth + right.Front.HalfWidth),
            tail.End,
            front.End,
            low,
            fused && tail.Settled && front.Settled && low,
            low && valleys.LiesFlat(left, right, (tail.End.Point + front.End.Point) / 2, drift),
            low ? RestBetween(left, right, drift) : std::nullopt};
}

/// Where the signal between two summits rests: over a width at half height of the narrower, means of half its half
/// width lie level with the drift and on a straight line within their noise, as on a baseline. The curve of a valley
/// does not, nor the straight middle of a flank, nor a baseline that sinks or climbs away faster. Of such stretches,
/// the lowest; none where the signal nowhere rests between the two apices.
///
/// The baseline rule "rest between peaks".
std::optional<Anchor> Grouping::RestBetween(const Summit& left, const Summit& right, double drift) const
{
    const int width = RestWidth(left, right);
    // Never fewer than five means, however narrow the peaks are measured.
    const int reach = std::max(RestReach * std::min(left.Tail.HalfWidth, right.Front.HalfWidth), 2 * width);
    const double tolerance = RestTolerance(left, right);
    const auto at = [&](int point) { return MeanAround(signal, point, width); };
    std::optional<Anchor> lowest;
    for (int middle = left.Apex + reach; middle + reach <= right.Apex; middle += width) {
        const Baseline chord{{middle - reach, at(middle - reach)}, {middle + reach, at(middle + reach)}};
        bool rests = std::abs(chord.Slope() - drift) * 2 * reach <= tolerance;
        for (int point = middle - reach + width; point < middle + reach && rests; point += width)
            rests = std::abs(at(point) - chord.LevelAt(point)) <= tolerance;
        if (rests && (!lowest || chord.LevelAt(middle) < lowest->Level))
            lowest = chord.At(middle);
    }
    return lowest;
}

std::vector<Baseline> Grouping::Run() const
{
    std::vector<Parting> partings;
    for (std::size_t n = 0; n + 1 < summits.size(); ++n)
        partings.push_back(Between(summits[n], summits[n + 1]));

    std::vector<Baseline> baselines;
    std::size_t groupStart = 0;
    for (std::size_t n = 0; n < summits.size(); ++n) {
        if (n + 1 < summits.size() && (partings[n].Fused || partings[n].Close))
            continue;
        Settle(groupStart, n, n + 1 < summits.size() ? partings[n].Front.Point : lastPoint, partings, baselines);
        groupStart = n + 1;
    }
    return baselines;
}

/// Summits that may share a line share it unless the signal between two of them comes down to it; there the group
/// parts, and each side gets a line of its own.
///
/// The baseline rule "sharing".
void Grouping::Settle(std::size_t first, std::size_t last, int latest, std::span<const Parting> partings,
                      std::vector<Baseline>& baselines) const
{
    const Group group = summits.subspan(first, last + 1 - first);
    const Baseline line = Underline(group, baselines.empty() ? 0 : baselines.back().End.Point, latest);
    const std::optional<std::size_t> parting = PartingOf(first, last, line, partings);
    if (!parting) {
        valleys.Divide(line, group, baselines);
        return;
    }
    Settle(first, *parting, partings[*parting].Front.Point, partings, baselines);
    Settle(*parting + 1, last, latest, partings, baselines);
}

/// Where a group parts: between resolved peaks that no tail runs under, at a flat stretch that stands high above the
/// group's line, where the line would pass beneath a signal that rests, or else where the signal comes down lowest to
/// the line.
///
/// A baseline that curves, as a temperature programme's does, lifts the stretch between resolved peaks off the straight
/// line, but by little beside the peaks; a stretch that stands higher than a fifth of the smaller one is held up by
/// the peaks themselves, or by a peak too gentle to be found between them, and the line decides. Not where the valleys
/// on either side of the pair stand raised as well and the stretch lies within that fifth of the straight between
/// them: a hump of the baseline holds all three up, and a gentle peak between the two would stand above that straight
/// too. The overlapping tails
/// of a cluster's large peaks may hold a flat stretch above the line too, but by a small share of those peaks. Where
/// the line passes further beneath it than a quarter of the taller neighbour's height, it runs under baseline that has
/// curved, and a drop would hand the peaks on either side a slab of that baseline.
///
/// The baseline rules "resolved peaks", "raised flat stretch", "rest between peaks" and "lowest stretch".
std::optional<std::size_t> Grouping::PartingOf(std::size_t first, std::size_t last, const Baseline& line,
                                               std::span<const Parting> partings) const
{
    std::optional<std::size_t> parting;
    double lowest = 0;
    for (std::size_t n = first; n < last; ++n) {
        const double lift = LiftAbove(line, partings[n]);
        const double smaller = std::min(summits[n].Height, summits[n + 1].Height);
        const double taller = std::max(summits[n].Height, summits[n + 1].Height);
        const auto offHump = [&] {
            const std::optional<Baseline> hump = HumpUnder(first, last, n, line, partings);
            return hump && LiftAbove(*hump, partings[n]) <= ResolvedLift * smaller;
        };
        if (partings[n].Resolved && (lift <= ResolvedLift * smaller || offHump()) &&
            !TailRunsUnder(first, n, line, partings))
            return n;
        if (partings[n].Flat && lift > RaisedFlat * taller)
            return n;
        if (PassesUnderRest(n, line, partings[n]) && !TailRunsUnder(first, n, line, partings))
            return n;
        if (partings[n].Fused)
            continue;
        const Valley valley = valleys.Between(summits[n], summits[n + 1], line);
        const auto above = [&](const Anchor& a) { return a.Level - line.LevelAt(a.Point) - valley.Tolerance; };
        double height = std::min(above(partings[n].Tail), above(partings[n].Front));
        if (!valley.Dip)
            height = std::min(height, above(valley.Bottom));
        if (height <= lowest) {
            lowest = height;
            parting = n;
        }
    }
    return parting;
}

/// Whether the group's line passes beneath the signal where it rests between a summit and the next, by more than the
/// rest may stray from its line. That stretch is baseline, whatever the two peaks' widths and heights, and the group
/// parts there. Far out on a tail the signal lies level within the noise over so short a stretch too; where that tail
/// runs under the two peaks, they keep the cluster's line (`TailRunsUnder`).
///
/// The baseline rule "rest between peaks".
bool Grouping::PassesUnderRest(std::size_t n, const Baseline& line, const Parting& parting) const
{
    if (!parting.Rest)
        return false;
    const double lift = parting.Rest->Level - line.LevelAt(parting.Rest->Point);
    return lift > RestTolerance(summits[n], summits[n + 1]);
}

/// How far the means on which the signal between two summits rests may stray from a straight line.
double Grouping::RestTolerance(const Summit& left, const Summit& right) const
{
    return RestScatter * std::numbers::sqrt2 * basis.background.Noise(RestWidth(left, right) + 1);
}

/// The width of the means on which the signal between two summits is seen to rest: half the narrower half width.
int Grouping::RestWidth(const Summit& left, const Summit& right)
{
    return std::max(std::min(left.Tail.HalfWidth, right.Front.HalfWidth) / 2, LeastValleyWidth + 1);
}

/// On a hump of the baseline the valleys on either side of a resolved pair stand raised too. The straight from the
/// valley before summit `n` to the valley behind the next one, where both stand above the line by more than their
/// tolerance and both of their peaks have come down by half there; none elsewhere, and none at the ends of a group,
/// where the line itself rests on the baseline.
///
/// Part of the baseline rule "resolved peaks".
std::optional<Baseline> Grouping::HumpUnder(std::size_t first, std::size_t last, std::size_t n, const Baseline& line,
                                            std::span<const Parting> partings) const
{
    if (n == first || n + 1 == last || !partings[n - 1].Low || !partings[n + 1].Low)
        return std::nullopt;
    const Valley before = valleys.Between(summits[n - 1], summits[n], line);
    const Valley behind = valleys.Between(summits[n + 1], summits[n + 2], line);
    const auto raised = [&](const Valley& v) { return v.Bottom.Level - line.LevelAt(v.Bottom.Point) > v.Tolerance; };
    if (!raised(before) || !raised(behind))
        return std::nullopt;
    return Baseline{before.Bottom, behind.Bottom};
}

/// How far the signal where two walks end stands above the line, at the lower of the two ends.
double Grouping::LiftAbove(const Baseline& line, const Parting& parting)
{
    const auto over = [&](const Anchor& a) { return a.Level - line.LevelAt(a.Point); };
    return std::min(over(parting.Tail), over(parting.Front));
}

/// Whether the tail of an earlier peak runs under the valley between two resolved peaks. Both have come down there, but
/// a tail that comes down under both holds their valley above the line, as a curved baseline would. It comes down
/// through the valley before them, which then stands higher still, and the group does not part there: the peaks that
/// the tail runs under share the line, and so do these. That valley may also stand high only because its two peaks
/// overlap there; not where both have come down by half their heights, nor where it stands higher above the line than
/// the smaller of them is tall, as between small riders on a tail. A valley that lies on the line, or lower than the
/// one before it, is baseline.
///
/// The baseline rule "tail under resolved peaks".
bool Grouping::TailRunsUnder(std::size_t first, std::size_t n, const Baseline& line,
                             std::span<const Parting> partings) const
{
    const double raised = Raised(n, line);
    if (raised <= 0 || n == first)
        return false;
    const double before = Raised(n - 1, line);
    const double smaller = std::min(summits[n - 1].Height, summits[n].Height);
    return before > raised && (partings[n - 1].Low || before > smaller);
}

/// How far the valley between a summit and the next stands above the line; none where it lies on it.
double Grouping::Raised(std::size_t n, const Baseline& line) const
{
    const Valley valley = valleys.Between(summits[n], summits[n + 1], line);
    const double height = valley.Bottom.Level - line.LevelAt(valley.Bottom.Point);
    return height > valley.Tolerance ? height : 0;
}

/// The line that touches the signal on both sides of the group.
///
/// The baseline rule "line ends"; the rules that move its ends follow it.
Baseline Grouping::Underline(Group group, int earliest, int latest) const
{
    FlankWalk frontWalk = basis.Walk(group.front(), group.front().Front, std::min(earliest, group.front().Apex));
    FlankWalk tailWalk = basis.Walk(group.back(), group.back().Tail, latest);
    // A narrow peak at the edge of a group stands on the flank of the tallest one.
    const Summit& tallest = *std::ranges::max_element(group, {}, &Summit::Height);
    frontWalk.HalfWidth = std::max(frontWalk.HalfWidth, tallest.Front.HalfWidth);
    tailWalk.HalfWidth = std::max(tailWalk.HalfWidth, tallest.Tail.HalfWidth);

    const double drift = basis.background.Drift(tallest.Apex);
    const auto lineOf = [&](const Ends& ends) {
        Baseline line{ends.Front.End, ends.Tail.End};
        GoOnUnderCut(line, ends.Front, ends.Tail, drift);
        return line;
    };
    // A walk is never sent further out than the signal beyond its end allows: at first not down a drift, and then,
    // where the line climbs away from the peak, by no slope steeper than the signal's beyond the end, since a baseline
    // that climbs under a peak may level out behind it. The rounds go on until the ends repeat.
    std::vector<Ends> rounds{{frontWalk.Run(signal, std::max(drift, 0.0)), tailWalk.Run(signal, std::min(drift, 0.0))}};
    std::size_t repeated = 0;
    while (rounds.size() < SlopeRounds) {
        Ends next = rounds.back();
        const double slope = lineOf(next).Slope();
        rounds.back().FrontSeen = WalkLevelled(frontWalk, next.Front, slope, slope < 0);
        rounds.back().TailSeen = WalkLevelled(tailWalk, next.Tail, slope, slope > 0);
        const auto same = std::ranges::find_if(rounds, [&](const Ends& ends) { return ends.Same(next); });
        repeated = static_cast<std::size_t>(same - rounds.begin());
        if (same != rounds.end())
            break;
        rounds.push_back(next);
    }
    const Ends& chosen =
        Lowest(std::span(rounds).subspan(std::min(repeated, rounds.size() - 1)), lineOf, frontWalk, tailWalk, drift);
    const FlankWalk::Outcome& front = chosen.Front;
    const FlankWalk::Outcome& tail = chosen.Tail;
    Baseline line = lineOf(chosen);

    EndAtRest(line.End, line.Start, tailWalk, tail.Step, drift);
    EndAtRest(line.Start, line.End, frontWalk, front.Step, drift);
    LowerOffRider(line.End, line.Start, tailWalk, tail.Step, drift);
    LowerOffRider(line.Start, line.End, frontWalk, front.Step, drift);
    BeforeRestPassed(line.End, line.Start, tailWalk, drift);
    BeforeRestPassed(line.Start, line.End, frontWalk, drift);
    OntoTheSignal(line.Start, frontWalk, front.Step);
    OntoTheSignal(line.End, tailWalk, tail.Step);

    const int start = line.Start.Point;
    const int end = line.End.Point;
    return {NearestSample(line, start, std::max(start, std::min(start + front.Step / 2, frontWalk.Foot))),
            NearestSample(line, end, std::min(end, std::max(end - tail.Step / 2, tailWalk.Foot)))};
}

/// Of the ends that the rounds swing between, those whose line passes beneath the others, or above them by least. A
/// line and its ends depend on each other, and where each line sends a walk to another end, no end is the line's own:
/// the baseline lies beneath the signal wherever a walk came to rest against it. Not where one of those ends lay
/// before a peak that left no room to see beyond it, and the signal between it and the nearer end has come to rest
/// on a floor: a line that climbs across a floor counts it as peak, and the end is where the walk came off its flank.
/// Nor where the signal comes down beyond the innermost end of a side further than the peak's own flank could, and
/// never rests on the way: a line to the foot of a hump passes beneath the hump's whole flank, which is no rest.
///
/// The baseline rule "line ends".
const Grouping::Ends& Grouping::Lowest(std::span<const Ends> swing, const std::function<Baseline(const Ends&)>& lineOf,
                                       const FlankWalk& frontWalk, const FlankWalk& tailWalk, double drift) const
{
    const auto above = [&](const Ends& ends) {
        const Baseline line = lineOf(ends);
        double most = 0;
        for (const Ends& other : swing)
            for (const Anchor& end : {other.Front.End, other.Tail.End})
                most = std::max(most, line.LevelAt(end.Point) - end.Level);
        return most;
    };
    // A side on which some ends lay before a peak that left no room to see beyond, and others did not.
    const auto blind = [&](bool Ends::*seen, FlankWalk::Outcome Ends::*side) {
        if (std::ranges::all_of(swing, seen) || std::ranges::none_of(swing, seen))
            return false;
        const auto [first, last] = std::ranges::minmax(
            swing | std::views::transform([&](const Ends& ends) { return (ends.*side).End.Point; }));
        return side == &Ends::Tail ? OnAFloor(first, last) : OnAFloor(last, first);
    };
    const bool frontBlind = blind(&Ends::FrontSeen, &Ends::Front);
    const bool tailBlind = blind(&Ends::TailSeen, &Ends::Tail);
    // How far the signal comes down, against the drift, from one level to another further out.
    const auto descent = [&](const Anchor& from, const Anchor& to) {
        return from.Level + drift * (to.Point - from.Point) - to.Level;
    };
    // Whether the signal comes down from the innermost end of a side out to this one by more than the share of the
    // peak's height at which its walks set out: beyond that end the peak's own flank stands lower, and what comes down
    // further is the baseline's, as down the flank of a hump.
    const auto offTheTail = [&](const FlankWalk& walk, FlankWalk::Outcome Ends::*side, const Ends& ends) {
        const Anchor& end = (ends.*side).End;
        const auto outwards = [&](const Anchor& a) { return std::abs(a.Point - walk.Apex); };
        const Anchor* innermost = &end;
        for (const Ends& other : swing)
            if (outwards((other.*side).End) < outwards(*innermost))
                innermost = &(other.*side).End;
        if (innermost == &end || innermost->Point == end.Point || descent(*innermost, end) <= FootHeight * walk.Height)
            return false;
        // Where the flank rests on its way out at the level of the line's other end, the end comes back to that rest
        // ("rest before a step"): only a descent that never rests is the baseline's.
        const Baseline line = lineOf(ends);
        const Anchor& other = side == &Ends::Front ? line.End : line.Start;
        const auto shortfallAt = [&](double point, double level) {
            return other.Level + drift * (point - other.Point) - level;
        };
        return !RestOnTheWay(end, walk, shortfallAt(end.Point, end.Level), shortfallAt);
    };
    return *std::ranges::min_element(swing, {}, [&](const Ends& ends) {
        return std::tuple{(frontBlind && !ends.FrontSeen) || (tailBlind && !ends.TailSeen),
                          offTheTail(frontWalk, &Ends::Front, ends) || offTheTail(tailWalk, &Ends::Tail, ends),
                          above(ends)};
    });
}

/// Whether the signal between two ends of a walk, from the nearer to the farther, has come to rest over the outer
/// half: it comes down there by no more than the noise of the means it is read on, as on a floor, and not as a tail.
/// The means reach over about a quarter of the stretch, a power of two, so that the noise at their width is measured
/// once for many stretches.
bool Grouping::OnAFloor(int nearer, int farther) const
{
    if (nearer == farther)
        return false;
    const int direction = farther > nearer ? 1 : -1;
    const int width = std::max(static_cast<int>(std::bit_floor(static_cast<unsigned>(std::abs(farther - nearer) / 4))),
                               LeastValleyWidth + 1);
    const int middle = (nearer + farther) / 2;
    const double descent =
        MeanAround(signal, middle, width) - MeanAround(signal, farther - direction * width / 2, width);
    return std::abs(descent) <= RestScatter * std::numbers::sqrt2 * basis.background.Noise(width + 1);
}

/// Where the recording cuts a peak off, the baseline goes on under it as it came, with the drift.
///
/// The baseline rule "cut off".
void Grouping::GoOnUnderCut(Baseline& line, const FlankWalk::Outcome& front, const FlankWalk::Outcome& tail,
                            double drift) const
{
    const double rise = drift * (line.End.Point - line.Start.Point);
    if (tail.CutShort && line.End.Point == lastPoint)
        line.End.Level = std::min(line.End.Level, line.Start.Level + rise);
    else if (front.CutShort && line.Start.Point == 0)
        line.Start.Level = std::min(line.Start.Level, line.End.Level - rise);
}

/// Walks a flank again against the line's slope. Where the line sinks away from the peak, the walk goes no further
/// than where an earlier walk saw the descent stop flattening off the flank: the signal beyond falls with the
/// baseline's own shape, and against the slope of a line that is the chord of a hump it would fall like a tail; not
/// where the signal beyond the later end goes on at the line's slope, as a straight baseline does. Where the line
/// climbs away from the peak, the walk takes no slope steeper than the signal's beyond its last end. Where the next
/// peak, or the line before, leaves no room to see the signal beyond, nothing shows a climb, and the walk takes none.
/// Between the two lies a floor on which both flanks have come to rest: the walk cannot tell its small waves from the
/// last of the tail, and a line that climbs to a later end would count the floor as peak, so the end is where the walk
/// came off its flank. The ends of the recording are no such floor. Returns whether the signal beyond the last end
/// could be seen.
///
/// The baseline rule "line ends".
bool Grouping::WalkLevelled(const FlankWalk& walk, FlankWalk::Outcome& end, double slope, bool climbs) const
{
    if (!climbs) {
        const FlankWalk::Outcome before = end;
        end = walk.Run(signal, slope);
        const int direction = walk.Limit < walk.Apex ? -1 : 1;
        if (before.StoppedFlattening && direction * (end.End.Point - before.End.Point) > 0) {
            // Beyond a straight baseline's end the signal goes on at the line's slope; beyond a hump's, it does not.
            const std::optional<double> beyond = SlopeBeyond(end.End, walk);
            const double scatter = RestScatter * std::numbers::sqrt2 * basis.background.Noise(walk.HalfWidth);
            if (!beyond || std::abs(*beyond - slope) * walk.HalfWidth > scatter)
                end = before;
        }
        end.StoppedFlattening = end.StoppedFlattening || before.StoppedFlattening;
        return true;
    }
    const std::optional<double> beyond = SlopeBeyond(end.End, walk);
    end = walk.Run(signal, std::clamp(beyond.value_or(0.0), std::min(slope, 0.0), std::max(slope, 0.0)));
    if (beyond || walk.Limit == 0 || walk.Limit == lastPoint)
        return true;
    end.End = end.OffFlank;
    return false;
}

/// The slope of the signal beyond the end of a walk, over two of its half widths; none where there is no room.
std::optional<double> Grouping::SlopeBeyond(const Anchor& end, const FlankWalk& walk) const
{
    const int direction = walk.Limit < walk.Apex ? -1 : 1;
    const int room = std::abs(walk.Limit - end.Point);
    const int half = std::min(BeyondWidths * walk.HalfWidth, room / 2) / 2;
    if (half < std::max(walk.HalfWidth / 2, 2))
        return std::nullopt;
    // Two means side by side, the first from the end outwards.
    const int width = 2 * half;
    const int near = end.Point + direction * half;
    const int far = near + direction * width;
    return (MeanAround(signal, far, width) - MeanAround(signal, near, width)) / (far - near);
}

/// An end may have come to rest in the valley before a peak too gentle to be detected. Then it is higher than the other
/// end and the drift account for, and behind that peak the signal makes up the difference.
///
/// Nor does a line end where the signal behind it still rises onto such a peak, or still falls, and comes to rest at
/// the level of the line's other end: that end is no foot of the peak, whatever the drift says, which in a crowded run
/// may be that of the flanks. The end then lies on the line from the other end to where the signal rests, or, where
/// the signal behind the peak does not come back down to the end, to the valley in which that peak's tail ends.
///
/// The baseline rule "gentle peak at an end", with `MakeUpForRider`, `RestBehind` and `ValleyBehind`.
void Grouping::LowerOffRider(Anchor& end, const Anchor& other, const FlankWalk& walk, int step, double drift) const
{
    const double least = std::max(RiderHeight * walk.Height, RiderNoise * basis.noise / std::sqrt(step));
    if (MakeUpForRider(end, other, walk, least, drift) || walk.Limit < walk.Apex)
        return;
    if (const std::optional<Anchor> rest = RestBehind(end, walk, least, drift)) {
        // Behind a rider the baseline comes back to its level before the peak; one that has stepped away tells nothing.
        const double excess = end.Level - Baseline{other, *rest}.LevelAt(end.Point);
        if (std::abs(rest->Level - other.Level) < RiderLeft * (end.Level - rest->Level) && excess >= least)
            end.Level -= excess;
        return;
    }
    // Where the baseline climbs, the signal behind a rider need not come back down to the end: the rider's tail ends in
    // a valley higher up. The line runs on beneath the rider to there, as beneath fused peaks, and the end is a drop
    // onto it. Not where the end would come down by as much as the rider rises above it: a wave of the baseline holds
    // nothing up.
    const std::optional<RiderBehind> rider = ValleyBehind(end, walk, least, drift);
    if (!rider)
        return;
    const double excess = end.Level - Baseline{other, rider->Valley}.LevelAt(end.Point);
    if (excess >= least && excess < rider->Rise)
        end.Level -= excess;
}

/// Where the signal behind the end of a tail's walk climbs onto a rider, by at least `least`, and comes down again by
/// half of that, the valley or rest in which the rider's own tail ends; none where it is cut short.
std::optional<Grouping::RiderBehind> Grouping::ValleyBehind(const Anchor& end, const FlankWalk& walk, double least,
                                                            double drift) const
{
    const int width = std::max(walk.HalfWidth / 2, 1);
    const int stride = std::max(width / 2, 1);
    Anchor top = end;
    for (int point = end.Point + stride; point <= walk.Limit; point += stride) {
        const double level = MeanAround(signal, point, width);
        if (level > top.Level)
            top = {point, level};
        const double rise = top.Level - end.Level;
        // A signal that stays level for a half width behind the end rests there, whatever it does later.
        if (rise < least && point - end.Point > walk.HalfWidth)
            return std::nullopt;
        if (rise < least || level > top.Level - ResolvedDepth * rise)
            continue;
        const FlankWalk down{top.Point, point, walk.Limit, walk.HalfWidth, walk.Height, walk.Noise};
        const FlankWalk::Outcome valley = down.Run(signal, std::min(drift, 0.0));
        return valley.CutShort ? std::nullopt : std::optional<RiderBehind>({valley.End, rise});
    }
    return std::nullopt;
}

/// Whether the signal stays level at an end for a half width, within `least` and within the noise, behind the end or on
/// both sides of it as far as the walk's foot: it rests there, whatever it does later, and no peak too gentle to be
/// found holds the end up. A walk that went on across a plateau ends anywhere on it, and the rest before the end
/// counts as well as the rest behind.
///
/// Part of the baseline rule "gentle peak at an end".
bool Grouping::RestsAt(const Anchor& end, const FlankWalk& walk, double least) const
{
    const int direction = walk.Limit < walk.Apex ? -1 : 1;
    const int width = std::max(walk.HalfWidth / 2, 1);
    const int stride = std::max(width / 2, 1);
    const double flat = std::min(least, RestScatter * std::numbers::sqrt2 * basis.background.Noise(width + 1));
    const auto level = [&](int point) { return std::abs(MeanAround(signal, point, width) - end.Level) < flat; };
    // In strides, a half width.
    const int strides = walk.HalfWidth / stride;
    // How many strides the signal stays level from the end towards a bound, up to a half width.
    const auto levelTowards = [&](int towards, int bound, int most) {
        int count = 0;
        while (count < most && towards * (bound - end.Point) >= (count + 1) * stride &&
               level(end.Point + towards * (count + 1) * stride))
            ++count;
        return count;
    };
    const int behind = levelTowards(direction, walk.Limit, strides);
    return behind + levelTowards(-direction, walk.Foot, strides - behind) >= strides;
}

/// Lowers an end that is too high for the drift, where the signal behind comes back to the level the drift tells.
bool Grouping::MakeUpForRider(Anchor& end, const Anchor& other, const FlankWalk& walk, double least, double drift) const
{
    const auto excessAt = [&](const Anchor& a) { return a.Level - other.Level - drift * (a.Point - other.Point); };
    const double excess = excessAt(end);
    if (excess < least)
        return false;

    const int stride = (walk.Limit < walk.Apex ? -1 : 1) * std::max(walk.HalfWidth / 2, 1);
    const int room = (walk.Limit - end.Point) / stride;
    if (RestsAt(end, walk, least))
        return false;
    const auto isMadeUp = [&](int steps) {
        const int point = end.Point + std::min(steps, room) * stride;
        return std::abs(excessAt({point, MeanAround(signal, point, std::abs(stride))})) < RiderLeft * excess;
    };
    // A curved baseline passes through the same level, but does not stay there.
    for (int steps = 1; steps <= std::min(RiderSteps, room); ++steps) {
        if (isMadeUp(steps) && isMadeUp(steps + RiderSteps / 2)) {
            end.Level -= excess;
            return true;
        }
    }
    return false;
}

/// Where the signal behind the end of a tail's walk still rises onto a rider or falls on down a shoulder, and comes
/// down below the end, the point where it comes to rest; none where it rests at the end, or does not come to rest
/// within the walk's limit.
std::optional<Anchor> Grouping::RestBehind(const Anchor& end, const FlankWalk& walk, double least, double drift) const
{
    const int width = std::max(walk.HalfWidth / 2, 1);
    const int stride = std::max(width / 2, 1);
    Anchor top = end;
    bool moves = false;
    for (int point = end.Point + stride; point <= walk.Limit; point += stride) {
        const double level = MeanAround(signal, point, width);
        if (level > top.Level)
            top = {point, level};
        // A signal that stays level for a half width behind the end rests there, whatever it does later.
        moves = moves || std::abs(level - end.Level) >= least;
        if (!moves && point - end.Point > walk.HalfWidth)
            return std::nullopt;
        if (level > end.Level - least)
            continue;
        // On down, as down any tail, against no baseline that climbs.
        const FlankWalk down{top.Point, point, walk.Limit, walk.HalfWidth, walk.Height, walk.Noise};
        const FlankWalk::Outcome rest = down.Run(signal, std::min(drift, 0.0));
        return rest.CutShort ? std::nullopt : std::optional<Anchor>(rest.End);
    }
    return std::nullopt;
}

/// The width of the means on which a flank is seen to rest before a step.
int Grouping::RestMeanWidth(const FlankWalk& walk)
{
    return std::max(walk.HalfWidth / RestMeansPerHalfWidth, 2);
}

/// A walk may go on past a stretch where the signal rests, off the flank, and on down a step of the baseline beyond.
/// The signal rests where, over a width at half height, means of half a half width lie level with the drift and on a
/// straight line within their noise, as between peaks ("rest between peaks"); the last of a tail does not, since it
/// still falls by more than the noise over so long a stretch. Where the end lies below such a rest and the line passes
/// beneath it, both by more than that, the end comes to where the rest begins as seen from the peak: no line passes
/// beneath a signal that rests. An end on the rest itself stays where its walk left it.
///
/// The baseline rule "rest on the way".
void Grouping::BeforeRestPassed(Anchor& end, const Anchor& other, const FlankWalk& walk, double drift) const
{
    const int direction = walk.Limit < walk.Apex ? -1 : 1;
    const int width = std::max(walk.HalfWidth / 2, LeastValleyWidth + 1);
    const int length = std::max(2 * walk.HalfWidth, 4 * width);
    const double tolerance = RestScatter * std::numbers::sqrt2 * basis.background.Noise(width + 1);
    const Baseline line = direction < 0 ? Baseline{end, other} : Baseline{other, end};
    const auto at = [&](int point) { return MeanAround(signal, point, width); };
    const int stride = std::max(width / 4, 1);
    for (int first = walk.Foot; direction * (end.Point - first) >= length; first += direction * stride) {
        const Anchor near{first, at(first)};
        if (near.Level + drift * (end.Point - first) - end.Level <= tolerance)
            continue;
        const int last = first + direction * length;
        const Anchor far{last, at(last)};
        if (std::abs(far.Level - near.Level - drift * (last - first)) > tolerance)
            continue;
        const Baseline chord = direction < 0 ? Baseline{far, near} : Baseline{near, far};
        bool rests = true;
        for (int point = first + direction * width; direction * (last - point) > 0 && rests; point += direction * width)
            rests = std::abs(at(point) - chord.LevelAt(point)) <= tolerance;
        const double above = std::min(near.Level - line.LevelAt(first), far.Level - line.LevelAt(last));
        if (rests && above > tolerance) {
            end = near;
            return;
        }
    }
}

/// A flank may come down to the level that the peak rose from, rest there, and then go on down a step of the baseline.
/// The step is no part of the peak, which ends where its flank came to rest: where the end lies below the other end and
/// the drift account for by as much as a rider would stand above it. What the baseline does beyond the rest, be it a
/// step, a dip that it climbs back out of or a descent that waves, lies beyond the peak all the same: a line into it
/// would hand the peak a wedge of the baseline.
///
/// The baseline rule "rest before a step", with `RestOnTheWay`.
void Grouping::EndAtRest(Anchor& end, const Anchor& other, const FlankWalk& walk, int step, double drift) const
{
    // How far a level lies below the other end's, against the drift.
    const auto shortfallAt = [&](double point, double level) {
        return other.Level + drift * (point - other.Point) - level;
    };
    const double shortfall = shortfallAt(end.Point, end.Level);
    if (shortfall < std::max(RiderHeight * walk.Height, RiderNoise * basis.noise / std::sqrt(step)))
        return;
    if (const std::optional<int> rest = RestOnTheWay(end, walk, shortfall, shortfallAt))
        end = {*rest, MeanAround(signal, *rest, RestMeanWidth(walk))};
}

/// Where a flank, on its way out to its end, lies flat within the noise over half its half width, at the other end's
/// level within the noise or a fifth of the shortfall. Where it first seems to rest it may still be coming down within
/// the noise: it came to rest where, within a half width, it lies closest to the other end's level.
std::optional<int> Grouping::RestOnTheWay(const Anchor& end, const FlankWalk& walk, double shortfall,
                                          const std::function<double(double, double)>& shortfallAt) const
{
    const int direction = end.Point < walk.Apex ? -1 : 1;
    const int half = RestMeanWidth(walk);
    // The deviation of such a mean, as measured: it holds the slow waves of the baseline as well.
    const double deviation = basis.background.Noise(half);
    const double scatter = ValleyNoise * std::numbers::sqrt2 * deviation;
    const double tolerance = std::max(ValleyNoise * deviation, RiderLeft * shortfall);
    // The mean of `half` samples from a point outwards, as a shortfall. Each is taken once: the walk asks for it again
    // half a mean further on.
    std::vector<double> belowAt;
    std::vector<bool> known;
    const auto below = [&](int from) {
        const int offset = direction * (from - walk.Foot);
        const auto distance = static_cast<std::size_t>(offset);
        if (distance >= known.size()) {
            belowAt.resize(distance + half + 1);
            known.resize(distance + half + 1);
        }
        if (!known[distance]) {
            const int to = from + direction * (half - 1);
            belowAt[distance] = shortfallAt((from + to) / 2.0, Mean(signal, std::min(from, to), std::max(from, to)));
            known[distance] = true;
        }
        return belowAt[distance];
    };
    const auto roomFrom = [&](int point) { return direction * (end.Point - point) >= 2 * half; };

    int first = walk.Foot;
    while (roomFrom(first) &&
           (std::abs(below(first)) > tolerance || std::abs(below(first) - below(first + direction * half)) > scatter))
        first += direction;
    if (!roomFrom(first))
        return std::nullopt;
    const auto offLevel = [&](int at) { return std::abs(shortfallAt(at, MeanAround(signal, at, half))); };
    // Where, within a half width, it lies closest to the other end's level.
    const int halfWidth = RestMeansPerHalfWidth * half;
    int rest = first;
    double closest = offLevel(rest);
    for (int at = first; at != first + direction * std::min(halfWidth, direction * (end.Point - first));
         at += direction) {
        if (const double off = offLevel(at); off < closest) {
            rest = at;
            closest = off;
        }
    }
    return rest;
}

/// A walk ends on the mean of its last step, which is wide far out on a broad peak. Where that step reaches over the
/// corner at which the signal leaves a flat baseline to climb a steep flank, the mean stands above the samples at its
/// middle, and a line from there would start inside the peak. Where it stands higher above the signal than a rider
/// would, the end comes down onto the signal at its point.
///
/// The baseline rule "ends on the signal".
void Grouping::OntoTheSignal(Anchor& end, const FlankWalk& walk, int step) const
{
    const double least = std::max(
        {RiderHeight * walk.Height, RiderNoise * basis.noise / std::sqrt(step), RiderNoise * basis.noiseOfLeastMean});
    const double there = MeanAround(signal, end.Point, LeastValleyWidth);
    if (end.Level - there > least)
        end.Level = there;
}

/// Manual integration draws its line from sample to sample. With ends on samples that lie on the line, a drop added by
/// hand leaves the baseline where it is.
///
/// The baseline rule "ends on samples".
Anchor Grouping::NearestSample(const Baseline& line, int from, int to) const
{
    const auto distance = [&](int point) { return std::abs(signal[point] - line.LevelAt(point)); };
    int nearest = from;
    for (int point = from; point != to;) {
        point += to > from ? 1 : -1;
        if (distance(point) < distance(nearest))
            nearest = point;
    }
    return line.At(nearest);
}

} // namespace dv::katro
