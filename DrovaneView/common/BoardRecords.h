#pragma once

#include "formats/ResultRecords.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

/// What the program and the board library hand each other. Arrays are indexed by channel number; element 0 is unused.
namespace dv {

enum class ChannelKind : std::int16_t { Absent = 0, Analogue = 5, BoardTemperature = 6, Counter = 9 };

/// By logical channel 1 to 17.
using BoardChannelKinds = std::array<ChannelKind, 18>;

/// By physical channel: 1 to 6 the counters, 7 to 26 the analogue inputs, 27 the board temperature.
using BoardPhysicalValues = std::array<float, 28>;

/// One raw point of every logical channel 1 to 17; an absent channel has 0.
struct BoardPoints {
    std::array<float, 18> Values{};
    /// How many more of these can be fetched at once.
    int Waiting = 0;
};

/// Bit n - 1 is input or output n.
struct BoardBits {
    std::uint16_t Inputs = 0;
    std::uint16_t Outputs = 0;
};

struct UvLampStatistics {
    int LampSeconds = 0;
    int Ignitions = 0;
    int EnergyPercent = 0;
};

struct LedStatistics {
    int WorkingMinutes = 0;
    int PowerCycles = 0;
    int ModuleWorkingMinutes = 0;
};

enum class ValidationResult { Done = 0, DoneWithDefaults = 1, Failed = 2 };

/// What online detection found at one point. Several can be set; handle them in the order start, valley, shoulder, end.
struct PeakFlags {
    static constexpr std::uint8_t InPeak = 0x01;
    static constexpr std::uint8_t Start = 0x02;
    static constexpr std::uint8_t DownSlope = 0x04;
    static constexpr std::uint8_t Valley = 0x08;
    static constexpr std::uint8_t Shoulder = 0x10;
    static constexpr std::uint8_t End = 0x20;

    std::uint8_t Bits = 0;

    bool Has(std::uint8_t bit) const { return (Bits & bit) != 0; }
};

/// Where and how stored samples are integrated.
struct PeakDetectionWindow {
    /// Minutes of run time.
    float Start = 0;
    float End = 0;
    /// The slope that counts as a peak, in µV/s of the raw signal.
    float SlopeSensitivity = 500;
    /// A flat stretch above this raw level, in mV, is a peak's top and not baseline.
    float MaxBaseline = 250;
    /// The smoothing width in points.
    int FilterFactor = 5;
};

/// The rows of a channel's peak and event tables. Where a trace's peaks need more, the smallest are left out.
inline constexpr int PeakTableRoom = 299, EventTableRoom = 600;
/// The most events that leaving one peak out frees: a peak riding on another's tail takes four.
inline constexpr int EventsOfOnePeak = 4;

/// Whether tables may have left peaks out: no other peak would have fitted.
constexpr bool TablesAreFull(std::size_t peaks, std::size_t events)
{
    return std::cmp_greater_equal(peaks, PeakTableRoom) || std::cmp_greater(events, EventTableRoom - EventsOfOnePeak);
}

enum class PeakStatus { Done = 0, NoSuchChannel = 1, NoMemory = 2, UnreadableFile = 5 };

/// The tables of one channel as a result file stores them; empty unless the status is Done.
struct IntegratedPeaks {
    PeakStatus Status = PeakStatus::Done;
    /// At most `PeakTableRoom`, by apex. Times are minutes from the channel's start, `Amount` is 0.
    std::vector<formats::PeakResultEntry> Peaks;
    /// By point: for each baseline its start (1), its drops (5) and its end (3).
    std::vector<formats::PeakEventEntry> Events;
    /// How many peaks, those of the least areas, a full table left out.
    int LeftOut = 0;
};

/// One stretch of a manual baseline. Points count from 0 at the channel's start; values are raw samples.
struct ManualPeakRecord {
    /// 1 at the baseline's start, 5 behind a drop.
    std::int16_t StartKind = 0;
    /// 3 at the baseline's end, 5 at a drop.
    std::int16_t EndKind = 0;
    int StartPoint = 0;
    float StartValue = 0;
    int EndPoint = 0;
    float EndValue = 0;
    float Height = 0;
    /// Minutes from the channel's start.
    float ManualApexTime = 0;
    /// Raw x seconds.
    float Area = 0;
};

enum class SliceStatus { Done = 0, PathTooLong = 1, NoMemory = 2, UnreadableFile = 5, UnwritableFile = 6 };

} // namespace dv
