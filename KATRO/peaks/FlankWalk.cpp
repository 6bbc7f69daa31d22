#include "KATRO/peaks/FlankWalk.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace dv::katro {
namespace {

// Shares of the peak's height that a step comes down.
constexpr double SettledDescent = 6e-4;
constexpr double UnfinishedDescent = 0.005;

/// No flank is longer than so many half widths.
constexpr int FlankWidths = 8;
/// After a descent that is no tail, the signal must settle within so many half widths.
constexpr int WidthsOfGrace = 5;
/// A descent that the signal climbs back out of by this share of itself was a dip: the baseline comes back out of a dip
/// to about where it fell from, while the valley before a small peak or a wave of the baseline gives back a part of
/// the fall only, and the walk goes on down to it.
constexpr double DipRebound = 0.5;

/// The signal along the walk: by distance from the apex, smoothed, and without the baseline's slope.
struct Path {
    Signal Samples;
    int Apex;
    int Direction;
    int Length;
    double Slope;

    int PointAt(int distance) const { return Apex + Direction * distance; }
    double LevelAt(int distance, int width) const
    {
        // What lies beyond the limit may belong to another peak.
        const int reach = std::clamp(Length - distance, width / 4, width / 2);
        const int first = std::max(PointAt(distance) - reach, 0);
        const int last = std::min(PointAt(distance) + reach, static_cast<int>(Samples.size()) - 1);
        return Mean(Samples, first, last) - Slope * (0.5 * first + 0.5 * last - Apex);
    }
    /// The level over half a width from a point towards the apex, and none of what lies beyond.
    double LevelInside(int distance, int width) const
    {
        const int outer = PointAt(distance);
        const int inner = PointAt(std::max(distance - width / 2, 0));
        return Mean(Samples, std::min(outer, inner), std::max(outer, inner)) -
               Slope * (0.5 * outer + 0.5 * inner - Apex);
    }
};

struct Stop {
    int Distance = 0;
    double Level = 0;
    int Step = 1;
};

} // namespace

FlankWalk::Outcome FlankWalk::Run(Signal signal, double slope) const
{
    const Path path{signal, Apex, Limit < Apex ? -1 : 1, std::abs(Limit - Apex), slope};
    // Steps grow with the distance, so that a long, low tail still comes down measurably with each.
    const auto stopAt = [&](int distance) {
        const int step = std::max({HalfWidth / 2, distance / 5, 1});
        return Stop{distance, path.LevelAt(distance, step), step};
    };
    const auto anchorOf = [&](const Stop& stop) {
        return Anchor{path.PointAt(stop.Distance), stop.Level + slope * path.Direction * stop.Distance};
    };
    // The first stop that the walk reached by a step that came down less than a small share of the height.
    std::optional<Stop> flattened;
    const auto outcome = [&](const Stop& stop, bool cutShort = false) {
        const Anchor end = anchorOf(stop);
        const bool off = flattened && flattened->Distance < stop.Distance;
        return Outcome{end, stop.Step, cutShort, false, off ? anchorOf(*flattened) : end};
    };

    Stop here = stopAt(std::min(std::abs(Foot - Apex), path.Length));
    // Where the signal stopped flattening: at a small rider, or at the edge of a dip or of a hump in the baseline.
    std::optional<Stop> doubt;
    double lastRate = HUGE_VAL;
    while (here.Distance < path.Length) {
        if (!flattened && lastRate * here.Step < FlankDescent * Height)
            flattened = here;
        const Stop next = stopAt(std::min(here.Distance + here.Step, path.Length));
        const double descent = here.Level - next.Level;
        const double scatter = StepScatter * Noise * std::sqrt(2.0 / here.Step);
        if (descent <= SettledDescent * Height) {
            if (doubt) {
                const Stop beyond = stopAt(std::min(2 * here.Distance - doubt->Distance, path.Length));
                const double rebound = beyond.Level - here.Level;
                if (beyond.Distance < path.Length && rebound > scatter + DipRebound * (doubt->Level - here.Level)) {
                    // The walk ends at the dip's edge, at the level of the samples on the peak's side: what lies
                    // beyond belongs to the dip, and a mean that reached into it would put the end too low.
                    Stop edge = *doubt;
                    edge.Level = path.LevelInside(edge.Distance, edge.Step);
                    return outcome(edge);
                }
            }
            // The lowest of some noisy levels is too low; together with the next it is fair.
            if (-descent < scatter)
                here = {(here.Distance + next.Distance) / 2, (here.Level + next.Level) / 2, here.Step};
            Outcome settled = outcome(here);
            settled.Settled = lastRate * here.Step < FlankDescent * Height;
            return settled;
        }

        const double rate = descent / (next.Distance - here.Distance);
        const bool offFlank = lastRate * here.Step < FlankDescent * Height || here.Distance > FlankWidths * HalfWidth;
        if (!doubt && offFlank && rate > TailDecay * lastRate)
            doubt = here;
        if (doubt && next.Distance - doubt->Distance > WidthsOfGrace * HalfWidth) {
            Outcome stopped = outcome(*doubt);
            stopped.StoppedFlattening = true;
            return stopped;
        }
        lastRate = rate;
        here = next;
    }
    return outcome(here, lastRate * here.Step > UnfinishedDescent * Height);
}

} // namespace dv::katro
