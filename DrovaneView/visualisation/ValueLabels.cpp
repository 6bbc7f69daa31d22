#include "visualisation/ValueLabels.h"

#include "common/Text.h"

namespace dv::visualisation {
namespace {

const char* PhysicalChannelFormat(int channel)
{
    constexpr int LastCounter = 6, LastThermometer = 16;
    if (channel <= LastCounter)
        return "0.000";
    return channel <= LastThermometer ? "0.0" : "0.00";
}

} // namespace

ValueLabels::ValueLabels(Scene& scene, const DiagramStore& store, const LinePreview& preview, BoardLibrary& board,
                         const devices::Pumps& pumps, const manualcontrol::Dispensers& dispensers,
                         const Configuration& config, const Settings& settings, ChannelText channelText)
    : scene(scene), store(store), preview(preview), board(board), pumps(pumps), dispensers(dispensers), config(config),
      settings(settings), channelText(std::move(channelText))
{}

void ValueLabels::ShowValues()
{
    if (!scene.IsOpen() || preview.SimulationMode())
        return;
    const BoardPhysicalValues physical = board.GetAllPhysPoints();
    const std::vector<DeviceEntry>& entries = store.Model().DeviceEntries;
    for (int index = 0; index < std::ssize(entries); ++index) {
        const DeviceEntry& entry = entries[index];
        const auto caption =
            entry.ValueIndex > 0 ? CaptionOf(LiveValues()[entry.ValueIndex - 1], physical) : std::nullopt;
        for (int slot = 0; caption && slot < std::ssize(entry.Objects); ++slot)
            scene.SetValueCaption({index, slot}, *caption);
    }
}

std::optional<QString> ValueLabels::CaptionOf(const LiveValue& value, const BoardPhysicalValues& physical) const
{
    const int number = value.Number;
    const devices::PumpSystemState& pump = pumps.State(devices::Pump::Major);
    const manualcontrol::DispenserState& dispenser = dispensers.State(number);
    switch (value.Of) {
    case Quantity::Solvent: return FormatInvariant(pump.Solvents[number - 1], "0.0");
    case Quantity::Flowrate: return FormatInvariant(pump.Flow, "0.00") + " ml";
    case Quantity::Pressure: return FormatInvariant(pump.Pressure, "0.0") + ' ' + Trim(settings.PressureUnit);
    case Quantity::Channel: return channelText(number);
    case Quantity::AnalogOutput: return FormatInvariant(config.DacValues[number], "0") + " mV";
    case Quantity::DispenserPortname:
        return Trim(config.DispenserPositionNames[number][std::clamp(dispenser.ValvePosition, 0, MaxValvePositions)]);
    case Quantity::DispenserPosition: return FormatRegional(dispenser.ContentVolume, "   0 µl");
    case Quantity::DispenserVolume: return FormatRegional(dispenser.RemainingVolume, "   0 µl");
    case Quantity::DispenserTime: return FormatRegional(dispenser.RemainingTime / 60.0, "  0.00 min");
    case Quantity::PhysicalChannel:
        return FormatRegional(physical[number], PhysicalChannelFormat(number)) + settings.PhysicalChannelUnits[number];
    default: return std::nullopt;
    }
}

} // namespace dv::visualisation
