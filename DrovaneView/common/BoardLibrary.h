#pragma once

#include "common/BoardRecords.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <span>

namespace dv {

struct BoardDefinition;

/// The acquisition board and the peak engine, under the names that KATRO.DLL exports. No call waits for the board, and
/// a number outside its range does nothing. Without a board there are no points and the device calls are harmless.
/// The library knows nothing of demo mode.
class BoardLibrary {
public:
    /// Logical channels are 1 to 17. Channel 18 is computed by the program and unknown here.
    static constexpr int LogicalChannels = 17;
    static constexpr int PhysicalChannels = 27;
    /// For StartData and StopData.
    static constexpr int AllChannels = 0;
    /// A channel keeps this many waiting points; beyond that the oldest are lost.
    static constexpr int RingPoints = 256;
    /// The count of an analogue output that gives 5000 mV.
    static constexpr int DacFullScale = 4095;
    static constexpr int MinWavelength = 190;
    static constexpr int MaxWavelength = 499;

    virtual ~BoardLibrary() = default;

    // ---- Start-up and shut-down

    /// "KATRO USB V2.2.6.0  Firmware V3.3" or "KATRO USB V2.2.6.0, no FW found". The name in front may be longer, but
    /// holds no "V". Empty when the library is missing.
    virtual QString get_version() = 0;
    /// 0 calibrated, 1 to 24 the step in progress, -1 failed (at once when there is no board).
    virtual int checkcalibration() = 0;
    /// On: freezes the library's settings in "DrovaneView.dat" in the program folder and makes the settings file
    /// read-only (DoneWithDefaults: there is no settings file). Off: undoes both.
    virtual ValidationResult Validation(bool on) = 0;
    /// Releases every channel that is not Absent.
    virtual void FreeChannels(const BoardChannelKinds& kinds) = 0;
    /// Switches the heaters off, stops sampling and ends the board's thread.
    virtual void EndData() = 0;

    // ---- Sampling

    /// The channels that [PhysicalChannels] assigns. The first call starts sampling at 500 ms, with no channel
    /// recording yet, and switches heaters and power outputs off.
    virtual BoardChannelKinds InitData() = 0;
    /// For any channel 1 to 17: sets the interval of ALL channels (whole 100 ms, rounded down, at least one) and drops
    /// the waiting points of ALL channels, with the part of the next point that was measured already.
    virtual void InitChannel(int intervalMs, int channel) = 0;
    /// Drops one channel's waiting points. Fetch all points first, or this channel runs ahead of the others from now
    /// on.
    virtual void ClearChannel(int channel) = 0;
    /// Lets a channel, or all, deliver points; harmless for one that does already. Call it for the one channel whenever
    /// a chromatogram starts: that is where the simulated board begins to replay its signal.
    virtual void StartData(int channel) = 0;
    /// While a present channel is stopped GetAllPoints soon gives nothing, and the other channels' points pile up.
    virtual void StopData(int channel) = 0;
    /// The oldest waiting point of every channel; nothing, and nothing is taken, when a present channel has none.
    virtual std::optional<BoardPoints> GetAllPoints() = 0;
    /// The latest measurement, whether or not a channel records.
    virtual BoardPhysicalValues GetAllPhysPoints() = 0;
    /// In °C.
    virtual float get_boardtemp() = 0;

    // ---- Valves, outputs and heaters

    /// Tells the library which output of which I2C module drives each valve: boards 1 to 16, board 1 first.
    virtual void DefineBoardex(std::span<const BoardDefinition> modules) = 0;
    /// `valve` is the number of a valve that DefineBoardex named, or else the address of a directly driven one.
    /// Positions count from 1, and 0 is the rest position too. Valve 0 with position 0 resets all valves.
    virtual void SetValve(int valve, int position) = 0;
    /// Digital outputs 1 to 6 (power), 7 and 8 (stirrers) and 9 (high voltage).
    virtual void SetEventBit(int output, bool on) = 0;
    virtual BoardBits ReadBox() = 0;
    /// Analogue outputs 1 to 8; the value is limited to 0..DacFullScale.
    virtual void set_dac_value(int value, int output) = 0;
    /// Starts to regulate zone 1 to 8. Returns 0, or the zone's maximum when the set point was limited to it.
    virtual int set_temp(float celsius, int zone) = 0;
    /// True when the zone is configured and within its precision of its set point. (The export says that with 0.)
    virtual bool heater_ready(int zone) = 0;
    /// The heating power of ZONE 1 to 8, from 0 to 1000 per mille. (The export counts from 0.)
    virtual int get_power(int zone) = 0;

    // ---- The board's detector and serial line

    virtual void auto_zero() = 0;
    /// MinWavelength to MaxWavelength, in nm.
    virtual void UVDetSetWave(int nanometres) = 0;
    virtual void UVDetSetRange(int range) = 0;
    /// Nothing unless the board has that kind of detector.
    virtual std::optional<UvLampStatistics> GetUVDetGLPParameter() = 0;
    virtual std::optional<LedStatistics> GetLEDDetGLPParameter() = 0;
    virtual void ResetUVDetGLPParameter() = 0;
    /// The bytes go out as they are, up to a zero byte.
    virtual void SendRS(const QByteArray& bytes) = 0;
    /// All that has arrived since the last call, untrimmed.
    virtual QByteArray GetRS() = 0;

    // ---- Online peak detection: there is one detector. It needs no board.

    /// Starts afresh with the values of [IntegrationPresets]; an open peak is forgotten. The next 10 points give no
    /// flags.
    virtual void InitPeak(int intervalMs) = 0;
    /// Takes effect at the next point and keeps an open peak open. False, and nothing changes, unless the slope is
    /// above 0 µV/s and the filter factor 1 to 255 points. The level is in mV.
    virtual bool SetParam(float slope, int filterFactor, int maxBaseline) = 0;
    /// Takes the next raw point. Every Start is followed by exactly one End. Works without InitPeak, at the interval of
    /// the board.
    virtual PeakFlags DoPeak(float point) = 0;
    /// Ends the open peak without an End flag.
    virtual void ForcePeakEnd() = 0;
    virtual void EndPeak() = 0;

    // ---- Stored results: these read the file themselves and need no board. Times given are minutes of RUN time.

    /// Integrates channel 1 to 17 within the windows; a peak that runs at a limiter time gets a drop there.
    virtual IntegratedPeaks Peak(const QString& path, std::span<const PeakDetectionWindow> windows,
                                 std::span<const float> limiterTimes, int channel) = 0;
    /// Measures channel 1 to 18 above a straight baseline between the samples at `start` and `end` (in either order),
    /// split at the ascending drops: one record more than drops. Empty when the file or the channel cannot be read.
    virtual std::vector<ManualPeakRecord> SetPeak(const QString& path, int channel, float start, float end,
                                                  std::span<const float> drops) = 0;
    /// Writes `baseName` + ".sli" and + ".rpt" for a result file.
    virtual SliceStatus MakeSlices(const QString& path, const QString& baseName) = 0;
};

} // namespace dv
