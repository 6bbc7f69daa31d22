#pragma once

#include "KATRO/board/Limits.h"
#include "KATRO/peaks/DetectionSettings.h"
#include "formats/Bytes.h"
#include "formats/IniFile.h"

namespace dv::katro {

enum class DetectorType : std::int32_t { External = 0, Uv = 1, Led = 2 };

struct HeaterSettings {
    /// The physical channel that measures the zone; 0 when there is no such zone.
    std::int32_t Sensor = 0;
    float MaxTemperature = 200;
    /// How near the set point, in °C, the zone counts as ready.
    float Precision = 2;
    /// How far below the set point, in °C, full power begins.
    float ProportionalBand = 10;
    float IntegralSeconds = 40;

    static void Fields(auto& self, auto& io)
    {
        io(self.Sensor, self.MaxTemperature, self.Precision, self.ProportionalBand, self.IntegralSeconds);
    }
};

/// Everything that the library takes from the settings file. Every channel number in it is valid or 0.
struct Settings {
    bool Simulated = false;
    /// The simulated board has no thread and waits for SimAdvance.
    bool Stepped = false;
    /// The result file that the simulated board replays.
    formats::FixedText<1024> Signal;
    /// By logical channel.
    Numbered<std::int32_t, KatroLogicalChannels> PhysicalChannels{};
    Numbered<HeaterSettings, HeaterZones> Heaters;
    DetectorType Detector = DetectorType::Uv;
    /// The physical channel of the detector's signal.
    std::int32_t DetectorChannel = 13;
    DetectionSettings IntegrationPresets;

    static Settings From(const formats::IniFile& ini);
    /// From the snapshot while the folder holds a sound one, otherwise from the settings file.
    static Settings Load(const formats::Path& folder);

    static void Fields(auto& self, auto& io)
    {
        io(self.Simulated, self.Stepped, self.Signal, self.PhysicalChannels, self.Heaters, self.Detector,
           self.DetectorChannel, self.IntegrationPresets);
    }
};

enum class ValidationResult { Done = 0, DoneWithDefaults = 1, Failed = 2 };

/// Freezes what the settings file says now in the snapshot, and makes the file read-only.
ValidationResult Validate(const formats::Path& folder);
ValidationResult Unvalidate(const formats::Path& folder);

} // namespace dv::katro
