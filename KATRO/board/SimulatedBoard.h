#pragma once

#include "KATRO/board/Board.h"
#include "KATRO/board/Settings.h"
#include "KATRO/peaks/Trace.h"

#include <bitset>
#include <map>

namespace dv::katro {

/// A board in memory, for training and tests. Its time passes with each `Measure`.
class SimulatedBoard final : public Board {
public:
    /// A relative `Signal` path starts at `folder`.
    SimulatedBoard(const Settings& settings, const formats::Path& folder);

    std::optional<FirmwareVersion> Firmware() const override { return FirmwareVersion{3, 3}; }
    int CalibrationStep() const override;
    std::optional<PhysicalValues> Measure() override;
    void BeginRecording(int physicalChannel, int ticksGone) override;

    std::uint16_t ReadInputs() override { return Inputs; }
    void WriteOutputs(std::uint16_t bits) override { Outputs.DigitalOutputs = static_cast<std::int16_t>(bits); }
    void WriteAnalogOutput(int output, int value) override;
    void WriteHeater(int zone, int perMille, bool cooling) override;
    bool WriteValveModule(int i2cAddress, std::uint8_t outputs) override;
    bool WriteDirectValve(int address, bool energised) override;
    bool ReadValveModuleInput(int i2cAddress) override { return ModuleInputs[i2cAddress]; }

    void ZeroDetector() override { detectorZero = Signal(settings.DetectorChannel); }
    void SetWavelength(int nanometres) override { Outputs.Wavelength = static_cast<std::int16_t>(nanometres); }
    void SetRange(int range) override { Outputs.Range = static_cast<std::int16_t>(range); }
    std::optional<LampStatistics> ReadLamp() override;
    void ResetLamp() override;

    void SendSerial(std::string_view bytes) override;
    std::string ReceiveSerial(std::size_t most) override;

    // The far side of the board's connectors.
    SimulatedOutputs Outputs{};
    std::uint16_t Inputs = 0;
    std::bitset<I2CAddresses> ModuleInputs;
    /// What the physical channels measure while they replay nothing. The heaters move their sensors' values.
    PhysicalValues Levels{};
    int LampEnergyPercent = 100;
    std::string SerialIncoming;
    std::string SerialSent;

private:
    struct Replay {
        StoredTrace Source;
        /// Nothing until the channel's first recording.
        std::optional<std::int64_t> StartTick;
    };

    void LoadReplays(const formats::Path& file);
    void WarmAndCool();
    float Signal(int physicalChannel) const;

    const Settings& settings;
    std::map<int, Replay> replays;
    std::int64_t ticks = 0;
    std::int64_t lampResetTick = 0;
    int ignitions = 1;
    float detectorZero = 0;
};

} // namespace dv::katro
