#include "visualisation/DeviceKeys.h"

#include "common/DeviceNames.h"
#include "common/DeviceStates.h"
#include "common/Text.h"
#include "manualcontrol/SyringePump.h"
#include "visualisation/ValueList.h"

namespace dv::visualisation {
namespace {

using enum VisualisationDeviceType;

const QString ValuePrefix = "Value ", Value2Prefix = "Value2 ";

struct KeyFamily {
    const char* Text;
    VisualisationDeviceType Type;
    /// Where the number stands in the key, from 0, and its length; no length, no number.
    int NumberAt = 0, NumberLength = 0;
    int Lowest = INT16_MIN, Highest = INT16_MAX;
};

constexpr int ToTheEnd = -1;
constexpr int NamedSwitches = 24, NamedDispensers = 8;
constexpr KeyFamily DispenserFamily{"Dispenser", DispenserValve, 15, 3, 0, NamedDispensers};
/// The first whose text a key contains decides.
constexpr KeyFamily KeyFamilies[] = {
    {"Valve", Valve, 6, 3, 0, MaxValves},
    {"Collector Home", CollectorHome},
    {"Collector Step", CollectorStep},
    {"Detector Autozero", DetectorAutozero},
    {"Digital Output No.", DigitalOutput, 19, 2, 0, NamedSwitches},
    {"Digital Input No.", DigitalInput, 18, 2, 0, NamedSwitches},
    {"Heater Ready", HeaterReady, 13, 2},
    {"Pump Status", PumpStatus},
    {"System Preset", SystemPreset},
    {"Virtual Switch", VirtualSwitch, 15, 2},
    {"Set Temperature", SetTemperature, 16, ToTheEnd, 1, HeatZoneCount},
    {"Set Voltage", SetVoltage, 12, 1, 1, AnalogOutputCount},
    {"Zero Calibration Failed", ZeroCalibrationFailed},
    {"Lawson Board Initialisation Failed", LawsonBoardInitialisationFailed},
    {"Value2", Value2},
    {"Value", Value},
};

const KeyFamily* FamilyOf(const QString& key)
{
    if (key.startsWith(DispenserFamily.Text))
        return &DispenserFamily;
    const auto found =
        std::ranges::find_if(KeyFamilies, [&](const KeyFamily& family) { return key.contains(family.Text); });
    return found == std::end(KeyFamilies) ? nullptr : found;
}

QString DeviceName(const KeyFamily& family, int number, const Configuration& config, const Settings& settings)
{
    switch (family.Type) {
    case DispenserValve:
        if (const auto name = UserDispenserName(config, number))
            return *name + " Valve";
        return "Dispenser Valve " + QString::number(number);
    case Valve: return ValveName(config, number);
    case DigitalOutput: return OutputName(config, number);
    case DigitalInput: return InputName(config, number);
    case SetTemperature: return "Set Temperature " + settings.TempZoneNames[number];
    case SetVoltage: return "Set Voltage " + settings.AnalogOutputNames[number];
    default: return family.NumberLength == 0 ? family.Text : family.Text + (' ' + QString::number(number));
    }
}

void ClassifyValue(DeviceEntry& entry, const Configuration& config, const Settings& settings)
{
    const QString name = entry.Key.mid((entry.DeviceType == Value2 ? Value2Prefix : ValuePrefix).size());
    const auto value = std::ranges::find(LiveValues(), name, &LiveValue::Name);
    if (value == LiveValues().end()) {
        entry.DisplayName = ValuePrefix + name;
        return;
    }
    entry.DisplayName = ValuePrefix + DisplayNameOf(*value, config, settings);
    entry.ValueIndex = static_cast<int>(value - LiveValues().begin()) + 1;
    entry.ValueColor = ColourOf(*value, config, settings);
}

bool HasObjects(const Diagram& diagram, const std::function<bool(const QString&)>& keyFits)
{
    return std::ranges::any_of(diagram.DeviceEntries,
                               [&](const DeviceEntry& entry) { return !entry.Objects.empty() && keyFits(entry.Key); });
}

/// A valve stays "Selected" when its number of positions has changed.
bool NamesDevice(const QString& entryKey, const QString& rowKey)
{
    if (rowKey.startsWith("Valve"))
        return entryKey.section(" ( ", 0, 0) == rowKey.section(" ( ", 0, 0);
    return (rowKey.startsWith(DispenserFamily.Text) ? Trim(entryKey) : entryKey) == rowKey;
}

} // namespace

Status ClassifyDeviceEntry(DeviceEntry& entry, const Configuration& config, const Settings& settings)
{
    const KeyFamily* family = FamilyOf(entry.Key);
    entry.DeviceType = family ? family->Type : Other;
    if (!family) {
        entry.DisplayName = entry.Key;
        return {};
    }
    const auto number = CheckedRound<std::int16_t>(ParseNumber(entry.Key.mid(family->NumberAt, family->NumberLength)));
    if (!number || !InRange(*number, family->Lowest, family->Highest))
        return FailureOf("There is no device \"" + entry.Key + '"');
    entry.DeviceNumber = *number;
    if (entry.ShowsValue())
        ClassifyValue(entry, config, settings);
    else
        entry.DisplayName = DeviceName(*family, *number, config, settings);
    return {};
}

std::vector<DeviceRow> DeviceList(const Diagram& diagram, const Configuration& config, const Settings& settings)
{
    std::vector<DeviceRow> rows;
    const auto add = [&](const QString& key, const QString& text = {}) {
        const bool placed = HasObjects(diagram, [&](const QString& entryKey) { return NamesDevice(entryKey, key); });
        rows.push_back({.Key = key, .Text = text.isEmpty() ? key : text, .Placed = placed});
    };

    for (int valve = 1; valve <= config.ValveCount; ++valve)
        add(DeviceKey::Valve(valve, config.ValveTable[valve].Positions));
    for (int dispenser = 1; dispenser <= MaxDispensers; ++dispenser) {
        const auto model = manualcontrol::SyringeModelOf(config.DispenserTable[dispenser].SyringeType);
        if (!config.DispenserTable[dispenser].Enabled || !model)
            continue;
        const int positions = model->ValveKind;
        const auto name = UserDispenserName(config, dispenser);
        add(DeviceKey::DispenserValve(dispenser, positions),
            name ? *name + " Valve ( " + QString::number(positions) + " Pos )" : QString());
    }
    add(DeviceKey::AuxiliaryOutput);
    add("Collector Step ( RS232 )");
    add("Collector Home ( RS232 )");
    add("Detector Autozero ( RS232 )");
    for (int output = 1; output <= DigitalOutputCount; ++output)
        add(DeviceKey::DigitalOutput(output), OutputName(config, output));
    for (int input = 1; input <= DigitalInputCount; ++input)
        add(DeviceKey::DigitalInput(input), InputName(config, input));
    for (int zone = 1; zone <= HeatZoneCount; ++zone)
        add(DeviceKey::HeaterReady(zone));
    add(DeviceKey::PumpStatus);
    add("System Preset");
    for (int number = 1; number <= VirtualSwitchCount; ++number)
        add(DeviceKey::VirtualSwitch(number));
    for (int zone = 1; zone <= HeatZoneCount; ++zone)
        add("Set Temperature " + QString::number(zone), "Set Temperature " + settings.TempZoneNames[zone]);
    for (int output = 1; output <= AnalogOutputCount; ++output)
        add("Set Voltage " + QString::number(output), "Set Voltage " + settings.AnalogOutputNames[output]);
    add(DeviceKey::ZeroCalibrationFailed);
    add("Lawson Board Initialisation Failed");
    return rows;
}

std::vector<DeviceRow> ValueList(const Diagram& diagram, const Configuration& config, const Settings& settings)
{
    std::vector<DeviceRow> rows;
    for (const LiveValue& value : LiveValues()) {
        const QString key = ValuePrefix + value.Name;
        QString name = DisplayNameOf(value, config, settings);
        if (value.Of == Quantity::TargetFlowrate || value.Of == Quantity::ActualFlowrate)
            name.replace("Flow Controller", "(Flow Controller)");
        const bool placed =
            HasObjects(diagram, [&](const QString& its) { return its == key || its == Value2Key(key); });
        rows.push_back({key, " Value " + name, SampleOf(value, settings), placed});
        // The editor lists these two the other way round.
        if (value.Of == Quantity::CollectorPosition)
            std::iter_swap(rows.end() - 1, rows.end() - 2);
    }
    return rows;
}

QString Value2Key(const QString& valueKey)
{
    return Value2Prefix + valueKey.mid(ValuePrefix.size());
}

} // namespace dv::visualisation
