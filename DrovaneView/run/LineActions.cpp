#include "run/LineActions.h"

#include "acquisition/Acquisition.h"
#include "common/DeviceNames.h"
#include "devices/Devices.h"
#include "method/Names.h"
#include "results/RunSnapshot.h"
#include "run/MethodPlan.h"
#include "security/Protocol.h"

namespace dv::run {

using namespace method;
using devices::Pump;

Status LineActions::Execute(const TimeTableLine& line)
{
    using enum TimeTableFunction;
    switch (line.Function) {
    case CompositionMajorPump:
    case CompositionMinorPump: LogComposition(line); break;
    case FlowrateMajorPump:
    case FlowrateMinorPump: LogFlow(line); break;
    case StartChromatogram: return StartChannels(ParametersOf<StartChromatogramLine>(line), line.Position);
    case StopChromatogram: StopChannels(ParametersOf<StopChromatogramLine>(line)); break;
    case AcousticSignal:
        user.PlaySound(ToQString(snapshot.Method.Header.SoundFilePath));
        Log("Acoustic Signal");
        break;
    case AnalogOutput: return SetAnalogOutput(ParametersOf<AnalogOutputLine>(line));
    case DigitalOutput: return SetDigitalOutput(ParametersOf<DigitalOutputLine>(line));
    case Dispenser: return Dispense(ParametersOf<DispenserLine>(line));
    case Temperature: return SetTemperature(ParametersOf<TemperatureLine>(line));
    case VirtualSwitch: return SetVirtualSwitch(ParametersOf<VirtualSwitchLine>(line));
    case DisplayInformation: ShowInformation(ParametersOf<InformationLine>(line).Text); break;
    case ValvePosition: return SetValve(ParametersOf<ValveLine>(line));
    case UvWavelength: SetWavelength(ParametersOf<DetectorLine>(line).Value); break;
    case UvRange: SetRange(ParametersOf<DetectorLine>(line).Value); break;
    case UvAutozero:
        devices.detector.Autozero();
        Log("Autozero");
        break;
    case LogData: LogDataLine(ParametersOf<method::LogDataLine>(line).Item); break;
    // There is no collector to move, so its position stays what it is.
    case Collector: Log("Collector Position 0"); break;
    default: break;
    }
    return {};
}

void LineActions::LogComposition(const TimeTableLine& line)
{
    QStringList shares;
    for (const float share : ParametersOf<CompositionLine>(line).Shares)
        shares += FormatInvariant(share, "0.0");
    Log(FunctionName(line.Function) + " = " + shares.join(" , "));
}

void LineActions::LogFlow(const TimeTableLine& line)
{
    FlowLine flow = ParametersOf<FlowLine>(line);
    if (line.Function == TimeTableFunction::FlowrateMajorPump) {
        float& actualFlow = devices.pumps.State(Pump::Major).Flow;
        if (flow.IsFlash())
            flow.Flow = actualFlow;
        // Without a pump to report its flow, delivered volume and dead times go by the method's.
        else if (devices::IsMajorPumpSimulated(config, settings))
            actualFlow = flow.Flow;
    }
    Log(FunctionName(line.Function) + " = " + FormatInvariant(flow.Flow, "0.00") + "  ml/min");
}

Status LineActions::StartChannels(const StartChromatogramLine& start, float position)
{
    if (start.Channels.IsEmpty())
        return Failure{"no channel"};
    if (!IsSliceWidth(start.Interval()))
        return Failure{"invalid slice width"};
    for (const int channel : start.Channels.Channels())
        recorder.StartChromatogram(channel, start.Interval(), position);

    const formats::QuantificationTable& quantification = snapshot.Method.Quantification;
    if (start.Channels.Contains(quantification.StartChannel))
        snapshot.ChromatogramStartDate = clock.Now();
    if (start.Channels.Contains(quantification.ProductChannel))
        snapshot.ProductChromatogramStartDate = clock.Now();
    emit tell.DataSystemCommand("START");
    Log("Start Chromatogram " + NamesOf(start.Channels) + " , " + FormatInvariant(start.SliceWidth) + " ms");
    return {};
}

void LineActions::StopChannels(const StopChromatogramLine& stop)
{
    using acquisition::Interval;
    recorder.StopChromatograms(stop.Stopped(), stop.AllChannels ? Interval::Reset : Interval::Keep);
    if (!stop.Stopped().IsEmpty())
        Log("Stop Chromatogram " + (stop.AllChannels ? " all started Channels" : NamesOf(stop.Channels)));
}

Status LineActions::SetAnalogOutput(const AnalogOutputLine& output)
{
    if (!InRange(output.Output, 1, AnalogOutputCount))
        return Failure{"no such output"};
    devices.setPoints.SetAnalogOutput(output.Output, output.Millivolts);
    Log(settings.AnalogOutputNames[output.Output] + " = " + FormatInvariant(output.Millivolts) + " mV");
    return {};
}

Status LineActions::SetDigitalOutput(const DigitalOutputLine& output)
{
    if (!InRange(output.Output, 1, DigitalOutputCount))
        return Failure{"no such output"};
    const devices::Origin origin{devices::TimetableOrigin};
    if (output.State == OutputState::Pulse)
        devices.outputs.PulseDigitalOutput(output.Output, origin);
    else if (output.State == OutputState::On || output.State == OutputState::Off)
        devices.outputs.SetDigitalOutput(output.Output, output.State == OutputState::On, origin);
    return {};
}

Status LineActions::Dispense(const DispenserLine& dispenser)
{
    if (!InRange(dispenser.Dispenser, 1, MaxDispensers))
        return Failure{"no such dispenser"};
    dispensers.Execute(dispenser);
    return {};
}

Status LineActions::SetTemperature(const TemperatureLine& temperature)
{
    const QString celsius = FormatInvariant(temperature.Celsius, "0") + " °C";
    if (devices.setPoints.HasSolventCooler()) {
        devices.setPoints.SetCoolerTemperature(temperature.Celsius);
        Log("Solvent Temperature = " + celsius);
        return {};
    }
    if (!InRange(temperature.Zone, 1, HeatZoneCount))
        return Failure{"no such heat zone"};
    const std::optional<int> maximum = devices.setPoints.SetTemperature(temperature.Zone, temperature.Celsius);
    Log("Temperature " + settings.TempZoneNames[temperature.Zone] +
        (maximum ? " exceeded Maximum: " + QString::number(*maximum) + " °C" : " = " + celsius));
    return {};
}

Status LineActions::SetVirtualSwitch(const VirtualSwitchLine& virtualSwitch)
{
    if (!InRange(virtualSwitch.Switch, 1, VirtualSwitchCount))
        return Failure{"no such switch"};
    devices.outputs.SetVirtualSwitch(virtualSwitch.Switch, virtualSwitch.State != OutputState::Off);
    Log("Virtual Switch " + QString::number(virtualSwitch.Switch));
    return {};
}

Status LineActions::SetValve(const ValveLine& valve)
{
    if (!InRange(valve.Valve, ValveLine::AllValves, MaxValves))
        return Failure{"no such valve"};
    devices.valves.SetValvePosition(valve.Valve, valve.Position, {devices::TimetableOrigin});
    return {};
}

void LineActions::ShowInformation(const QString& text)
{
    deviceStates.ShowInformation(text);
    Log("Showing Information \"" + text + "\"");
}

void LineActions::SetWavelength(float nanometres)
{
    devices.detector.SetWavelength1(RoundToWhole(nanometres));
    if (devices.detector.IsSerial())
        Log("Wavelength = " + FormatInvariant(nanometres) + " nm");
}

void LineActions::SetRange(float range)
{
    devices.detector.SetRange(RoundToWhole(range));
    if (devices.detector.IsSerial())
        Log("Range = " + FormatInvariant(range, "0"));
}

void LineActions::LogDataLine(Signal item)
{
    const auto pressureOf = [this](Pump pump) { return devices.pumps.State(pump).Pressure; };
    switch (item.Kind) {
    case SignalKind::Channel:
        return Log(ChannelName(config, item.Number) + " = " + recorder.FormatChannelValue(item.Number));
    case SignalKind::DigitalInput:
        return Log(UserInputName(config, item.Number).value_or("Digital Input " + QString::number(item.Number)) +
                   (devices.switches.InputStates[item.Number] ? " = ON" : " = OFF"));
    case SignalKind::Pressure:
        return Log("Major Pump Pressure = " + FormatInvariant(pressureOf(Pump::Major), "0.0") + " " +
                   Trim(settings.PressureUnit));
    // The flow controller reports its actual flow where a pump has its pressure.
    case SignalKind::MinorPumpFlow:
        return Log("Actual Flow (Flow Controller) = " + FormatInvariant(pressureOf(Pump::Minor), "0.000") + " ml");
    case SignalKind::ResidualVolume:
        return Log("Residual Volume " + DispenserName(config, item.Number) + " = " +
                   QString::number(dispensers.RemainingVolume(item.Number)) + " µl");
    default: return;
    }
}

QString LineActions::NamesOf(ChannelSet channels) const
{
    QStringList names;
    for (const int channel : channels.Channels())
        names += ChannelName(config, channel);
    return names.join(',');
}

void LineActions::Log(const QString& text)
{
    protocol.AddToProtocol(text);
}

} // namespace dv::run
