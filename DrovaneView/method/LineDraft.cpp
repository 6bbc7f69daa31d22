#include "method/LineDraft.h"

#include "method/Descriptions.h"
#include "method/Units.h"

namespace dv::method {
namespace {

void ShowComposition(LineDraft& draft, const CompositionLine& composition)
{
    std::ranges::transform(composition.Shares, draft.Solvents.begin(),
                           [](float share) { return FormatInvariant(share, "0.0"); });
}

void ShowDispenser(LineDraft& draft, const DispenserLine& dispenser, const Configuration& config)
{
    const float syringe = SyringeVolumeOf(config, dispenser.Dispenser);
    const auto speed = [&](float strokeTime) {
        return Whole(dispenser.Volume > 0 ? DispenserLine::Speed(strokeTime, syringe) : 0);
    };
    draft.Device = dispenser.Dispenser;
    draft.Dispenser = {.Operation = dispenser.Operation,
                       .SourcePort = dispenser.SourcePort,
                       .DestinationPort = dispenser.DestinationPort,
                       .Volume = Whole(dispenser.Volume),
                       .SourceSpeed = speed(dispenser.SourceStrokeTime),
                       .DestinationSpeed = speed(dispenser.DestinationStrokeTime),
                       .Delay = FormatInvariant(dispenser.Delay / DispenserLine::DelayFactor, "0.00")};
}

void ShowThreshold(LineDraft& draft, const TimeTableLine& line, const TimeTableHeader& header)
{
    const auto threshold = ParametersOf<ThresholdLine>(line);
    draft.Source = threshold.Source;
    draft.Value = FormatInvariant(threshold.Level, "0.00");
    draft.Threshold = {.End = GetUnitCaption(threshold.End, header, UnitCaptionStyle::UnitValue),
                       .AreaDelay = FormatInvariant(threshold.RequiredArea),
                       .SourceName = threshold.SourceName,
                       .OverEvents = line.OverEvents,
                       .UnderEvents = line.UnderEvents};
}

} // namespace

LineDraft DraftOf(const TimeTableLine& line, const TimeTableHeader& header, const Configuration& config)
{
    LineDraft draft{line.Function, GetUnitCaption(line.Position, header, UnitCaptionStyle::UnitValue)};
    using enum TimeTableFunction;
    switch (line.Function) {
    case CompositionMajorPump:
    case CompositionMinorPump: ShowComposition(draft, ParametersOf<CompositionLine>(line)); break;
    case FlowrateMajorPump:
    case FlowrateMinorPump: {
        const auto flow = ParametersOf<FlowLine>(line);
        draft.Value = flow.IsFlash() ? QString(LineDraft::FlashWord) : FormatInvariant(flow.Flow, "0.00");
        break;
    }
    case StartChromatogram: {
        const auto start = ParametersOf<StartChromatogramLine>(line);
        draft.Channels = start.Channels;
        draft.Value = Whole(start.SliceWidth);
        break;
    }
    case StopChromatogram: {
        const auto stop = ParametersOf<StopChromatogramLine>(line);
        draft.AllChannels = stop.AllChannels;
        draft.Channels = stop.AllChannels ? ChannelSet() : stop.Channels;
        break;
    }
    case AnalogOutput: {
        const auto analog = ParametersOf<AnalogOutputLine>(line);
        draft.Device = analog.Output;
        draft.Value = Whole(analog.Millivolts);
        break;
    }
    case RestartTimeControlFile: {
        const int restarts = ParametersOf<RestartLine>(line).Restarts;
        draft.Loop = restarts == 0;
        draft.Value = draft.Loop ? QString("-") : Whole(restarts);
        break;
    }
    case DigitalOutput: {
        const auto output = ParametersOf<DigitalOutputLine>(line);
        draft.Device = output.Output;
        draft.State = output.State;
        break;
    }
    case WaitForInputSignal: {
        const auto wait = ParametersOf<WaitLine>(line);
        draft.Source = wait.Input;
        draft.State = wait.State;
        break;
    }
    case Dispenser: ShowDispenser(draft, ParametersOf<DispenserLine>(line), config); break;
    case Temperature: {
        const auto temperature = ParametersOf<TemperatureLine>(line);
        draft.Device = temperature.Zone;
        draft.Value = Whole(temperature.Celsius);
        break;
    }
    case VirtualSwitch: {
        const auto virtualSwitch = ParametersOf<VirtualSwitchLine>(line);
        draft.Device = virtualSwitch.Switch;
        draft.State = virtualSwitch.State;
        break;
    }
    case DisplayInformation: draft.Value = ParametersOf<InformationLine>(line).Text; break;
    case ValvePosition: {
        const auto valve = ParametersOf<ValveLine>(line);
        draft.Device = valve.Valve;
        draft.ValvePosition = valve.Position;
        break;
    }
    case UvWavelength:
    case UvRange: draft.Value = Whole(ParametersOf<DetectorLine>(line).Value); break;
    case LogData: draft.Source = ParametersOf<LogDataLine>(line).Item; break;
    case Collector: {
        const auto collector = ParametersOf<CollectorLine>(line);
        draft.Collector = collector.Operation;
        draft.Value = Whole(collector.Position);
        break;
    }
    case Threshold: ShowThreshold(draft, line, header); break;
    default: break;
    }
    return draft;
}

} // namespace dv::method
