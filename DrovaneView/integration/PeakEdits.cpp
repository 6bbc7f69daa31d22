#include "integration/PeakEdits.h"

#include "common/Text.h"

namespace dv::integration {
namespace {

using formats::PeakEventEntry;
using formats::PeakResultEntry;
using results::LoadedChannel;

/// Of events, and of the ends of peaks.
enum Kind : std::int16_t { BaselineStart = 1, BaselineEnd = 3, Drop = 5 };

float MinutesOf(const LoadedChannel& channel, double samples)
{
    constexpr double MillisecondsPerMinute = 60000;
    return static_cast<float>(samples * channel.Header.SliceWidth / MillisecondsPerMinute);
}

float CurveValueAt(const LoadedChannel& channel, float minutesFromStart)
{
    const std::vector<float>& values = channel.Curve.Values;
    if (values.empty())
        return 0;
    const int count = static_cast<int>(values.size());
    const double share = channel.Header.Length > 0 ? minutesFromStart / channel.Header.Length : 0;
    return values[std::clamp(RoundToWhole(share * count), 1, count) - 1];
}

bool BelongsTo(const LoadedChannel& channel, PeakGroup group, const PeakEventEntry& event)
{
    // A peak's time may lie a whole sample behind its event.
    const float tolerance = std::max(0.01f, MinutesOf(channel, 1.5));
    const float time = MinutesOf(channel, event.PointIndex);
    const bool inFirstHalf = time < (group.Start + group.End) / 2;
    const bool endsNeighbour = event.Kind == BaselineEnd && inFirstHalf && time <= group.Start + tolerance;
    const bool startsNeighbour = event.Kind == BaselineStart && !inFirstHalf && time >= group.End - tolerance;
    return time >= group.Start - tolerance && time <= group.End + tolerance && !endsNeighbour && !startsNeighbour;
}

PeakResultEntry PeakOf(const ManualPeakRecord& measured, float start, float end)
{
    return {.ApexTime = measured.ManualApexTime,
            .StartTime = start,
            .EndTime = end,
            .Area = measured.Area,
            .Height = measured.Height,
            .StartKind = measured.StartKind,
            .EndKind = measured.EndKind};
}

void AddBaselineEvents(LoadedChannel& channel, const ManualPeakRecord& first, const ManualPeakRecord& last)
{
    channel.Events.push_back({.PointIndex = first.StartPoint, .SecondValue = first.StartValue, .Kind = BaselineStart});
    channel.Events.push_back({.PointIndex = last.EndPoint, .SecondValue = last.EndValue, .Kind = BaselineEnd});
}

void SortPeakTable(LoadedChannel& channel)
{
    std::ranges::stable_sort(channel.Peaks, {}, &PeakResultEntry::ApexTime);
    // Where one baseline ends and another begins on the same point, the end comes first, so that each is drawn.
    std::ranges::stable_sort(channel.Events, {}, [](const PeakEventEntry& event) {
        return std::pair{event.PointIndex, event.Kind == BaselineStart};
    });
}

} // namespace

std::optional<PeakGroup> PeakGroupAt(const LoadedChannel& channel, float minute)
{
    const float time = minute - channel.Header.StartTime;
    const std::vector<PeakResultEntry>& peaks = channel.Peaks;
    const auto opens = [time](const PeakResultEntry& peak) {
        return peak.StartKind == BaselineStart && peak.StartTime < time;
    };
    // A rider skimmed off a peak's tail opens a baseline of its own within that peak; behind the rider the time lies
    // in the group that holds it.
    for (auto opening = std::find_if(peaks.rbegin(), peaks.rend(), opens); opening != peaks.rend();
         opening = std::find_if(std::next(opening), peaks.rend(), opens)) {
        const auto first = std::prev(opening.base());
        for (auto peak = first; peak != peaks.end() && (peak == first || peak->StartKind != BaselineStart); ++peak) {
            if (peak->EndKind == BaselineEnd && time < peak->EndTime)
                return PeakGroup{first->StartTime, peak->EndTime};
        }
    }
    return std::nullopt;
}

float BaselineValueAt(const LoadedChannel& channel, PeakGroup group, float minute)
{
    const float width = group.End - group.Start;
    const float share = width > 0 ? (minute - channel.Header.StartTime - group.Start) / width : 0;
    return std::lerp(CurveValueAt(channel, group.Start), CurveValueAt(channel, group.End), share);
}

std::vector<float> DropTimes(const LoadedChannel& channel, PeakGroup group, float newDrop)
{
    std::vector<float> times{newDrop};
    for (const PeakEventEntry& event : channel.Events) {
        if (event.Kind == Drop && BelongsTo(channel, group, event))
            times.push_back(channel.TimeOfSample(event.PointIndex));
    }
    // A rider skimmed off a tail within the group keeps a drop where its tangent began.
    const float tolerance = std::max(0.01f, MinutesOf(channel, 1.5));
    for (const PeakResultEntry& peak : channel.Peaks) {
        if (peak.StartKind == BaselineStart && peak.StartTime > group.Start + tolerance && peak.EndTime <= group.End)
            times.push_back(channel.Header.StartTime + peak.StartTime);
    }
    std::ranges::sort(times);
    return times;
}

void AddManualPeak(LoadedChannel& channel, float start, float end, const ManualPeakRecord& measured)
{
    channel.Peaks.push_back(PeakOf(measured, start - channel.Header.StartTime, end - channel.Header.StartTime));
    AddBaselineEvents(channel, measured, measured);
    SortPeakTable(channel);
}

void SplitPeakGroup(LoadedChannel& channel, PeakGroup group, std::span<const ManualPeakRecord> measured)
{
    std::erase_if(channel.Events, [&](const PeakEventEntry& event) { return BelongsTo(channel, group, event); });
    std::erase_if(channel.Peaks, [&](const PeakResultEntry& peak) {
        return peak.StartTime >= group.Start && peak.EndTime <= group.End;
    });

    // A peak's times are those at which its first and last sample END, like the points of the curve.
    const auto endOf = [&](int sample) { return MinutesOf(channel, sample + 1.0); };
    for (const ManualPeakRecord& stretch : measured)
        channel.Peaks.push_back(PeakOf(stretch, endOf(stretch.StartPoint), endOf(stretch.EndPoint)));

    AddBaselineEvents(channel, measured.front(), measured.back());
    const PeakGroup split{endOf(measured.front().StartPoint), endOf(measured.back().EndPoint)};
    for (const ManualPeakRecord& stretch : measured.subspan(1)) {
        channel.Events.push_back(
            {.PointIndex = stretch.StartPoint,
             .SecondValue = stretch.StartValue,
             .BaselineValue = BaselineValueAt(channel, split, channel.TimeOfSample(stretch.StartPoint)),
             .Kind = Drop});
    }
    SortPeakTable(channel);
}

} // namespace dv::integration
