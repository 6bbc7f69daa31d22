#pragma once

#include "formats/FileVersion.h"
#include "formats/Files.h"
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
    /// In place of `Samples`, from `SampleReading::Refer`: their bytes where they lie in what was decoded, valid as
    /// long as that is. The encoder takes them while `Samples` is empty.
    std::string_view StoredSamples;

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

/// How many peaks a full table of a board channel (1 to 17) left out. The result file has no place of its own for them:
/// they are kept in the file header's `Reserved` text, which no reader interprets and every rewriter carries. There the
/// words "Peaks left out" are followed by a 16-bit count for each channel 1 to 17. A header without the words has none.
int PeaksLeftOut(const ResultFileHeader& header, int channel);
/// The words are written only while some channel has a count, so that the header of a file without any stays as it
/// was. A count beyond the 16-bit range is kept as its largest value.
void SetPeaksLeftOut(ResultFileHeader& header, int channel, int count);

/// `Skip` leaves every segment's `Samples` empty, for a reader that takes them from `FindChannels`. `Refer` leaves them
/// empty too, but points each segment's `StoredSamples` at them.
enum class SampleReading { Copy, Skip, Refer };

/// Fails for a count out of range, a channel outside 1 to 18, samples without a slice width, and for a section or
/// list that reaches beyond the end. Parts of the trailer that are missing read as zero.
Result<ResultFile> DecodeResultFile(std::string_view bytes, SampleReading samples = SampleReading::Copy);

/// A file's bytes as the encoder lays them out: its own, and between them each segment's samples where they lie, so
/// that a long run is written without another copy of them. Valid as long as the file that was encoded is.
class ResultFileBytes {
public:
    /// In file order.
    std::vector<std::string_view> Pieces() const;
    std::size_t Size() const { return own.size() + inserted; }
    std::string Joined() const;

private:
    friend Result<ResultFileBytes> LayOutResultFile(const ResultFile& file);

    std::string own;
    /// Where each piece of samples goes into `own`.
    std::vector<std::pair<std::size_t, std::string_view>> samples;
    std::size_t inserted = 0;
};

/// In the layout of `file.Version`. Fails for whatever could not be read back, and for a segment whose samples are not
/// as many as its header says.
Result<ResultFileBytes> LayOutResultFile(const ResultFile& file);
/// The same, joined.
Result<std::string> EncodeResultFile(const ResultFile& file);

/// The most bytes that a result file can have: the writer keeps its sections within 32-bit offsets, and the trailer
/// follows them.
std::uintmax_t LargestResultFile();

/// The bytes of a result file for `DecodeResultFile`: its directory is read first, and a file that does not begin
/// like one, or whose sections reach beyond its end, is refused unread as the decoder would refuse it. Nothing behind
/// the trailer is read.
Result<std::string> ReadResultFileBytes(const Path& path);

/// All of a result file but its samples, for `DecodeResultFile(file.Bytes(), SampleReading::Refer)` and for writing
/// them on into another file by `ReplaceFile`. Refused unread as by `ReadResultFileBytes`.
Result<PartlyReadFile> ReadAllButSamples(const Path& path);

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
