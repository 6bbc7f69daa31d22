#include "method/Events.h"

namespace dv::method {
namespace {

/// The order of a device list: the run, the sampling if the list has it, the outputs, the valves.
struct DeviceList {
    static constexpr int RunDevice = 0, SamplingDevice = 1, NoDevice = -1;

    int FirstOutput;

    int FirstValve() const { return FirstOutput + DigitalOutputCount; }

    EventAction Decode(int device, int operation, float parameter) const
    {
        if (device >= FirstValve())
            return {EventTarget::Valve, device - FirstValve() + 1, operation, parameter};
        if (device >= FirstOutput)
            return {EventTarget::DigitalOutput, device - FirstOutput + 1, operation, parameter};
        if (device == SamplingDevice)
            return {EventTarget::PeakSampling, 0, operation, parameter};
        return {device == RunDevice ? EventTarget::Run : EventTarget::Unknown, 0, operation, parameter};
    }

    int Encode(const EventAction& action) const
    {
        switch (action.Target) {
        case EventTarget::Run: return RunDevice;
        case EventTarget::PeakSampling: return FirstOutput > SamplingDevice ? SamplingDevice : NoDevice;
        case EventTarget::DigitalOutput: return FirstOutput + action.Number - 1;
        case EventTarget::Valve: return FirstValve() + action.Number - 1;
        default: return NoDevice;
        }
    }
};

constexpr DeviceList ThresholdDevices{.FirstOutput = 2};
constexpr DeviceList SamplingDevices{.FirstOutput = 1};

/// A chromatogram start is stored as channel + 10 x slice width.
constexpr int ChannelModulus = 20;
constexpr int SliceWidthWeight = 10;

std::vector<EventAction> DecodeAll(const auto& list)
{
    std::vector<EventAction> actions;
    for (const auto& event : list.Events())
        actions.push_back(ActionOf(event));
    return actions;
}

} // namespace

EventAction EventAction::OnRun(RunOperation operation, float parameter)
{
    return {EventTarget::Run, 0, static_cast<int>(operation), parameter};
}

EventAction EventAction::OnSampling(SamplingOperation operation)
{
    return {EventTarget::PeakSampling, 0, static_cast<int>(operation)};
}

EventAction EventAction::OnOutput(int output, OutputState state)
{
    return {EventTarget::DigitalOutput, output, static_cast<int>(state)};
}

EventAction EventAction::OnValve(int valve, int position)
{
    return {EventTarget::Valve, valve, position};
}

int EventAction::Channel() const
{
    return RoundToWhole(Parameter) % ChannelModulus;
}

int EventAction::SliceWidth() const
{
    return RoundToWhole(std::floor(Parameter / 100.0) * SliceWidthWeight);
}

EventAction ActionOf(const ThresholdEvent& event)
{
    return ThresholdDevices.Decode(event.Device, event.Operation, event.Parameter);
}

EventAction ActionOf(const SamplingEvent& event)
{
    return SamplingDevices.Decode(event.Device, event.Operation, 0);
}

std::vector<EventAction> ActionsOf(const formats::ThresholdEventList& list)
{
    return DecodeAll(list);
}

std::vector<EventAction> ActionsOf(const formats::SamplingEventList& list)
{
    return DecodeAll(list);
}

ThresholdEvent ToThresholdEvent(const EventAction& action)
{
    return {static_cast<std::int16_t>(ThresholdDevices.Encode(action)), static_cast<std::int16_t>(action.Operation),
            action.Parameter};
}

SamplingEvent ToSamplingEvent(const EventAction& action)
{
    return {static_cast<std::int16_t>(SamplingDevices.Encode(action)), static_cast<std::int16_t>(action.Operation)};
}

std::optional<float> PackChromatogramStart(int channel, int sliceWidth)
{
    if (!InRange(channel, 1, MaxChannels) || !InRange(sliceWidth, 1, std::numeric_limits<std::int16_t>::max()))
        return std::nullopt;
    const EventAction packed{.Parameter = static_cast<float>(channel + SliceWidthWeight * sliceWidth)};
    if (packed.Channel() != channel || packed.SliceWidth() != sliceWidth)
        return std::nullopt;
    return packed.Parameter;
}

} // namespace dv::method
