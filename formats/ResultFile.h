#pragma once

#include "formats/FileVersion.h"
#include "formats/MethodRecords.h"
#include "formats/ResultRecords.h"

#include <cstring>

namespace dv::formats {

/// One recording of one channel, with its integration results.
struct ResultSegment {
    ResultChannelHeader Header;
    /// As many as `Header.Points`.
    std::vector<float> Samples;
    /// Set when the results come from the reintegration windows or from manual integration.
    Flag Flags;
    std::vector<PeakResultEntry> Peaks;
    std::vector<PeakEventEntry> Events;
    /// The run's positions at which the fraction limiter switched during this recording.
    std::vector<float> LimiterTimes;

    /// Also sets the header's `Points` and, from its `SliceWidth`, its `Length`.
    void SetSamples(std::vector<float> samples);

    bool operator==(const ResultSegment&) const = default;
};

/// Everything a ".rfp" holds. What a file's version lacks is empty or zero here, and is not written for that version.
struct ResultFile {
    FileVersion Version;
    ResultFileHeader Header;
    /// In the order in which the channels stopped.
    std::vector<ResultSegment> Segments;
    std::vector<EventMark> EventMarks;
    FixedText<256> MethodFileTitle;
    /// As stored, with the normal set of peak windows and the trailer's quantification and printout. The lines of an
    /// old file have their old meaning: whoever interprets lines takes `CurrentMethod`.
    formats::Method Method;
    std::vector<PeakWindow> ReintegrationWindows;
    ExtraSection Extra;
    std::vector<FractionRecord> Fractions;
    std::vector<ProtocolLine> Protocol;
    FixedText<1024> SampleInformation;
    /// When the chromatograms of the quantification's start channel and product channel began.
    Date StartActivityTime;
    Date ProductActivityTime;

    /// The later one if the channel was recorded twice; null if it was not recorded.
    const ResultSegment* FindSegment(int channel) const;
    ResultSegment* FindSegment(int channel);

    /// The method as this version understands it; `printOptions` stand in for a printout record that the file lacks.
    formats::Method CurrentMethod(const PrintoutSettings& printOptions) const;
    /// Makes this a file of the current version, with `CurrentMethod` as its method.
    void Upgrade(const PrintoutSettings& printOptions);

    bool operator==(const ResultFile&) const = default;
};

/// `Skip` leaves every segment's `Samples` empty, for a reader that takes them from `FindChannels`.
enum class SampleReading { Copy, Skip };

/// Fails for a count out of range, a channel outside 1 to 18, samples without a slice width, and for a section or
/// list that reaches beyond the end. Parts of the trailer that are missing read as zero.
Result<ResultFile> DecodeResultFile(std::string_view bytes, SampleReading samples = SampleReading::Copy);

/// In the layout of `file.Version`. Fails for whatever could not be read back, and for a segment whose `Samples` are
/// not as many as its header says.
Result<std::string> EncodeResultFile(const ResultFile& file);

/// A segment where it lies in a file's bytes, valid as long as they are.
struct StoredChannel {
    ResultChannelHeader Header;
    /// `Header.Points` floats, not aligned.
    std::string_view SampleBytes;

    /// `index` is below `Header.Points`.
    float Sample(std::size_t index) const
    {
        float sample;
        std::memcpy(&sample, SampleBytes.data() + index * sizeof sample, sizeof sample);
        return sample;
    }
    std::vector<float> Samples() const;
};

/// The segments in file order, with the checks of `DecodeResultFile` on the directory and on them. It touches only the
/// directory and their headers.
Result<std::vector<StoredChannel>> FindChannels(std::string_view bytes);

} // namespace dv::formats
