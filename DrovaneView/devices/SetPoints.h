#pragma once

#include "common/BoardLibrary.h"
#include "common/Settings.h"
#include "devices/BoardVersions.h"
#include "devices/CommandRing.h"

namespace dv::devices {

/// Analogue outputs and temperatures. What is set is kept in the configuration's `DacValues` and
/// `TemperatureSetpoints`. A number outside its range does nothing; protocol lines are the caller's.
class SetPoints {
public:
    SetPoints(BoardLibrary& board, CommandRing& ring, const BoardVersions& versions, Configuration& config,
              const Settings& settings);

    /// To the nearest step of the converter.
    void SetAnalogOutput(int output, float millivolts);
    /// For the voltage window: to the step below, and in demo mode only kept.
    void SetAnalogOutputByHand(int output, float millivolts);
    void ZeroAnalogOutputs();

    /// Returns the zone's maximum when the board has applied that instead; it is then the set point kept.
    std::optional<int> SetTemperature(int zone, float celsius);
    /// Every zone to its preset, which is also its stop temperature.
    void PresetHeatZones();

    /// The method's temperature lines then go to the cooler, not to a zone.
    bool HasSolventCooler() const;
    void SetCoolerTemperature(float celsius);

private:
    BoardLibrary& board;
    CommandRing& ring;
    const BoardVersions& versions;
    Configuration& config;
    const Settings& settings;
};

} // namespace dv::devices
