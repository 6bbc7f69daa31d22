#pragma once

#include "formats/ChannelSet.h"
#include "formats/Date.h"
#include "formats/PrintoutSettings.h"
#include "formats/Result.h"

#include <span>
#include <vector>

/// The records of a method, as control files and result files hold them. Their arrays have an unused entry 0 and
/// keep whatever lies beyond their count, so go through the functions that give the entries in use.
namespace dv::formats {

inline constexpr int MaxLines = 2000;
inline constexpr int MaxPeakWindows = 50;
inline constexpr int MaxEvents = 20;
inline constexpr int MaxQuantificationLines = 10;

/// Positions are minutes in time programming and ml in both other modes.
enum class ProgrammingMode : std::int16_t { Time, Volume, ColumnVolumes };
/// `Unset` counts as minutes.
enum class TimeUnit : std::int16_t { Unset, Minutes, Hours };
enum class VolumeUnit : std::int16_t { Microlitres, Millilitres, Litres };
enum class HalfLifeUnit : std::int16_t { Seconds, Minutes, Hours, Years };

enum class TimeTableFunction : std::int16_t {
    None,
    CompositionMajorPump,
    CompositionMinorPump,
    FlowrateMajorPump,
    FlowrateMinorPump,
    StartChromatogram,
    StopChromatogram,
    AcousticSignal,
    AnalogOutput,
    RestartTimeControlFile,
    DigitalOutput,
    WaitForInputSignal,
    LoadNewFile,
    Dispenser,
    Temperature,
    StopAll,
    VirtualSwitch,
    DisplayInformation,
    ValvePosition,
    UvWavelength,
    /// Has no name and no parameters.
    UvWavelength2,
    UvRange,
    UvAutozero,
    LogData,
    Collector,
    Threshold
};

/// Codes 1 to `FunctionCount` are functions; `None` and anything beyond are not.
inline constexpr int FunctionCount = static_cast<int>(TimeTableFunction::Threshold);

constexpr bool IsFunction(TimeTableFunction function)
{
    const int code = static_cast<int>(function);
    return code >= 1 && code <= FunctionCount;
}

enum class PeakSituation : std::int16_t { WindowStart, PeakStart, Valley, Shoulder, PeakEnd, WindowEnd };

/// Entries 1 to `count` of a stored array; none when the count does not fit the array.
auto EntriesInUse(auto& entries, int count)
{
    const bool fits = count >= 0 && count < std::ssize(entries);
    return std::span(entries).subspan(1, fits ? static_cast<std::size_t>(count) : 0);
}

/// What the name of a run's result file is made of. 76 bytes.
struct ResultFileNaming {
    std::int16_t PartCount = 0;
    /// Name-part codes 1 to 8, in the order in which they stand in the name.
    std::array<std::int16_t, 11> Parts{};
    Flag AutoIncrement;
    FixedText<50> UserDefinedName;

    std::span<const std::int16_t> UsedParts() const { return EntriesInUse(Parts, PartCount); }

    bool operator==(const ResultFileNaming&) const = default;
    static void Fields(auto& self, auto& io)
    {
        io(self.PartCount, self.Parts, self.AutoIncrement, self.UserDefinedName);
    }
};

/// 1622 bytes in a file, where the numbers of lines, peak windows and checklist items stand among its fields.
/// In memory those are the sizes of the method's lists.
struct TimeTableHeader {
    FixedText<20> Author;
    Date LastModification;
    FixedText<50> Comment;
    /// Entries 1 to 4 are solvents A to D.
    std::array<FixedText<50>, 5> SolventInfo{};
    FixedText<50> ColumnInfo;
    FixedText<50> SampleInfo;
    formats::ProgrammingMode ProgrammingMode{};
    formats::TimeUnit TimeUnit{};
    formats::VolumeUnit VolumeUnit{};
    /// The unit in which `ColumnVolume` is shown; it is always stored in ml.
    formats::VolumeUnit ColumnVolumeUnit{};
    float ColumnVolume = 0;
    /// What every "Acoustic Signal" line plays.
    FixedText<256> SoundFilePath;
    FixedText<256> SoundFileTitle;
    /// What every "Load new File" line loads.
    FixedText<256> NextFilePath;
    FixedText<256> NextFileTitle;
    formats::ResultFileNaming ResultFileNaming;
    Flag StartPumpsOnLoad;
    Flag HoldStopsFlow;
    Flag DisablePeaksampling;
    Flag DisableThresholds;
    /// Only shown and stored; `ReportOption::AutomaticReportPrinting` decides whether a report is printed.
    Flag AutomaticPrint;
    std::array<char, 64> DadParameters{};
    Flag Validated;

    bool operator==(const TimeTableHeader&) const = default;
};

struct ThresholdEvent {
    std::int16_t Device = 0;
    std::int16_t Operation = 0;
    float Parameter = 0;

    bool operator==(const ThresholdEvent&) const = default;
};

/// 426 bytes.
struct ThresholdEventList {
    std::int16_t Count = 0;
    std::array<std::int16_t, MaxEvents + 1> Device{};
    std::array<std::int16_t, MaxEvents + 1> Operation{};
    std::array<float, MaxEvents + 1> Parameter{};
    /// What every " Load New File" event of this list loads.
    FixedText<256> FileName;

    std::vector<ThresholdEvent> Events() const;
    /// Takes the first `MaxEvents` of them.
    void SetEvents(const std::vector<ThresholdEvent>& events);

    bool operator==(const ThresholdEventList&) const = default;
    static void Fields(auto& self, auto& io)
    {
        io(self.Count, self.Device, self.Operation, self.Parameter, self.FileName);
    }
};

/// 1202 bytes. method/LineParameters.h gives `Parameter` and `Text` their names, function by function.
struct TimeTableLine {
    float Position = 0;
    TimeTableFunction Function = TimeTableFunction::None;
    std::array<float, 11> Parameter{};
    std::array<FixedText<50>, 6> Text{};
    ThresholdEventList OverEvents;
    ThresholdEventList UnderEvents;

    bool operator==(const TimeTableLine&) const = default;
    static void Fields(auto& self, auto& io)
    {
        io(self.Position, self.Function, self.Parameter, self.Text, self.OverEvents, self.UnderEvents);
    }
};

struct SamplingEvent {
    std::int16_t Device = 0;
    std::int16_t Operation = 0;

    bool operator==(const SamplingEvent&) const = default;
};

/// 86 bytes.
struct SamplingEventList {
    std::int16_t Count = 0;
    std::array<std::int16_t, MaxEvents + 1> Device{};
    std::array<std::int16_t, MaxEvents + 1> Operation{};

    std::vector<SamplingEvent> Events() const;
    /// Takes the first `MaxEvents` of them.
    void SetEvents(const std::vector<SamplingEvent>& events);

    bool operator==(const SamplingEventList&) const = default;
    static void Fields(auto& self, auto& io) { io(self.Count, self.Device, self.Operation); }
};

/// A stretch of the run in which peaks are detected and collected. 678 bytes.
struct PeakWindow {
    FixedText<50> Name;
    float StartPosition = 0;
    float EndPosition = 0;
    /// The channel, counted from 0.
    std::int16_t DataSource = 0;
    std::int16_t MaxFractions = 0;
    /// Set: what exceeds `MaxFractions` goes to waste; clear: into the current fraction.
    Flag ExcessiveFractions;
    Flag EndSamplingAtWindowEnd;
    /// In slices.
    std::int16_t FilterFactor = 0;
    /// In µV/s.
    float SlopeSensitivity = 0;
    /// In mV.
    float MaxBaseline = 0;
    /// One list for each `PeakSituation`, and a seventh that is only stored.
    std::array<SamplingEventList, 7> Events{};

    int Channel() const { return DataSource + 1; }
    SamplingEventList& EventsAt(PeakSituation situation) { return Events[static_cast<std::size_t>(situation)]; }
    const SamplingEventList& EventsAt(PeakSituation situation) const
    {
        return Events[static_cast<std::size_t>(situation)];
    }

    bool operator==(const PeakWindow&) const = default;
    static void Fields(auto& self, auto& io)
    {
        io(self.Name, self.StartPosition, self.EndPosition, self.DataSource, self.MaxFractions, self.ExcessiveFractions,
           self.EndSamplingAtWindowEnd, self.FilterFactor, self.SlopeSensitivity, self.MaxBaseline, self.Events);
    }
};

/// A file may hold other values; all but `CheckBox` mean user input.
enum class ChecklistItemType : std::int16_t { CheckBox, UserInput };

/// 258 bytes.
struct ChecklistItem {
    ChecklistItemType ItemType = ChecklistItemType::CheckBox;
    FixedText<256> Requirement;

    bool IsCheckBox() const { return ItemType == ChecklistItemType::CheckBox; }

    bool operator==(const ChecklistItem&) const = default;
    static void Fields(auto& self, auto& io) { io(self.ItemType, self.Requirement); }
};

/// 37 bytes.
struct QuantificationLine {
    /// Minutes from the start of the chromatogram.
    float RetentionTime = 0;
    FixedText<21> PeakName;
    /// Half the width of the retention window, in percent of `RetentionTime`.
    float WindowPercent = 0;
    float Amount = 0;
    /// Amount per area unit.
    float Response = 0;

    /// Whether an apex, in minutes from the start of the chromatogram, is above the window's lower bound and not
    /// above its upper one.
    bool Matches(float apexTime) const;

    bool operator==(const QuantificationLine&) const = default;
    static void Fields(auto& self, auto& io)
    {
        io(self.RetentionTime, self.PeakName, self.WindowPercent, self.Amount, self.Response);
    }
};

/// Decay correction, yield and calibration. 479 bytes. A channel number of 0 means none.
struct QuantificationTable {
    std::int16_t LineCount = 0;
    float HalfLife = 0;
    formats::HalfLifeUnit HalfLifeUnit{};
    /// Minutes from a channel's first sample; the mean signal in between is the background.
    float ReferenceAreaStart = 0;
    float ReferenceAreaEnd = 0;
    std::array<QuantificationLine, MaxQuantificationLines + 1> Lines{};
    /// Not a plain set of bits: use `DecayChannels` and `SetDecayChannels`.
    std::int16_t ChannelMask = 0;
    std::int16_t CalibrationChannel = 0;
    std::int16_t StartChannel = 0;
    std::int16_t ProductChannel = 0;
    std::array<char, 48> Reserved{};

    std::span<QuantificationLine> UsedLines() { return EntriesInUse(Lines, LineCount); }
    std::span<const QuantificationLine> UsedLines() const { return EntriesInUse(Lines, LineCount); }
    /// The channels that are corrected for decay.
    ChannelSet DecayChannels() const { return ChannelSet::FromDecayMask(ChannelMask); }
    void SetDecayChannels(ChannelSet channels) { ChannelMask = channels.DecayMask(); }

    bool operator==(const QuantificationTable&) const = default;
    static void Fields(auto& self, auto& io)
    {
        io(self.LineCount, self.HalfLife, self.HalfLifeUnit, self.ReferenceAreaStart, self.ReferenceAreaEnd, self.Lines,
           self.ChannelMask, self.CalibrationChannel, self.StartChannel, self.ProductChannel, self.Reserved);
    }
};

/// No run reaches a position beyond this, in minutes or ml either way.
inline constexpr float MaxPosition = 1e6f;

/// A whole method. Its lists count from 0; the line numbers that the user sees count from 1.
struct Method {
    TimeTableHeader Header;
    /// In ascending order of position.
    std::vector<TimeTableLine> Lines;
    std::vector<PeakWindow> PeakWindows;
    std::vector<ChecklistItem> Checklist;
    QuantificationTable Quantification;
    PrintoutSettings Printout;

    bool operator==(const Method&) const = default;
};

/// Fails for a line, threshold end or peak window whose position is not a number, or beyond `MaxPosition` either way:
/// a run would never get to it and the lines after it.
Status CheckPositions(const Method& method);

} // namespace dv::formats
