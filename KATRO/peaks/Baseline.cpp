#include "KATRO/peaks/Baseline.h"

#include <algorithm>

namespace dv::katro {
namespace {

/// The largest sample is a peak's apex when it stands at least this share as high above the line as the highest.
constexpr double TopShare = 0.5;

} // namespace

double Baseline::Area(Signal signal, int first, int last) const
{
    const double samples = Mean(signal, first, last) * (last - first + 1) - (0.5 * signal[first] + 0.5 * signal[last]);
    double area = samples - (LevelAt(first) + LevelAt(last)) / 2 * (last - first);
    for (const Baseline& rider : RidersStartingIn(first, last)) {
        if (rider.End.Point <= last)
            area -= rider.Area(signal, rider.Start.Point, rider.End.Point);
    }
    // Riders that a full table left out still take nothing from the peak.
    const auto leftOut =
        std::ranges::lower_bound(LeftOut, first, {}, [](const Baseline& rider) { return rider.Start.Point; });
    for (auto rider = leftOut; rider != LeftOut.end() && rider->Start.Point <= last; ++rider) {
        if (rider->End.Point <= last)
            area -= rider->Area(signal, rider->Start.Point, rider->End.Point);
    }
    for (const Stretch& dip : DipsIn(first, last)) {
        for (int point = std::max(dip.First, first); point <= std::min(dip.Last, last); ++point) {
            const double weight = point == first || point == last ? 0.5 : 1;
            area += weight * std::max(LevelAt(point) - signal[point], 0.0);
        }
    }
    return area;
}

std::span<const Baseline> Baseline::RidersStartingIn(int first, int last) const
{
    const auto begin =
        std::ranges::lower_bound(Riders, first, {}, [](const Baseline& rider) { return rider.Start.Point; });
    const auto end = std::ranges::upper_bound(begin, Riders.end(), last, {},
                                              [](const Baseline& rider) { return rider.Start.Point; });
    return {begin, end};
}

std::span<const Stretch> Baseline::DipsIn(int first, int last) const
{
    const auto begin = std::ranges::lower_bound(Dips, first, {}, &Stretch::Last);
    const auto end = std::ranges::upper_bound(begin, Dips.end(), last, {}, &Stretch::First);
    return {begin, end};
}

Baseline Baseline::Part(int first, int last) const
{
    Baseline part{At(first), At(last)};
    part.Drops.assign(std::ranges::upper_bound(Drops, first), std::ranges::lower_bound(Drops, last));
    for (const Baseline& rider : RidersStartingIn(first, last)) {
        if (rider.End.Point <= last)
            part.Riders.push_back(rider);
    }
    for (const Baseline& rider : LeftOut) {
        if (first <= rider.Start.Point && rider.End.Point <= last)
            part.LeftOut.push_back(rider);
    }
    for (const Stretch& dip : DipsIn(first, last))
        part.Dips.push_back({std::max(dip.First, first), std::min(dip.Last, last)});
    return part;
}

Baseline Baseline::Moved(int offset) const
{
    Baseline moved = *this;
    moved.Start.Point += offset;
    moved.End.Point += offset;
    for (int& drop : moved.Drops)
        drop += offset;
    for (Baseline& rider : moved.Riders)
        rider = rider.Moved(offset);
    for (Baseline& rider : moved.LeftOut)
        rider = rider.Moved(offset);
    for (Stretch& dip : moved.Dips)
        dip = {dip.First + offset, dip.Last + offset};
    return moved;
}

int Baseline::Apex(Signal signal, int first, int last) const
{
    const double slope = Slope();
    const double base = LevelAt(first);
    const auto above = [&](int point) { return signal[point] - base - slope * (point - first); };
    int highest = first;
    double highestAbove = above(first);
    int largest = first;
    for (int point = first + 1; point <= last; ++point) {
        if (const double height = above(point); height > highestAbove) {
            highestAbove = height;
            highest = point;
        }
        if (signal[point] > signal[largest])
            largest = point;
    }
    // The top of the signal, as a manual baseline takes it, unless the peak has none of its own: where the largest
    // sample lies at an end, or low above the line, the peak is a shoulder or stands on a steep baseline.
    const bool top = largest > first && largest < last && above(largest) >= TopShare * highestAbove;
    const int apex = top ? largest : highest;

    int left = apex;
    int right = apex;
    while (left > first && signal[left - 1] == signal[apex])
        --left;
    while (right < last && signal[right + 1] == signal[apex])
        ++right;
    return left + (right - left) / 2;
}

} // namespace dv::katro
