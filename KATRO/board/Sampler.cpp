#include "KATRO/board/Sampler.h"

namespace dv::katro {

int Sampler::Physical(int channel) const
{
    return InRange(channel, 1, KatroLogicalChannels) ? settings.PhysicalChannels[channel] : 0;
}

ChannelKind Sampler::Kind(int channel) const
{
    const int physical = Physical(channel);
    if (physical == 0)
        return ChannelKind::Absent;
    if (physical <= Counters)
        return ChannelKind::Counter;
    return physical == BoardTemperatureChannel ? ChannelKind::BoardTemperature : ChannelKind::Analogue;
}

void Sampler::SetInterval(int intervalMs)
{
    divider = std::max(intervalMs / TickMs, 1);
    ticksGone = 0;
    channels.fill({});
}

void Sampler::Start(int channel)
{
    if (channel == AllChannels) {
        recording.fill(true);
    } else if (const int physical = Physical(channel)) {
        recording[physical] = true;
        // A chromatogram's first point holds nothing from before its start.
        channels[channel].Sum = 0;
        channels[channel].Measurements = 0;
        board.BeginRecording(physical, ticksGone);
    }
}

void Sampler::Stop(int channel)
{
    if (channel == AllChannels)
        recording.fill(false);
    else
        recording[Physical(channel)] = false;
}

void Sampler::Clear(int channel)
{
    if (Physical(channel) != 0)
        channels[channel].Ring.clear();
}

void Sampler::Add(const PhysicalValues& values)
{
    ticksGone = (ticksGone + 1) % divider;
    for (int number = 1; number <= KatroLogicalChannels; ++number) {
        const int physical = Physical(number);
        if (physical == 0 || !recording[physical])
            continue;
        Channel& channel = channels[number];
        channel.Sum += values[physical];
        ++channel.Measurements;
        if (ticksGone == 0)
            FinishPoint(channel);
    }
}

void Sampler::FinishPoint(Channel& channel)
{
    if (channel.Ring.size() == RingPoints)
        channel.Ring.pop_front();
    channel.Ring.push_back(static_cast<float>(channel.Sum / channel.Measurements));
    channel.Sum = 0;
    channel.Measurements = 0;
}

std::optional<int> Sampler::Take(std::span<float, KatroLogicalChannels> points)
{
    std::optional<std::size_t> fewest;
    for (int number = 1; number <= KatroLogicalChannels; ++number) {
        if (Physical(number) != 0)
            fewest = std::min(fewest.value_or(RingPoints), channels[number].Ring.size());
    }
    if (!fewest || *fewest == 0)
        return std::nullopt;

    std::ranges::fill(points, 0.0f);
    for (int number = 1; number <= KatroLogicalChannels; ++number) {
        if (auto& ring = channels[number].Ring; !ring.empty()) {
            points[number - 1] = ring.front();
            ring.pop_front();
        }
    }
    return static_cast<int>(*fewest - 1);
}

} // namespace dv::katro
