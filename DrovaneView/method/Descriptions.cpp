#include "method/Descriptions.h"

#include "common/DeviceNames.h"
#include "common/Paths.h"
#include "common/Settings.h"
#include "method/Names.h"
#include "method/Units.h"

namespace dv::method {
namespace {

QString NameAt(const auto& names, int number)
{
    return InRange(number, 1, static_cast<int>(names.size()) - 1) ? Trim(names[number]) : QString();
}

QString Switched(const QString& device, OutputState state)
{
    return " " + device + " = " + OutputStateName(state);
}

QString CompositionText(const CompositionLine& composition)
{
    QStringList shares;
    for (const float share : composition.Shares)
        shares << FormatInvariant(share, "0.0");
    return " " + shares.join("   ,   ");
}

QString FlowText(const TimeTableLine& line)
{
    const auto flow = ParametersOf<FlowLine>(line);
    if (flow.IsFlash() && line.Function == TimeTableFunction::FlowrateMajorPump)
        return " By User Input";
    return " " + FormatInvariant(flow.Flow, "0.00") + "  ml/min";
}

QString StartText(const StartChromatogramLine& start)
{
    return " Ch. " + ChannelListText(start.Channels) + " ( " + Whole(start.SliceWidth) + " ms )";
}

QString StopText(const StopChromatogramLine& stop)
{
    return stop.AllChannels ? QString(" All started Channels") : " Channel " + ChannelListText(stop.Channels);
}

QString RestartText(const RestartLine& restart)
{
    return restart.Restarts == 0 ? QString(" Loop") : " " + Whole(restart.Restarts) + "  Repeats";
}

QString CollectorText(const CollectorLine& collector)
{
    switch (collector.Operation) {
    case CollectorOperation::Home: return " Home";
    case CollectorOperation::Step: return " Step to next Position";
    case CollectorOperation::Position: return " Step to Position " + Whole(collector.Position);
    }
    return {};
}

QString RunOperationText(const EventAction& action)
{
    switch (action.ForRun()) {
    case RunOperation::Stop: return " Stop current run";
    case RunOperation::Hold: return " Hold current run";
    case RunOperation::Continue: return " Continue current run";
    case RunOperation::Restart:
        if (action.Parameter == 0)
            return " Restart current run ( loop )";
        return " Restart current run ( " + FormatInvariant(action.Parameter) + " repeats )";
    case RunOperation::AcousticSignal: return " Acoustic Signal";
    case RunOperation::LoadNewFile: return " Load New File";
    case RunOperation::Flowrate: return " Flowrate " + FormatInvariant(action.Parameter, "0.00") + " ml/min";
    case RunOperation::NextInjection: return " Next Injection";
    case RunOperation::StartChromatogram:
        return " Start Ch. " + Whole(action.Channel()) + " ( " + Whole(action.SliceWidth()) + " ms)";
    case RunOperation::StopChromatogram: return " Stop Ch. " + Whole(action.Parameter);
    }
    return {};
}

QString SamplingOperationText(SamplingOperation operation)
{
    switch (operation) {
    case SamplingOperation::Off: return " Peaksampling off";
    case SamplingOperation::OffAfterPeakEnd: return " Peaksampling off after peak end";
    case SamplingOperation::On: return " Peaksampling on";
    case SamplingOperation::SetDrop: return " Set Drop";
    }
    return {};
}

} // namespace

float SyringeVolumeOf(const Configuration& config, int dispenser)
{
    return InRange(dispenser, 1, MaxDispensers) ? config.DispenserTable[dispenser].SyringeVolume : 0;
}

QString ChannelListText(ChannelSet channels)
{
    QStringList numbers;
    for (const int channel : channels.Channels())
        numbers << (channel == UserChannelNumber ? QString("U") : QString::number(channel));
    return numbers.join(',');
}

QString Descriptions::FunctionText(const TimeTableLine& line) const
{
    if (line.Function != TimeTableFunction::Dispenser)
        return FunctionName(line.Function);
    const int dispenser = ParametersOf<DispenserLine>(line).Dispenser;
    const std::optional<QString> name = UserDispenserName(config, dispenser);
    return name ? "Dispenser (" + *name + ")" : DispenserName(config, dispenser);
}

QString Descriptions::DescribeFunctionLine(const TimeTableLine& line, const TimeTableHeader& header) const
{
    using enum TimeTableFunction;
    switch (line.Function) {
    case CompositionMajorPump:
    case CompositionMinorPump: return CompositionText(ParametersOf<CompositionLine>(line));
    case FlowrateMajorPump:
    case FlowrateMinorPump: return FlowText(line);
    case StartChromatogram: return StartText(ParametersOf<StartChromatogramLine>(line));
    case StopChromatogram: return StopText(ParametersOf<StopChromatogramLine>(line));
    case AcousticSignal: return " " + ToQString(header.SoundFileTitle);
    case AnalogOutput: {
        const auto analog = ParametersOf<AnalogOutputLine>(line);
        return " " + AnalogOutputName(analog.Output) + " = " + Whole(analog.Millivolts) + " mV";
    }
    case RestartTimeControlFile: return RestartText(ParametersOf<RestartLine>(line));
    case DigitalOutput: {
        const auto [output, state] = ParametersOf<DigitalOutputLine>(line);
        return Switched(UserOutputName(config, output).value_or("Output " + Whole(output)), state);
    }
    case WaitForInputSignal: return WaitText(ParametersOf<WaitLine>(line));
    case LoadNewFile: return " " + ToQString(header.NextFileTitle);
    case Dispenser: return DispenserText(ParametersOf<DispenserLine>(line));
    case Temperature: {
        const auto [celsius, zone] = ParametersOf<TemperatureLine>(line);
        return " " + SignalName({SignalKind::HeatZone, zone}) + " = " + Whole(celsius) + " °C";
    }
    case VirtualSwitch: {
        const auto [number, state] = ParametersOf<VirtualSwitchLine>(line);
        return Switched(SignalName({SignalKind::VirtualSwitch, number}), state);
    }
    case DisplayInformation: return " \"" + ParametersOf<InformationLine>(line).Text + "\"";
    case ValvePosition: return ValveText(ParametersOf<ValveLine>(line));
    case UvWavelength: return " Wavelength = " + Whole(ParametersOf<DetectorLine>(line).Value) + " nm";
    case UvRange: return " Range = " + Whole(ParametersOf<DetectorLine>(line).Value);
    case LogData: return LogDataText(ParametersOf<LogDataLine>(line).Item);
    case Collector: return CollectorText(ParametersOf<CollectorLine>(line));
    case Threshold: return ThresholdText(line, header);
    default: return {};
    }
}

EventDescription Descriptions::DescribeThresholdEvent(const ThresholdEvent& event) const
{
    return Describe(ActionOf(event));
}

EventDescription Descriptions::DescribeSamplingEvent(const SamplingEvent& event) const
{
    const EventAction action = ActionOf(event);
    EventDescription description = Describe(action);
    if (action.Is(RunOperation::Restart))
        description.Operation = " Restart current run";
    else if (action.Target == EventTarget::Run && action.ForRun() > RunOperation::AcousticSignal)
        description.Operation.clear();
    else if (action.Target == EventTarget::Valve && action.Number <= MaxValves &&
             action.Operation > config.ValveTable[action.Number].Positions)
        description.Operation = " Defined by Peakwindow";
    return description;
}

QString Descriptions::SignalName(Signal signal) const
{
    const int number = signal.Number;
    switch (signal.Kind) {
    case SignalKind::Channel: return Trim(ChannelName(config, number));
    case SignalKind::Pressure: return "Pressure";
    case SignalKind::MinorPumpFlow: return "Actual Flow Minor Pump";
    case SignalKind::DigitalInput: return UserInputName(config, number).value_or("Digital Input " + Whole(number));
    case SignalKind::GamePort: return "Game Port Input " + Whole(number);
    case SignalKind::HeatZone: return NameAt(settings.TempZoneNames, number);
    case SignalKind::VirtualSwitch: return "Virtual Switch " + Whole(number);
    case SignalKind::DispenserReady: return DispenserName(config, number);
    case SignalKind::ResidualVolume: return "Residual Volume " + DispenserName(config, number);
    case SignalKind::PeakCutFinished: return "Peak Cut finished";
    default: return {};
    }
}

QString Descriptions::LevelUnit(Signal source) const
{
    if (source.Kind == SignalKind::Channel && InRange(source.Number, 1, MaxChannels))
        return Trim(config.ChannelTable[source.Number].Dimension);
    return source.Kind == SignalKind::Pressure ? settings.PressureUnit : QString();
}

QString Descriptions::AnalogOutputName(int output) const
{
    return NameAt(settings.AnalogOutputNames, output);
}

QString Descriptions::WaitText(const WaitLine& wait) const
{
    const QString name = SignalName(wait.Input);
    switch (wait.Input.Kind) {
    case SignalKind::Unknown: return {};
    case SignalKind::HeatZone: return " " + name + (wait.State == OutputState::On ? " Ready" : " not Ready");
    case SignalKind::DispenserReady: return " " + name + " ready";
    case SignalKind::PeakCutFinished: return " " + name;
    default: return Switched(name, wait.State);
    }
}

QString Descriptions::DispenserText(const DispenserLine& dispenser) const
{
    const float syringe = SyringeVolumeOf(config, dispenser.Dispenser);
    const auto stroke = [syringe](int port, float strokeTime) {
        const float speed = DispenserLine::Speed(strokeTime, syringe);
        return Whole(port) + " (" + FormatInvariant(speed) + " µl/min)";
    };
    const QString volume = Whole(dispenser.Volume);
    const QString source = stroke(dispenser.SourcePort, dispenser.SourceStrokeTime);
    const QString destination = stroke(dispenser.DestinationPort, dispenser.DestinationStrokeTime);

    switch (dispenser.Operation) {
    case DispenserOperation::Aspirate: return " Aspirates " + volume + " µl from " + source;
    case DispenserOperation::Dispense: return " Dispenses " + volume + " µl to " + destination;
    case DispenserOperation::Dose: return " Doses " + volume + " µl from " + source + " to " + destination;
    case DispenserOperation::Initialize: return " Initialize";
    }
    return {};
}

QString Descriptions::ValveText(const ValveLine& valve) const
{
    if (valve.Valve == ValveLine::AllValves)
        return " Reset all Valves";
    const QString name = " " + ValveName(config, valve.Valve);
    switch (valve.Position) {
    case ValveLine::Synchronize: return name + "  =  Synchronize";
    case ValveLine::NextPosition: return name + "  =  Next Position";
    default: return name + "  =  Position " + Whole(valve.Position);
    }
}

QString Descriptions::LogDataText(Signal item) const
{
    switch (item.Kind) {
    case SignalKind::Unknown: return {};
    case SignalKind::Channel: return " Value " + SignalName(item);
    case SignalKind::DigitalInput: return " State " + SignalName(item);
    case SignalKind::Pressure: return " Major Pump Pressure";
    default: return " " + SignalName(item);
    }
}

QString Descriptions::ThresholdText(const TimeTableLine& line, const TimeTableHeader& header) const
{
    const auto threshold = ParametersOf<ThresholdLine>(line);
    if (threshold.Source.Kind == SignalKind::Unknown)
        return {};
    const QString duration = GetUnitCaption(threshold.End - line.Position, header, UnitCaptionStyle::UnitValueWithUnit);
    const QString watched = threshold.HasLevel()
                                ? FormatInvariant(threshold.Level, "0.00") + " " + LevelUnit(threshold.Source)
                                : SignalName(threshold.Source);
    return " " + duration + "  /  " + watched;
}

EventDescription Descriptions::Describe(const EventAction& action) const
{
    switch (action.Target) {
    case EventTarget::Run: return {" " + ExeName(), RunOperationText(action)};
    case EventTarget::PeakSampling: return {" Peaksampling", SamplingOperationText(action.ForSampling())};
    case EventTarget::DigitalOutput: {
        const QString state = OutputStateName(action.ForOutput());
        return {" " + UserOutputName(config, action.Number).value_or("Digital Output " + Whole(action.Number)),
                state.isEmpty() ? state : " Output " + state};
    }
    case EventTarget::Valve:
        return {" " + ValveName(config, action.Number), action.Operation == EventAction::NextPosition
                                                            ? QString(" Next Position")
                                                            : " Position " + Whole(action.Operation)};
    default: return {};
    }
}

} // namespace dv::method
