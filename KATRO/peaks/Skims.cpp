#include "KATRO/peaks/Skims.h"

#include "KATRO/peaks/BaselineRules.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace dv::katro {

using namespace rules;

namespace {

double Above(const Baseline& piece, const Anchor& a)
{
    return a.Level - piece.LevelAt(a.Point);
}

/// Of the valley's height, the rider's own front is what a Gaussian of the front's half width, measured above the
/// valley, leaves there; the rest is the tail it sits on.
///
/// The baseline rule "tail under a rider", with `TailSeenBehind`.
double FrontAtValley(Signal signal, const Valley& valley, const Summit& rider, int width)
{
    const int start = valley.Bottom.Point;
    const double halfway = (rider.Level + valley.Bottom.Level) / 2;
    int half = rider.Apex;
    while (half > start && MeanAround(signal, half, width) > halfway)
        --half;
    const double widths = static_cast<double>(rider.Apex - start) / std::max(rider.Apex - half, 1);
    return (rider.Level - valley.Bottom.Level) * std::exp2(-widths * widths);
}

/// Where the signal, on means of `width` either side, comes down through `level` on the way from `from` by steps of
/// `step`, no further than `limit`: between the last mean above and the first not above, as the straight between them
/// crosses it. At 500 ms a flank falls by a tenth of a peak from one sample to the next, and a whole sample would move
/// what is read there by as much.
double Crossing(Signal signal, int from, int step, int limit, int width, double level)
{
    int point = from;
    double above = MeanAround(signal, point, width);
    while (point != limit && above > level) {
        const double next = MeanAround(signal, point + step, width);
        if (next <= level)
            return point + step * (above - level) / (above - next);
        point += step;
        above = next;
    }
    return point;
}

/// The mean of `width` either side at a point between samples, on the straight between the means at the samples beside
/// it.
double MeanBetween(Signal signal, double point, int width)
{
    const int below = static_cast<int>(std::floor(point));
    const double share = point - below;
    const double low = MeanAround(signal, below, width);
    return share > 0 ? low + share * (MeanAround(signal, below + 1, width) - low) : low;
}

/// A rider close behind a tall peak and about as broad as its tail holds the valley up with its own front more than
/// that Gaussian tells. Its tail side does not stand on the parent: as far behind its middle as the valley lies before,
/// it stands as high as its front does at the valley, over what is left of the tail there. The tail falls over that
/// distance by about the share it falls over the same distance before the valley, as an exponential tail does, so the
/// tail at the valley is the valley's excess over that point, over the share the tail loses. Only where the rider's
/// tail side is seen clear of what comes behind it, and lies lower than the valley. The valley and the point behind are
/// read alike, on means of the same width, and the rider's middle between the points where its flanks cross halfway,
/// between samples: a valley's lowest sample lies below a mean about it, and a middle a sample off moves the point
/// behind along a steep flank.
double TailSeenBehind(Signal signal, const Baseline& piece, const Valley& valley, const Summit& parent, int limit,
                      int width, double tail)
{
    const Summit& rider = *valley.Right;
    const int start = valley.Bottom.Point;
    const double level = (rider.Level + valley.Bottom.Level) / 2;
    const double rise = Crossing(signal, rider.Apex, -1, start, width, level);
    const double fall = Crossing(signal, rider.Apex, 1, limit, width, level);
    const double mirror = rise + fall - start;
    const int before = std::max(static_cast<int>(std::lround(2 * start - mirror)), parent.Apex);
    if (2 * mirror - rider.Apex > limit)
        return tail;
    const double atMirror =
        MeanBetween(signal, mirror, width) - piece.Start.Level - piece.Slope() * (mirror - piece.Start.Point);
    const double excess = Above(piece, {start, MeanAround(signal, start, width)}) - atMirror;
    const double earlier = Above(piece, {before, MeanAround(signal, before, width)});
    if (excess > valley.Tolerance && Above(piece, valley.Bottom) > 0 && earlier > Above(piece, valley.Bottom))
        return std::min(tail, excess / (1 - Above(piece, valley.Bottom) / earlier));
    return tail;
}

/// Whether the tail under a rider holds up the valley behind it as well, as it does under a ripple: carried on from the
/// valley before the rider at the rate at which it falls over as long a stretch before that valley, it stands at least
/// half as high there as the signal does. Where it stands lower, the rider's own tail and the next peak's front hold
/// that valley up, and most of the valley before is the rider's own front: a tangent from valley to valley would cut
/// the rider off at both. Only where a peak follows that is no rider itself, whose front can hold a valley so high:
/// ripples in a row on a tail hold each other's valleys up by little. Behind another rider, what lies before the
/// valley is that rider's and tells nothing of the tail.
bool TailHoldsNext(Signal signal, const Baseline& piece, const Valley& valley, const Summit& parent, const Summit* next,
                   int limit, int width, double tail)
{
    const int start = valley.Bottom.Point;
    const double small = SkimmedHeight * Above(piece, {parent.Apex, parent.Level});
    if (!next || Above(piece, {next->Apex, next->Level}) < small || valley.Left != &parent || start <= parent.Apex)
        return true;
    const int before = std::max(2 * start - limit, parent.Apex);
    const double atValley = Above(piece, valley.Bottom);
    const double earlier = Above(piece, {before, MeanAround(signal, before, width)});
    if (atValley <= 0 || earlier <= atValley)
        return true;
    const double carried = tail * std::pow(atValley / earlier, static_cast<double>(limit - start) / (start - before));
    return carried >= ResolvedDepth * Above(piece, {limit, MeanAround(signal, limit, width)});
}

/// Where the line from the valley touches the curve behind the rider's apex, no further than `limit`.
///
/// The baseline rule "tangent".
int TouchPoint(Signal signal, int start, int apex, int limit, int width)
{
    const double from = MeanAround(signal, start, width);
    int end = limit;
    double flattest = HUGE_VAL;
    for (int point = apex + 1; point <= limit; ++point) {
        const double slope = (MeanAround(signal, point, width) - from) / (point - start);
        if (slope < flattest) {
            flattest = slope;
            end = point;
        }
    }
    return end;
}

/// The tangent under a rider: from the valley before it to where the line from there touches the curve behind it.
/// None when the rider is not small beside its parent, or sits on no tail of it.
///
/// The baseline rules "rider", "ripple", "ripple far out on a long tail" and "tangent".
std::optional<Baseline> Tangent(Signal signal, const Baseline& piece, const Valley& valley, const Summit& parent,
                                const Summit* next, int limit)
{
    const Summit& rider = *valley.Right;
    const auto above = [&](const Anchor& a) { return Above(piece, a); };
    // Beside its parent it is small; what it adds to what it sits on is its own height.
    const double height = rider.Level - valley.Bottom.Level;
    const double small = SkimmedHeight * above({parent.Apex, parent.Level});
    // A rider may stand high above the line only for the tail under it (below); on its own it is small all the same.
    const bool standsHigh = above({rider.Apex, rider.Level}) >= small;
    if (valley.Dip || height <= 0 || rider.Apex >= limit || (standsHigh && height >= small))
        return std::nullopt;

    const int start = valley.Bottom.Point;
    const int width = std::max(rider.Tail.HalfWidth / ValleyMeansPerHalfWidth, 1);
    const double front = FrontAtValley(signal, valley, rider, width);
    const double tail = TailSeenBehind(signal, piece, valley, parent, limit, width, above(valley.Bottom) - front);
    // Where the tail holds the valley higher above the line than the rider stands above it, the rider is a ripple on
    // the tail: a drop would hand it more of the tail than it has of its own, whatever holds up the valley behind it.
    // A ripple is no broader than the tail it rides on: a broad peak holds its valley up with its own front, more than
    // a Gaussian of the front's half width tells.
    const bool ripple = tail > height && rider.Front.HalfWidth <= parent.Tail.HalfWidth &&
                        TailHoldsNext(signal, piece, valley, parent, next, limit, width, tail);
    // A ripple far out on a long tail is skimmed however high the tail lifts it: where the tail runs on for several of
    // the ripple's widths from the parent's apex to its valley and again to the next valley, a drop would hand it that
    // long stretch of tail, many times its own area.
    const int widths = rider.Front.HalfWidth + rider.Tail.HalfWidth;
    const bool farOut = start - parent.Apex > LongTailWidths * widths && limit - start > LongTailWidths * widths;
    if (standsHigh && !(ripple && farOut))
        return std::nullopt;

    const int end = TouchPoint(signal, start, rider.Apex, limit, width);
    // Where the tangent runs into the next valley, that valley must lie low: one that stands high is the front of the
    // next peak, and no tail. A ripple ends where its tangent touches the curve in any case, be it in a valley that
    // the next peak's front holds high.
    const bool intoValley = limit < piece.End.Point && end + width > limit;
    if (intoValley && !ripple && above({limit, MeanAround(signal, limit, width)}) > SkimmedValley * height)
        return std::nullopt;

    Baseline tangent{{start, signal[start]}, {end, signal[end]}};
    // Unless a ripple, a rider gets from a drop the tail below the valley's level, and loses to the tangent its own
    // front below it: where its front holds up more of the valley than the tail does, the tangent costs it more than
    // the drop gives.
    const bool costly = !ripple && tail < above(valley.Bottom) - tail;
    if (tail <= SkimmedValley * height || costly || tangent.Area(signal, start, end) <= 0)
        return std::nullopt;
    return tangent;
}

} // namespace

void Skim(Signal signal, Baseline& piece, std::span<const Valley> drops)
{
    // The peak that the riders since the last drop sit on.
    const Summit* parent = nullptr;
    std::vector<int> kept;
    for (std::size_t n = 0; n < drops.size(); ++n) {
        const Valley& valley = drops[n];
        parent = parent ? parent : valley.Left;
        const int limit = n + 1 < drops.size() ? drops[n + 1].Bottom.Point : piece.End.Point;
        const Summit* next = n + 1 < drops.size() ? drops[n + 1].Right : nullptr;
        if (const auto tangent = Tangent(signal, piece, valley, *parent, next, limit)) {
            piece.Riders.push_back(*tangent);
        } else {
            kept.push_back(valley.Drop);
            parent = nullptr;
        }
    }
    piece.Drops = std::move(kept);
}

} // namespace dv::katro
