#include "setup/ReportValues.h"

#include "common/Text.h"
#include "method/Names.h"
#include "setup/SetupLists.h"

namespace dv::setup {
namespace {

using Trigger = AnnotationEntry::Trigger;

QString NumberOf(int listIndex)
{
    return QString::number(listIndex + 1);
}

QString EqualsState(bool on)
{
    return " = " + method::OutputStateName(on ? method::OutputState::On : method::OutputState::Off);
}

QString Connection(int address, PortNumber port)
{
    return QString(" with Address %1 on COM%2").arg(address).arg(port);
}

} // namespace

QString InterfaceValue(const SerialDeviceConfig& device)
{
    return (device.Enabled ? "Braxtel Interface is enabled" : "Braxtel Interface is disabled") +
           Connection(device.Address, device.Port);
}

QString DispenserValue(const DispenserConfig& dispenser)
{
    if (!dispenser.Enabled)
        return "Disabled";
    const int positions = SyringeValvePositions(dispenser.SyringeType);
    return (positions > 0 ? QString::number(positions) + " Positions" : "Unknown Type") +
           Connection(dispenser.Address, dispenser.Port);
}

QString ValveValue(const ValveConfig& valve)
{
    if (valve.Type == ValveDriveType::SolenoidI2C)
        return QString("Configured as I²C Bus-Valve on Board %1 at Port %2").arg(valve.Port).arg(valve.Address);
    if (valve.Type == ValveDriveType::SolenoidDirect)
        return "Configured as direct Solenoid-Valve with Address " + QString::number(valve.Address);
    const QStringList drives{"HSA", "Besta", "Rheodyne", "Knauer", "Vici"};
    const int drive = static_cast<int>(valve.Type) - static_cast<int>(ValveDriveType::KronlabHsa);
    return "Configured as " + drives.value(drive) + "-Valve" + Connection(valve.Address, valve.Port);
}

QString ControlInputValue(int input)
{
    return input > 0 ? "Digital Input No " + QString::number(input) : "Input is disabled";
}

QString LimiterActivationValue(const LimiterSettings& limiter)
{
    using enum LimiterSettings::Source;
    switch (limiter.ActivationSource) {
    case Valve:
        return "Limiter is activated if Valve " + NumberOf(limiter.ActivationValve) + " is in Position " +
               NumberOf(limiter.ActivationValvePosition);
    case DigitalOutput:
        return "Limiter is activated if Digital Output No " + NumberOf(limiter.ActivationOutput) +
               EqualsState(limiter.ActivationOutputState);
    case DigitalInput:
        return "Limiter is activated if Digital Input No " + NumberOf(limiter.ActivationInput) +
               EqualsState(limiter.ActivationInputState);
    case AuxiliaryOutput: return "Limiter is activated if Auxilliary" + EqualsState(limiter.ActivationAuxState);
    default: return "Limiter is disabled";
    }
}

QString LimiterOutputValue(const LimiterSettings& limiter)
{
    using enum LimiterSettings::Output;
    switch (limiter.OutputKind) {
    case Valve: return "Serial controlled Valve " + NumberOf(limiter.OutputValve) + " to next Position";
    case DigitalOutput: return "Digital Output " + NumberOf(limiter.OutputDigitalOutput) + " Pulse";
    default: return "Serial controlled Collector to next Position";
    }
}

QString LimitValue(const LimiterSettings& limiter)
{
    if (limiter.LimitType == LimiterSettings::Limit::Volume)
        return "Maximium Fraction Volume = " + FormatInvariant(limiter.MaxVolume, "0.0") + " ml";
    return "Maximium Fraction Time = " + FormatRegional(limiter.MaxTime) + " seconds";
}

QString AnnotationTextValue(const QString& name, const AnnotationEntry& entry, bool withPosition)
{
    if (!entry.Enabled)
        return name + " Text is disabled";
    return '"' + entry.Text + (withPosition ? " X" : "") + (entry.Flag ? " ( Elapsed Time )" : "") + '"';
}

QString AnnotationDeviceValue(const AnnotationEntry& entry)
{
    switch (entry.Kind) {
    case Trigger::DigitalOutput: return "Digital Output " + NumberOf(entry.Output);
    case Trigger::DigitalInput: return "Digital Input " + NumberOf(entry.Input);
    case Trigger::AuxiliaryOutput: return "Auxilliary Output" + EqualsState(entry.AuxState);
    default:
        return "Serial controlled Valve " + NumberOf(entry.Valve) + " in Position " + NumberOf(entry.ValvePosition);
    }
}

QString StepDeviceValue(const AnnotationEntry& entry)
{
    switch (entry.Kind) {
    case Trigger::Valve: return "Serial controlled Valve " + NumberOf(entry.Valve) + " Position Change";
    case Trigger::DigitalOutput:
    case Trigger::DigitalInput: return AnnotationDeviceValue(entry) + " Pulse";
    default: return "Serial controlled Collector Step";
    }
}

QString DeadTimeValue(const DeadTimeEntry& entry)
{
    if (entry.DeadType == DeadTimeEntry::Type::Volume)
        return entry.DeadVolume > 0 ? FormatInvariant(entry.DeadVolume, "0.00") + " ml" : QString();
    return entry.DeadTime > 0 ? QString::number(entry.DeadTime) + " sec" : QString();
}

} // namespace dv::setup
