#include "editor/EditorLists.h"

#include "common/DeviceNames.h"
#include "common/Paths.h"
#include "method/Names.h"

namespace dv::editor {
namespace {

using method::EventTarget;
using method::Signal;
using method::SignalKind;

constexpr int LongestDispenserName = 15;
constexpr int ShortenedDispenserName = 13;

/// The entries for the devices 1 to `count`.
QStringList Numbers(int count, const std::function<QString(int)>& name)
{
    QStringList entries;
    for (int number = 1; number <= count; ++number)
        entries << " " + Trim(name(number));
    return entries;
}

QStringList Entries(const method::SignalList& list, const std::function<QString(Signal)>& entry)
{
    QStringList entries;
    std::ranges::transform(list.All(), std::back_inserter(entries), entry);
    return entries;
}

} // namespace

QStringList EditorLists::Signals(SignalKind kind, int count) const
{
    return Numbers(count, [&](int number) { return words.SignalName({kind, number}); });
}

QStringList EditorLists::Channels() const
{
    return Signals(SignalKind::Channel, MaxChannels);
}

QStringList EditorLists::AnalogOutputs() const
{
    return Numbers(AnalogOutputCount, [this](int output) { return words.AnalogOutputName(output); });
}

QStringList EditorLists::DigitalOutputs() const
{
    return Numbers(DigitalOutputCount, [this](int output) {
        return UserOutputName(config, output).value_or("Digital Output " + QString::number(output));
    });
}

QStringList EditorLists::TemperatureZones() const
{
    return Signals(SignalKind::HeatZone, HeatZoneCount);
}

QStringList EditorLists::VirtualSwitches() const
{
    return Signals(SignalKind::VirtualSwitch, VirtualSwitchCount);
}

QStringList EditorLists::Dispensers() const
{
    return Numbers(MaxDispensers, [this](int dispenser) -> QString {
        const QString name = Trim(DispenserName(config, dispenser));
        return name.size() > LongestDispenserName ? name.left(ShortenedDispenserName) + "..." : name;
    });
}

QStringList EditorLists::Valves() const
{
    return Numbers(std::min(config.ValveCount, MaxValves), [this](int valve) {
        return UserValveName(config, valve)
            .value_or(QString("Valve %1 ( %2 Positions )").arg(valve).arg(config.ValveTable[valve].Positions));
    });
}

QStringList EditorLists::ValvePositions(int valve) const
{
    const bool configured = InRange(valve, 1, std::min(config.ValveCount, MaxValves));
    return Numbers(configured ? config.ValveTable[valve].Positions : 0,
                   [](int position) { return "Position " + QString::number(position); });
}

QString EditorLists::WaitInput(Signal input) const
{
    const QString name = Trim(words.SignalName(input));
    switch (input.Kind) {
    case SignalKind::GamePort: return " Game Port " + QString::number(input.Number);
    case SignalKind::DispenserReady: return (UserDispenserName(config, input.Number) ? "" : " ") + name + " ready";
    default: return " " + name;
    }
}

QStringList EditorLists::WaitInputs() const
{
    return Entries(method::WaitSignals, [this](Signal input) { return WaitInput(input); });
}

QStringList EditorLists::LogItems() const
{
    return Entries(method::LogItems, [this](Signal item) -> QString {
        return item.Kind == SignalKind::Pressure ? " Major Pump Pressure" : " " + Trim(words.SignalName(item));
    });
}

QStringList EditorLists::ThresholdSources() const
{
    return Entries(method::ThresholdSources, [this](Signal source) { return " " + Trim(words.SignalName(source)); });
}

QStringList EditorLists::ThresholdDevices() const
{
    return QStringList{" " + ExeName(), " Peaksampling"} + DigitalOutputs() + Valves();
}

QStringList EditorLists::SamplingDevices() const
{
    return QStringList{" " + ExeName()} + DigitalOutputs() + Valves();
}

QStringList EditorLists::OperationsOf(const method::EventAction& action) const
{
    using enum method::OutputState;
    const auto output = [](method::OutputState state) { return " Output " + method::OutputStateName(state); };
    switch (action.Target) {
    case EventTarget::Run:
        return {" Stop current run", " Hold current run", " Continue current run", " Restart current run",
                " Acoustic Signal"};
    case EventTarget::PeakSampling:
        return {" Peaksampling off", " Peaksampling off after peak end", " Peaksampling on", " Set Drop"};
    case EventTarget::DigitalOutput: return {output(Off), output(On), output(Pulse)};
    case EventTarget::Valve: return QStringList{" Next Position"} + ValvePositions(action.Number);
    default: return {};
    }
}

QStringList EditorLists::ThresholdOperations(int device) const
{
    const auto action = method::ActionOf(method::ThresholdEvent{.Device = static_cast<std::int16_t>(device)});
    QStringList operations = OperationsOf(action);
    if (action.Target == EventTarget::Run)
        operations +=
            {" Load New File", " Flowrate Major Pump", " Next Injection", " Start Chromatogram", " Stop Chromatogram"};
    return operations;
}

QStringList EditorLists::SamplingOperations(int device) const
{
    const auto action = method::ActionOf(method::SamplingEvent{.Device = static_cast<std::int16_t>(device)});
    QStringList operations = OperationsOf(action);
    if (action.Target == EventTarget::Valve)
        operations << " Defined by Peakwindow";
    return operations;
}

} // namespace dv::editor
