#pragma once

#include "common/InstrumentRecords.h"
#include "common/LoadedBoardLibrary.h"
#include "support/ScratchFolder.h"

#include <QStringList>

#include <chrono>
#include <deque>
#include <functional>
#include <map>

namespace dv::test {

/// A board without threads: the test sets what it measures, lets its time pass and reads what it was told.
/// Peak detection, integration, slices and validation are the real library's, from a copy of its own.
///
///     board.Signal[1] = [](double seconds) { return 100 * seconds; };
///     board.Advance(500ms);   // one point of every channel waits now
class FakeBoard : private ScratchFolder, public LoadedBoardLibrary {
public:
    FakeBoard();
    /// The copy of the library goes into `programFolder`, where it finds the settings file and keeps its snapshot.
    explicit FakeBoard(const QString& programFolder);

    // ---- What the test sets

    QString Version = "KATRO USB V2.2.6.0  Firmware V3.3";
    int Calibration = 0;
    /// At first all 17 channels are analogue.
    BoardChannelKinds Kinds{};
    /// By logical channel: the raw value at so many seconds of board time. A channel without a signal measures 0.
    std::map<int, std::function<double(double seconds)>> Signal;
    BoardPhysicalValues PhysicalValues{};
    float BoardTemperature = 35;
    std::uint16_t Inputs = 0;
    /// By zone.
    std::map<int, bool> HeaterReady;
    std::map<int, int> HeaterPower;
    int MaxTemperature = 200;
    std::optional<UvLampStatistics> UvLamp;
    std::optional<LedStatistics> Led;
    /// Waits for GetRS.
    QByteArray SerialIncoming;
    /// Hears every SendRS, and may answer through SerialIncoming.
    std::function<void(const QByteArray&)> OnSerialSent;
    /// Hears every command of `Calls` as it is made.
    std::function<void(const QString& call)> OnCall;

    /// Lets board time pass. Between InitData and EndData every started channel gets a point at each interval's end.
    void Advance(std::chrono::milliseconds time);
    /// Gives every started channel one point at once: {{1, 12.5f}, {3, 0.4f}}, and those not named their signal's.
    void Feed(const std::map<int, float>& values);

    // ---- What the test reads

    /// Every command in order, as "SetValve(3, 2)" or "EndData()"; no queries and no DoPeak.
    QStringList Calls;
    int CalibrationChecks = 0;
    int IntervalMs = 500;
    std::uint16_t Outputs = 0;
    /// The last position by valve, DAC value by output and set point by zone. Resetting all valves sets each to 1.
    std::map<int, int> Valves;
    std::map<int, int> DacValues;
    std::map<int, float> SetPoints;
    std::vector<BoardDefinition> Modules;
    int Wavelength = 0;
    int Range = 0;
    QByteArray SerialSent;

    double Seconds() const { return std::chrono::duration<double>(now).count(); }

    // ---- BoardLibrary

    QString get_version() override { return Version; }
    int checkcalibration() override
    {
        ++CalibrationChecks;
        return Calibration;
    }
    ValidationResult Validation(bool on) override;
    void FreeChannels(const BoardChannelKinds&) override { Log("FreeChannels"); }
    void EndData() override;

    BoardChannelKinds InitData() override;
    void InitChannel(int intervalMs, int channel) override;
    void ClearChannel(int channel) override;
    void StartData(int channel) override;
    void StopData(int channel) override;
    std::optional<BoardPoints> GetAllPoints() override;
    BoardPhysicalValues GetAllPhysPoints() override { return PhysicalValues; }
    float get_boardtemp() override { return BoardTemperature; }

    void DefineBoardex(std::span<const BoardDefinition> modules) override;
    void SetValve(int valve, int position) override;
    void SetEventBit(int output, bool on) override;
    BoardBits ReadBox() override { return {Inputs, Outputs}; }
    void set_dac_value(int value, int output) override;
    int set_temp(float celsius, int zone) override;
    bool heater_ready(int zone) override { return HeaterReady[zone]; }
    int get_power(int zone) override { return HeaterPower[zone]; }

    void auto_zero() override { Log("auto_zero"); }
    void UVDetSetWave(int nanometres) override;
    void UVDetSetRange(int range) override;
    std::optional<UvLampStatistics> GetUVDetGLPParameter() override { return UvLamp; }
    std::optional<LedStatistics> GetLEDDetGLPParameter() override { return Led; }
    void ResetUVDetGLPParameter() override;
    void SendRS(const QByteArray& bytes) override;
    QByteArray GetRS() override { return std::exchange(SerialIncoming, {}); }

    void InitPeak(int intervalMs) override;
    bool SetParam(float slope, int filterFactor, int maxBaseline) override;
    void ForcePeakEnd() override;
    void EndPeak() override;

private:
    struct Ring {
        bool Started = false;
        std::deque<float> Points;
    };

    void Log(const char* function, std::initializer_list<double> arguments = {});
    void SetStarted(int channel, bool started);

    std::map<int, Ring> rings;
    bool sampling = false;
    std::chrono::milliseconds now{};
    std::chrono::milliseconds lastPoint{};
};

} // namespace dv::test
