#pragma once

#include "formats/Bytes.h"
#include "formats/Date.h"

#include <vector>

/// The records of a result file, other than those of its method.
namespace dv::formats {

inline constexpr int MaxSegments = 18;
inline constexpr int MaxLimiterTimes = 500;
inline constexpr int MaxEventMarks = 500;
inline constexpr int MaxFractionRecords = 500;
inline constexpr int MaxProtocolLines = 1050;

/// 236 bytes.
struct ResultFileHeader {
    /// Of the program that recorded the run. The layout goes by the file's own stamp.
    float Version = 0;
    FixedText<50> Reserved;
    FixedText<50> SystemName;
    /// Written with one zero byte behind the name.
    FixedText<64> UserName;
    Date StartTime;
    FixedText<20> OperatingSystem;
    Date ReservedDate;
    FixedText<30> SampleName;
    /// Set when the last integration used the reintegration windows.
    Flag Reintegrated;

    bool operator==(const ResultFileHeader&) const = default;
    static void Fields(auto& self, auto& io)
    {
        io(self.Version, self.Reserved, self.SystemName, self.UserName, self.StartTime, self.OperatingSystem,
           self.ReservedDate, self.SampleName, self.Reintegrated);
    }
};

/// 110 bytes. Samples and both extremes are raw: the physical value is raw x `Factor` + `Offset`.
struct ResultChannelHeader {
    /// 1 to 18.
    std::int16_t Channel = 0;
    FixedText<50> Name;
    std::int32_t Points = 0;
    /// Milliseconds between two samples.
    std::int16_t SliceWidth = 0;
    /// Readers multiply every sample by it.
    double ScaleFactor = 1;
    FixedText<20> Unit;
    float Offset = 0;
    float Factor = 0;
    /// The minute of the run at which the recording began.
    float StartTime = 0;
    /// In minutes.
    float Length = 0;
    float MinValue = 0;
    float MaxValue = 0;

    bool operator==(const ResultChannelHeader&) const = default;
    static void Fields(auto& self, auto& io)
    {
        io(self.Channel, self.Name, self.Points, self.SliceWidth, self.ScaleFactor, self.Unit, self.Offset, self.Factor,
           self.StartTime, self.Length, self.MinValue, self.MaxValue);
    }
};

/// One integrated peak: 28 bytes, in a file and in the board library's calls alike. Times are minutes from the start
/// of the channel's recording, and the height is raw.
struct PeakResultEntry {
    float ApexTime = 0;
    float StartTime = 0;
    float EndTime = 0;
    float Area = 0;
    float Height = 0;
    float Amount = 0;
    /// The kinds of the detector's events that began and ended the peak; 0 from a file too old to have them.
    std::int16_t StartKind = 0;
    std::int16_t EndKind = 0;

    bool operator==(const PeakResultEntry&) const = default;
};

/// One event of the peak detector: 20 bytes, in a file and in the board library's calls alike.
struct PeakEventEntry {
    std::int32_t PointIndex = 0;
    float Value = 0;
    float SecondValue = 0;
    float BaselineValue = 0;
    std::int32_t Kind = 0;

    bool operator==(const PeakEventEntry&) const = default;
    static void Fields(auto& self, auto& io)
    {
        io(self.PointIndex, self.Value, self.SecondValue, self.BaselineValue, self.Kind);
    }
};

/// 130 bytes.
struct EventMark {
    FixedText<50> Label;
    /// The run's position.
    float Time = 0;
    /// Entry n is the value of channel n at the mark.
    std::array<float, 19> Value{};

    bool operator==(const EventMark&) const = default;
    static void Fields(auto& self, auto& io) { io(self.Label, self.Time, self.Value); }
};

/// 114 bytes. The times are positions of the run, the labels say what switched.
struct FractionRecord {
    std::int16_t Number = 0;
    float StartTime = 0;
    float EndTime = 0;
    FixedText<50> StartLabel;
    FixedText<50> EndLabel;
    /// In ml.
    float Volume = 0;

    bool operator==(const FractionRecord&) const = default;
    static void Fields(auto& self, auto& io)
    {
        io(self.Number, self.StartTime, self.EndTime, self.StartLabel, self.EndLabel, self.Volume);
    }
};

/// 108 bytes.
struct ProtocolLine {
    Date Time;
    FixedText<100> Text;

    bool operator==(const ProtocolLine&) const = default;
    static void Fields(auto& self, auto& io) { io(self.Time, self.Text); }
};

/// Section 6, which this program never fills and only carries along. 418 bytes when empty.
struct ExtraSection {
    using Item = std::array<char, 312>;

    FixedText<256> Title;
    /// The section's header up to its two counts.
    std::array<char, 158> Header{};
    std::vector<Item> Items;
    std::vector<FixedText<30>> Names;

    bool operator==(const ExtraSection&) const = default;
};

} // namespace dv::formats
