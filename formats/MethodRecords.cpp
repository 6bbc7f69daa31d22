#include "formats/MethodRecords.h"

namespace dv::formats {
namespace {

std::int16_t CountThatFits(const auto& events)
{
    return static_cast<std::int16_t>(std::min<std::size_t>(events.size(), MaxEvents));
}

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

} // namespace dv::formats
