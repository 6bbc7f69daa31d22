#pragma once

#include "KATRO/board/Limits.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dv::katro {

struct FirmwareVersion {
    int Major = 0;
    int Minor = 0;

    auto operator<=>(const FirmwareVersion&) const = default;
};

struct LampStatistics {
    int Seconds = 0;
    int Ignitions = 0;
    int EnergyPercent = 0;
    /// Of the detector as a whole; never reset.
    int ModuleSeconds = 0;
};

inline constexpr int Calibrated = 0;
inline constexpr int CalibrationFailed = -1;

/// The commands of the hardware. Callers check the numbers and take turns; a board does neither.
///
/// This class is also the board that is not there: nothing answers, and what is sent goes nowhere.
class Board {
public:
    virtual ~Board() = default;

    virtual std::optional<FirmwareVersion> Firmware() const { return std::nullopt; }
    /// Calibrated, CalibrationFailed or the step in progress.
    virtual int CalibrationStep() const { return CalibrationFailed; }

    /// Called once a tick: all physical channels, or nothing when the board has not answered.
    virtual std::optional<PhysicalValues> Measure() { return std::nullopt; }
    /// A chromatogram begins on the channel; so many ticks of its first point have passed.
    virtual void BeginRecording(int /*physicalChannel*/, int /*ticksGone*/) {}

    virtual std::uint16_t ReadInputs() { return 0; }
    virtual void WriteOutputs(std::uint16_t /*bits*/) {}
    virtual void WriteAnalogOutput(int /*output*/, int /*value*/) {}
    virtual void WriteHeater(int /*zone*/, int /*perMille*/, bool /*cooling*/) {}

    /// False when the valves were not reached.
    virtual bool WriteValveModule(int /*i2cAddress*/, std::uint8_t /*outputs*/) { return false; }
    virtual bool WriteDirectValve(int /*address*/, bool /*energised*/) { return false; }
    /// A module's eighth pin is an input.
    virtual bool ReadValveModuleInput(int /*i2cAddress*/) { return false; }

    virtual void ZeroDetector() {}
    virtual void SetWavelength(int /*nanometres*/) {}
    virtual void SetRange(int /*range*/) {}
    virtual std::optional<LampStatistics> ReadLamp() { return std::nullopt; }
    virtual void ResetLamp() {}

    virtual void SendSerial(std::string_view /*bytes*/) {}
    /// Takes what has arrived, at most `most` bytes of it.
    virtual std::string ReceiveSerial(std::size_t /*most*/) { return {}; }
};

} // namespace dv::katro
