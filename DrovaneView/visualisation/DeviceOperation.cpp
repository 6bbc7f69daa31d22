#include "visualisation/DeviceOperation.h"

#include "common/DeviceNames.h"

namespace dv::visualisation {
namespace {

using Type = VisualisationDeviceType;

const devices::Origin ByHand{"Manual Setting"};

bool IsPushButton(Type type)
{
    return type == Type::CollectorStep || type == Type::CollectorHome || type == Type::DetectorAutozero ||
           type == Type::SetTemperature || type == Type::SetVoltage || type == Type::SystemPreset;
}

} // namespace

DeviceOperation::DeviceOperation(Scene& scene, DiagramStore& store, devices::Valves& valves, devices::Outputs& outputs,
                                 const devices::SwitchStates& switches, devices::Presets& presets,
                                 manualcontrol::Dispensers& dispensers, manualcontrol::ManualDevices& manual,
                                 const Configuration& config, const Settings& settings, Operator& user)
    : scene(scene), store(store), valves(valves), outputs(outputs), switches(switches), presets(presets),
      dispensers(dispensers), manual(manual), config(config), settings(settings), user(user)
{}

void DeviceOperation::Press(const SceneItem& item)
{
    if (item.Class != ObjectClass::Picture || !manual.MayControl() || !IsPushButton(EntryOf(item).DeviceType))
        return;
    const DeviceEntry& entry = EntryOf(item);
    Release();
    pressedKey = entry.Key;
    scene.ShowDevice(pressedKey, StateOn);
    switch (entry.DeviceType) {
    case Type::DetectorAutozero: return manual.Autozero();
    case Type::SetTemperature: return emit TemperatureWindowWanted(entry.DeviceNumber);
    case Type::SetVoltage: return emit VoltageWindowWanted(entry.DeviceNumber);
    case Type::SystemPreset: return PresetSystem();
    default: return;
    }
}

void DeviceOperation::Release()
{
    if (!pressedKey.isEmpty())
        scene.ShowDevice(std::exchange(pressedKey, {}), StateOff);
}

void DeviceOperation::PresetSystem()
{
    dispensers.InitAllDispensers();
    presets.InitBraxtelInterfaces();
    presets.SendBraxtelPresets([this] {
        if (!settings.DemoMode)
            valves.ResetValvePositions();
    });
}

void DeviceOperation::DoubleClick(const SceneItem& item)
{
    if (item.Class != ObjectClass::Picture || !manual.MayControl() || !Exists(EntryOf(item)))
        return;
    const int number = EntryOf(item).DeviceNumber;
    switch (EntryOf(item).DeviceType) {
    case Type::Valve: {
        const int position = valves.ValvePosition(number);
        return valves.SetValvePosition(number, position < config.ValveTable[number].Positions ? position + 1 : 1,
                                       ByHand);
    }
    case Type::DigitalOutput: return outputs.SetDigitalOutput(number, !switches.DigitalOutputStates[number], ByHand);
    case Type::VirtualSwitch: return outputs.SetVirtualSwitch(number, !switches.VirtualSwitches[number]);
    default: return;
    }
}

bool DeviceOperation::Exists(const DeviceEntry& entry) const
{
    switch (entry.DeviceType) {
    case Type::Valve: return InRange(entry.DeviceNumber, 1, config.ValveCount);
    case Type::DigitalOutput: return InRange(entry.DeviceNumber, 1, DigitalOutputCount);
    case Type::VirtualSwitch: return InRange(entry.DeviceNumber, 1, VirtualSwitchCount);
    default: return true;
    }
}

std::optional<DeviceMenu> DeviceOperation::MenuOf(const SceneItem& item)
{
    if (item.Ref == Scene::Inserted)
        return std::nullopt;
    const DeviceEntry& entry = EntryOf(item);
    switch (item.Class) {
    case ObjectClass::Picture: return PictureMenu(entry);
    case ObjectClass::NotificationLabel: return DeviceMenu{"Notification Label"};
    case ObjectClass::InformationDisplay: return DeviceMenu{"Information Display"};
    case ObjectClass::ValueLabel: break;
    }
    if (entry.DeviceType != Type::Value)
        return std::nullopt;
    const auto edit = [this, index = item.Ref.Entry, revision = store.Revision()] {
        EditDisplayColor(index, revision);
    };
    return DeviceMenu{entry.DisplayName, {{"Edit Display Color", edit}}};
}

std::optional<DeviceMenu> DeviceOperation::PictureMenu(const DeviceEntry& entry)
{
    const int number = entry.DeviceNumber;
    DeviceMenu menu;
    switch (entry.DeviceType) {
    case Type::Valve: menu = {ValveName(config, number), ValveChoices(number)}; break;
    case Type::DigitalOutput:
        menu = {UserOutputName(config, number).value_or("Digital Output " + QString::number(number)),
                OutputChoices(number)};
        break;
    case Type::DigitalInput:
        menu = {UserInputName(config, number).value_or("Digital Input " + QString::number(number))};
        break;
    case Type::CollectorStep: menu = {"Collector", {Guarded("Step", [] {})}}; break;
    case Type::CollectorHome: menu = {"Collector", {Guarded("Home", [] {})}}; break;
    case Type::DetectorAutozero: menu = {"Detector", {Guarded("Autozero", [this] { manual.Autozero(); })}}; break;
    case Type::HeaterReady:
    case Type::DispenserValve: menu = {entry.DisplayName}; break;
    default: return std::nullopt;
    }
    if (!Exists(entry))
        menu.Choices.clear();
    return menu;
}

DeviceMenu::Choice DeviceOperation::Guarded(const QString& text, std::function<void()> action)
{
    return {text, [this, action = std::move(action)] {
                if (manual.MayControl())
                    action();
            }};
}

std::vector<DeviceMenu::Choice> DeviceOperation::ValveChoices(int valve)
{
    std::vector<DeviceMenu::Choice> choices;
    for (int position = 1; position <= config.ValveTable[valve].Positions; ++position) {
        const auto name = UserValvePositionName(config, valve, position);
        choices.push_back(Guarded(name.value_or("Position " + QString::number(position)),
                                  [this, valve, position] { valves.SetValvePosition(valve, position, ByHand); }));
        choices.back().Checked = position == valves.ValvePosition(valve);
    }
    return choices;
}

std::vector<DeviceMenu::Choice> DeviceOperation::OutputChoices(int output)
{
    return {Guarded("Off", [this, output] { outputs.SetDigitalOutput(output, false, ByHand); }),
            Guarded("On", [this, output] { outputs.SetDigitalOutput(output, true, ByHand); }),
            Guarded("Pulse", [this, output] { outputs.PulseDigitalOutput(output, ByHand); })};
}

void DeviceOperation::EditDisplayColor(int entry, int revision)
{
    if (revision != store.Revision())
        return;
    user.ChooseColour(store.Model().DeviceEntries[entry].ValueColor, this, [=, this](const QColor& colour) {
        if (revision == store.Revision())
            store.SetValueColor(entry, colour);
    });
}

} // namespace dv::visualisation
