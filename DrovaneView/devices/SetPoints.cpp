#include "devices/SetPoints.h"

#include "common/Text.h"

namespace dv::devices {
namespace {

constexpr double FullScaleMillivolts = 5000;
/// A preset of this or less leaves its zone alone.
constexpr float NoPreset = -500;

double ConverterSteps(float millivolts)
{
    return millivolts / FullScaleMillivolts * BoardLibrary::DacFullScale;
}

/// The setup file keeps set points in 16 bits.
int Kept(float value)
{
    return RoundToWhole<std::int16_t>(value);
}

} // namespace

SetPoints::SetPoints(BoardLibrary& board, CommandRing& ring, const BoardVersions& versions, Configuration& config,
                     const Settings& settings)
    : board(board), ring(ring), versions(versions), config(config), settings(settings)
{}

void SetPoints::SetAnalogOutput(int output, float millivolts)
{
    if (!InRange(output, 1, AnalogOutputCount))
        return;
    board.set_dac_value(RoundToWhole(ConverterSteps(millivolts)), output);
    config.DacValues[output] = Kept(millivolts);
}

void SetPoints::SetAnalogOutputByHand(int output, float millivolts)
{
    if (!InRange(output, 1, AnalogOutputCount))
        return;
    if (!settings.DemoMode)
        board.set_dac_value(RoundToWhole(std::floor(ConverterSteps(millivolts))), output);
    config.DacValues[output] = Kept(millivolts);
}

void SetPoints::ZeroAnalogOutputs()
{
    for (int output = 1; output <= AnalogOutputCount; ++output)
        SetAnalogOutput(output, 0);
}

std::optional<int> SetPoints::SetTemperature(int zone, float celsius)
{
    if (!InRange(zone, 1, HeatZoneCount))
        return std::nullopt;
    const int maximum = board.set_temp(celsius, zone);
    config.TemperatureSetpoints[zone] = maximum != 0 ? maximum : Kept(celsius);
    return maximum != 0 ? std::optional(maximum) : std::nullopt;
}

void SetPoints::PresetHeatZones()
{
    for (int zone = 1; zone <= HeatZoneCount; ++zone) {
        const float preset = config.PresetValues[Preset::HeatZone(zone)];
        if (preset > NoPreset && versions.HasHeatZone(zone))
            board.set_temp(preset, zone);
        config.TemperatureSetpoints[zone] = Kept(preset);
    }
}

bool SetPoints::HasSolventCooler() const
{
    return config.SerialDevices[NumberOf(BraxtelDeviceNo::SolventCooler)].Enabled;
}

void SetPoints::SetCoolerTemperature(float celsius)
{
    ring.QueueCommand(BraxtelDeviceNo::SolventCooler, "TEMP=" + FormatInvariant(celsius, "0"));
}

} // namespace dv::devices
