#include "visualisation/LinePreview.h"

#include "common/Text.h"
#include "method/LineParameters.h"

namespace dv::visualisation {
namespace {

using namespace method;

int StateOf(OutputState state)
{
    return static_cast<int>(state) + 1;
}

} // namespace

LinePreview::LinePreview(Scene& scene, const DiagramStore& store, const Configuration& config, Operator& user)
    : scene(scene), store(store), config(config), user(user)
{
    connect(&scene, &Scene::Built, this, [this] { changedObjects.clear(); });
}

void LinePreview::SetSimulationMode(bool on)
{
    simulating = on;
    changedObjects.clear();
    scene.Highlight({});
    if (!on)
        scene.RefreshDeviceStates();
}

void LinePreview::ShowLineSettings(const formats::TimeTableLine& line, const QString& soundFile)
{
    changedObjects.clear();
    if (!simulating || !scene.IsOpen())
        return;
    using enum formats::TimeTableFunction;
    switch (line.Function) {
    case CompositionMajorPump: return ShowComposition(line, {});
    case CompositionMinorPump: return ShowComposition(line, " Minor");
    case FlowrateMajorPump: return ShowFlow(line, {});
    case FlowrateMinorPump: return ShowFlow(line, " Minor");
    case AcousticSignal: return user.PlaySound(Trim(soundFile));
    case WaitForInputSignal: return ShowWait(line);
    case ValvePosition: return ShowValve(line);
    case DisplayInformation: return ShowInformation(Trim(ParametersOf<InformationLine>(line).Text));
    case UvWavelength:
        return ShowLabel("Value Wavelength 1", FormatInvariant(ParametersOf<DetectorLine>(line).Value, "0") + " nm");
    case DigitalOutput: {
        const auto [output, state] = ParametersOf<DigitalOutputLine>(line);
        return ShowState("Event Output No. " + QString::number(output), StateOf(state));
    }
    case Temperature:
        if (const auto [celsius, zone] = ParametersOf<TemperatureLine>(line); InRange(zone, 1, 2))
            ShowLabel(zone == 1 ? "Value Temperature 1" : "Value Temperature 2", FormatInvariant(celsius, "0") + " °C");
        return;
    default: return;
    }
}

void LinePreview::BlinkChangedObjects()
{
    scene.Highlight(scene.Highlighted().empty() ? changedObjects : std::vector<ObjectRef>());
}

std::optional<int> LinePreview::FindDeviceEntry(const QString& text) const
{
    const std::vector<DeviceEntry>& entries = store.Model().DeviceEntries;
    const auto found =
        std::ranges::find_if(entries, [&](const DeviceEntry& entry) { return entry.Key.contains(text); });
    return found == entries.end() ? std::nullopt : std::optional<int>(found - entries.begin());
}

void LinePreview::ShowLabel(const QString& key, const QString& caption)
{
    if (const auto entry = FindDeviceEntry(key))
        scene.SetValueCaption(changedObjects.emplace_back(ObjectRef{*entry, 0}), caption);
}

void LinePreview::ShowState(const QString& key, int state)
{
    const auto entry = FindDeviceEntry(key);
    if (!entry)
        return;
    for (int slot = 0; slot < std::ssize(store.Model().DeviceEntries[*entry].Objects); ++slot)
        changedObjects.push_back({*entry, slot});
    scene.ShowDevice(key, state);
}

void LinePreview::ShowComposition(const formats::TimeTableLine& line, const QString& pump)
{
    char solvent = 'A';
    for (const float share : ParametersOf<CompositionLine>(line).Shares)
        ShowLabel(QString("Value Solvent ") + solvent++ + pump, FormatInvariant(share, "0.0"));
}

void LinePreview::ShowFlow(const formats::TimeTableLine& line, const QString& pump)
{
    // A flow that the operator enters at the start has no value yet.
    if (const auto flow = ParametersOf<FlowLine>(line); !flow.IsFlash())
        ShowLabel("Value Flowrate" + pump, FormatInvariant(flow.Flow, "0.00") + " ml");
}

void LinePreview::ShowWait(const formats::TimeTableLine& line)
{
    const auto [input, state] = ParametersOf<WaitLine>(line);
    if (input.Kind == SignalKind::DigitalInput)
        ShowState("Event Input No. " + QString::number(WaitSignals.IndexOf(input)), StateOf(state));
    else if (input.Kind == SignalKind::GamePort)
        ShowState("Game Port Input No. " + QString::number(input.Number), StateOf(state));
    else if (input.Kind == SignalKind::VirtualSwitch)
        ShowState(DeviceKey::VirtualSwitch(input.Number), StateOf(state));
}

void LinePreview::ShowValve(const formats::TimeTableLine& line)
{
    const auto [valve, position] = ParametersOf<ValveLine>(line);
    if (InRange(valve, 1, MaxValves) && position >= 1)
        ShowState(DeviceKey::Valve(valve, config.ValveTable[valve].Positions), position);
}

void LinePreview::ShowInformation(const QString& text)
{
    if (const auto entry = FindDeviceEntry(DeviceKey::InformationDisplay)) {
        changedObjects = {{*entry, 0}};
        scene.ShowInformation(text);
    }
}

} // namespace dv::visualisation
