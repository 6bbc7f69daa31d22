#include "formats/MethodRecords.h"

#include <cmath>

namespace dv::formats {
namespace {

std::int16_t CountThatFits(const auto& events)
{
    return static_cast<std::int16_t>(std::min<std::size_t>(events.size(), MaxEvents));
}

bool IsReachable(float position)
{
    return std::isfinite(position) && std::abs(position) <= MaxPosition;
}

/// The end of a threshold line's watch.
constexpr std::size_t ThresholdEndParameter = 1;

} // namespace

std::vector<ThresholdEvent> ThresholdEventList::Events() const
{
    std::vector<ThresholdEvent> events;
    for (std::size_t i = 1; i <= EntriesInUse(Device, Count).size(); ++i)
        events.push_back({Device[i], Operation[i], Parameter[i]});
    return events;
}

void ThresholdEventList::SetEvents(const std::vector<ThresholdEvent>& events)
{
    *this = {.Count = CountThatFits(events), .FileName = FileName};
    for (std::size_t i = 1; i <= static_cast<std::size_t>(Count); ++i) {
        Device[i] = events[i - 1].Device;
        Operation[i] = events[i - 1].Operation;
        Parameter[i] = events[i - 1].Parameter;
    }
}

std::vector<SamplingEvent> SamplingEventList::Events() const
{
    std::vector<SamplingEvent> events;
    for (std::size_t i = 1; i <= EntriesInUse(Device, Count).size(); ++i)
        events.push_back({Device[i], Operation[i]});
    return events;
}

void SamplingEventList::SetEvents(const std::vector<SamplingEvent>& events)
{
    *this = {.Count = CountThatFits(events)};
    for (std::size_t i = 1; i <= static_cast<std::size_t>(Count); ++i) {
        Device[i] = events[i - 1].Device;
        Operation[i] = events[i - 1].Operation;
    }
}

bool QuantificationLine::Matches(float apexTime) const
{
    const double share = WindowPercent / 100.0;
    const auto low = static_cast<float>((1 - share) * RetentionTime);
    const auto high = static_cast<float>((1 + share) * RetentionTime);
    return low < apexTime && apexTime <= high;
}

Status CheckPositions(const Method& method)
{
    for (std::size_t index = 0; index < method.Lines.size(); ++index) {
        const TimeTableLine& line = method.Lines[index];
        const std::string number = std::to_string(index + 1);
        if (!IsReachable(line.Position))
            return Failure{"Invalid position in line " + number};
        if (line.Function == TimeTableFunction::Threshold && !IsReachable(line.Parameter[ThresholdEndParameter]))
            return Failure{"Invalid threshold end in line " + number};
    }
    for (std::size_t index = 0; index < method.PeakWindows.size(); ++index) {
        const PeakWindow& window = method.PeakWindows[index];
        if (!IsReachable(window.StartPosition) || !IsReachable(window.EndPosition))
            return Failure{"Invalid position in peak window " + std::to_string(index + 1)};
    }
    return {};
}

} // namespace dv::formats
