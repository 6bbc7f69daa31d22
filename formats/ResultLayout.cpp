#include "formats/MethodLayout.h"
#include "formats/ResultFile.h"

namespace dv::formats {
namespace {

constexpr ListLimit SegmentLimit{"channels", MaxSegments};
constexpr ListLimit SampleLimit{"samples", std::numeric_limits<std::int32_t>::max()};
constexpr ListLimit PeakLimit{"peaks"};
constexpr ListLimit PeakEventLimit{"peak events"};
constexpr ListLimit LimiterLimit{"limiter times", MaxLimiterTimes};
constexpr ListLimit MarkLimit{"event marks", MaxEventMarks};
constexpr ListLimit ExtraItemLimit{"extra items", 100};
constexpr ListLimit ExtraNameLimit{"extra names", 500};
constexpr ListLimit FractionLimit{"fractions", MaxFractionRecords};
constexpr ListLimit ProtocolLimit{"protocol lines", MaxProtocolLines};

/// More than the sections other than the samples hold together with every list of the format at its longest.
constexpr std::uintmax_t LargestBesideSamples = std::uintmax_t(64) << 20;
constexpr std::string_view SamplesShort = "The file is damaged: its channels do not fill their section";

enum Section {
    HeaderSection,
    SampleSection,
    PeakSection,
    MarkSection,
    MethodSection,
    CarriedSection,
    FractionSection,
    ProtocolSection,
    SectionCount
};

struct Extent {
    std::int32_t Start = 0;
    std::int32_t Length = 0;

    std::size_t End() const { return static_cast<std::size_t>(Start) + static_cast<std::size_t>(Length); }
    static void Fields(auto& self, auto& io) { io(self.Start, self.Length); }
};

struct Directory {
    FileVersion Version;
    std::int16_t Count = SectionCount;
    std::array<Extent, SectionCount> Sections{};

    static void Fields(auto& self, auto& io) { io(self.Version, self.Count, self.Sections); }
};

/// From the first bytes of a file of `size` bytes. The sections follow the directory and one another, so the
/// directory says how much of the file counts; and but for the samples none can be larger than its lists allow.
Result<Directory> ReadDirectory(std::string_view bytes, std::uintmax_t size)
{
    ListReader in(bytes);
    const auto directory = in.Read<Directory>();
    if (directory.Count != SectionCount)
        in.Fail("Not a result file");
    std::size_t next = EncodedSize<Directory>();
    std::uintmax_t besideSamples = 0;
    for (int index = 0; index < SectionCount; ++index) {
        const Extent& section = directory.Sections[index];
        if (section.Start < 0 || section.Length < 0 || section.End() > size)
            in.Fail(std::string(ListReader::EndOfFile));
        else if (static_cast<std::size_t>(section.Start) != next)
            in.Fail("The file is damaged: its sections do not follow one another");
        next = section.End();
        if (index != SampleSection)
            besideSamples += static_cast<std::uintmax_t>(section.Length);
    }
    if (besideSamples > LargestBesideSamples)
        in.Fail("The file is damaged: its sections hold more than a result file can");
    return in.Outcome(directory);
}

Result<Directory> ReadDirectory(std::string_view bytes)
{
    return ReadDirectory(bytes, bytes.size());
}

ListReader Open(std::string_view bytes, Extent section)
{
    return ListReader(bytes.substr(section.Start, section.Length));
}

void CheckChannelHeader(const ResultChannelHeader& header, auto& io)
{
    if (header.Channel < 1 || header.Channel > ChannelSet::LastChannel)
        io.Fail("Invalid channel number");
    if (header.Points > 0 && header.SliceWidth < 1)
        io.Fail("Invalid slice width");
}

/// `need` gets the offset in the section and the length of each part before it is read, which the samples are not.
using NeedBytes = std::function<void(std::size_t, std::size_t)>;

std::vector<StoredChannel> ReadChannels(ListReader& in, const NeedBytes& need = {})
{
    const std::size_t headerSize = EncodedSize<ResultChannelHeader>();
    if (need)
        need(in.Position(), sizeof(std::int16_t));
    const auto count = in.Read<std::int16_t>();
    std::vector<StoredChannel> channels(in.CheckedCount(count, SegmentLimit, headerSize));
    for (StoredChannel& channel : channels) {
        if (need)
            need(in.Position(), headerSize);
        in(channel.Header);
        CheckChannelHeader(channel.Header, in);
        const std::size_t points = in.CheckedCount(channel.Header.Points, SampleLimit, sizeof(float));
        channel.SampleBytes = in.Take(points * sizeof(float));
    }
    if (in.Remaining() != 0)
        in.Fail(std::string(SamplesShort));
    return channels;
}

/// Through `probe`, only the count and the headers of the channels, which must account for every byte of the section.
Status CheckChannels(Extent section, const FileProbe& probe)
{
    const std::size_t headerSize = EncodedSize<ResultChannelHeader>();
    std::size_t offset = static_cast<std::size_t>(section.Start);
    std::string probed;
    const auto read = [&](std::size_t length) -> Result<ListReader> {
        if (offset + length > section.End())
            return Failure{std::string(ListReader::EndOfFile)};
        Result<std::string> bytes = probe(offset, length);
        if (!bytes)
            return bytes.Error();
        if (bytes->size() < length)
            return Failure{std::string(ListReader::EndOfFile)};
        offset += length;
        probed = *std::move(bytes);
        return ListReader(probed);
    };
    Result<ListReader> count = read(sizeof(std::int16_t));
    if (!count)
        return count.Error();
    const auto channels = count->Read<std::int16_t>();
    if (channels < 0 || channels > SegmentLimit.Maximum)
        return Failure{"Invalid number of " + std::string(SegmentLimit.Name)};
    for (int index = 0; index < channels; ++index) {
        Result<ListReader> in = read(headerSize);
        if (!in)
            return in.Error();
        const auto header = in->Read<ResultChannelHeader>();
        CheckChannelHeader(header, *in);
        if (const Status checked = in->Outcome(); !checked)
            return checked;
        if (header.Points < 0)
            return Failure{"Invalid number of " + std::string(SampleLimit.Name)};
        const std::size_t samples = static_cast<std::size_t>(header.Points) * sizeof(float);
        if (samples > section.End() - offset)
            return Failure{std::string(ListReader::EndOfFile)};
        offset += samples;
    }
    return offset == section.End() ? Status() : Failure{std::string(SamplesShort)};
}

std::string_view SampleBytes(const ResultSegment& segment)
{
    if (segment.Samples.empty())
        return segment.StoredSamples;
    return {reinterpret_cast<const char*>(segment.Samples.data()), segment.Samples.size() * sizeof(float)};
}

/// Leaves the samples out of `out`, and says where they go.
class SampleWriter {
public:
    std::size_t Position(const ListWriter& out) const { return out.Position() + inserted; }

    void WriteChannels(ListWriter& out, const ResultFile& file)
    {
        out(out.CountOf(file.Segments, SegmentLimit));
        for (const ResultSegment& segment : file.Segments) {
            CheckChannelHeader(segment.Header, out);
            const std::string_view samples = SampleBytes(segment);
            if (static_cast<std::int64_t>(segment.Header.Points) * std::int64_t{sizeof(float)} != std::ssize(samples))
                out.Fail("Invalid number of samples");
            out(segment.Header);
            if (!samples.empty())
                pieces.emplace_back(out.Position(), samples);
            inserted += samples.size();
        }
    }

    std::vector<std::pair<std::size_t, std::string_view>> pieces;
    std::size_t inserted = 0;
};

void PeakFields(auto& peak, FileVersion version, auto& io)
{
    io(peak.ApexTime, peak.StartTime, peak.EndTime, peak.Area, peak.Height, peak.Amount);
    if (version.HasPeakKinds())
        io(peak.StartKind, peak.EndKind);
}

void ReadPeaks(ListReader& in, ResultFile& file)
{
    constexpr std::size_t ShortestPeak = offsetof(PeakResultEntry, StartKind);
    for (ResultSegment& segment : file.Segments) {
        std::int16_t peakCount = 0;
        std::int16_t eventCount = 0;
        in(segment.Flags, peakCount, eventCount);
        segment.Peaks.resize(in.CheckedCount(peakCount, PeakLimit, ShortestPeak));
        for (PeakResultEntry& peak : segment.Peaks)
            PeakFields(peak, file.Version, in);
        in.ReadList(segment.Events, eventCount, PeakEventLimit);
        if (file.Version.HasLimiterTimes())
            in.ReadCountedList(segment.LimiterTimes, LimiterLimit);
    }
}

void WritePeaks(ListWriter& out, const ResultFile& file)
{
    for (const ResultSegment& segment : file.Segments) {
        out(segment.Flags, out.CountOf(segment.Peaks, PeakLimit), out.CountOf(segment.Events, PeakEventLimit));
        for (const PeakResultEntry& peak : segment.Peaks)
            PeakFields(peak, file.Version, out);
        out.WriteList(segment.Events);
        if (file.Version.HasLimiterTimes())
            out.WriteCountedList(segment.LimiterTimes, LimiterLimit);
    }
}

void ReadExtra(ListReader& in, ExtraSection& extra)
{
    std::int16_t itemCount = 0;
    std::int16_t nameCount = 0;
    in(extra.Title, extra.Header, itemCount, nameCount);
    in.ReadList(extra.Items, itemCount, ExtraItemLimit);
    in.ReadList(extra.Names, nameCount, ExtraNameLimit);
}

void WriteExtra(ListWriter& out, const ExtraSection& extra)
{
    out(extra.Title, extra.Header, out.CountOf(extra.Items, ExtraItemLimit), out.CountOf(extra.Names, ExtraNameLimit));
    out.WriteList(extra.Items);
    out.WriteList(extra.Names);
}

void ReadSection(Section section, ListReader& in, ResultFile& file, SampleReading samples)
{
    switch (section) {
    case HeaderSection: return in(file.Header);
    case SampleSection:
        for (const StoredChannel& channel : ReadChannels(in)) {
            ResultSegment& segment = file.Segments.emplace_back(channel.Header);
            if (samples == SampleReading::Copy)
                segment.Samples = channel.Samples();
            else if (samples == SampleReading::Refer)
                segment.StoredSamples = channel.SampleBytes;
        }
        return;
    case PeakSection: return ReadPeaks(in, file);
    case MarkSection: return in.ReadCountedList(file.EventMarks, MarkLimit);
    case MethodSection:
        in(file.MethodFileTitle);
        return ReadMethodLists(in, file.Version, file.Method, &file.ReintegrationWindows);
    case CarriedSection: return ReadExtra(in, file.Extra);
    case FractionSection: return in.ReadCountedList(file.Fractions, FractionLimit);
    default: return in.ReadCountedList(file.Protocol, ProtocolLimit);
    }
}

void WriteSection(Section section, ListWriter& out, const ResultFile& file, SampleWriter& samples)
{
    switch (section) {
    case HeaderSection: return out(file.Header);
    case SampleSection: return samples.WriteChannels(out, file);
    case PeakSection: return WritePeaks(out, file);
    case MarkSection: return out.WriteCountedList(file.EventMarks, MarkLimit);
    case MethodSection:
        out(file.MethodFileTitle);
        return WriteMethodLists(out, file.Version, file.Method, file.ReintegrationWindows);
    case CarriedSection: return WriteExtra(out, file.Extra);
    case FractionSection: return out.WriteCountedList(file.Fractions, FractionLimit);
    default: return out.WriteCountedList(file.Protocol, ProtocolLimit);
    }
}

void TrailerFields(auto& file, auto& io)
{
    if (file.Version.HasQuantification())
        io(file.Method.Quantification);
    if (file.Version.HasSampleInformation())
        io(file.SampleInformation);
    if (file.Version.HasPrintout())
        io(file.Method.Printout);
    if (file.Version.HasActivityTimes()) {
        io(file.StartActivityTime);
        io(file.ProductActivityTime);
    }
}

/// Old files were restamped without gaining all that their new version promises, so the trailer may end early.
void ReadTrailer(std::string_view bytes, ResultFile& file)
{
    ByteReader in(bytes);
    const auto readIfWhole = [&in]<class Part>(Part& part) {
        if (auto read = in.Read<Part>(); !in.RanShort())
            part = read;
    };
    TrailerFields(file, readIfWhole);
}

} // namespace

Result<std::vector<StoredChannel>> FindChannels(std::string_view bytes)
{
    const Result<Directory> directory = ReadDirectory(bytes);
    if (!directory)
        return directory.Error();
    ListReader in = Open(bytes, directory->Sections[SampleSection]);
    return in.Outcome(ReadChannels(in));
}

Result<ResultFile> DecodeResultFile(std::string_view bytes, SampleReading samples)
{
    const Result<Directory> directory = ReadDirectory(bytes);
    if (!directory)
        return directory.Error();
    ResultFile file{.Version = directory->Version};
    for (int section = 0; section < SectionCount; ++section) {
        ListReader in = Open(bytes, directory->Sections[section]);
        ReadSection(static_cast<Section>(section), in, file, samples);
        if (const Status status = in.Outcome(); !status)
            return status.Error();
    }
    ReadTrailer(bytes.substr(directory->Sections.back().End()), file);
    return file;
}

Result<ResultFileBytes> LayOutResultFile(const ResultFile& file)
{
    Directory directory{.Version = file.Version};
    ListWriter out;
    SampleWriter samples;
    out(directory);
    for (int section = 0; section < SectionCount; ++section) {
        const std::size_t start = samples.Position(out);
        WriteSection(static_cast<Section>(section), out, file, samples);
        directory.Sections[section] = {static_cast<std::int32_t>(start),
                                       static_cast<std::int32_t>(samples.Position(out) - start)};
    }
    if (!std::in_range<std::int32_t>(samples.Position(out)))
        out.Fail("File too large");
    TrailerFields(file, out);

    Result<std::string> own = std::move(out).Outcome();
    if (!own)
        return own.Error();
    std::ranges::copy(Encode(directory), own->begin());
    ResultFileBytes bytes;
    bytes.own = *std::move(own);
    bytes.samples = std::move(samples.pieces);
    bytes.inserted = samples.inserted;
    return bytes;
}

Result<std::string> EncodeResultFile(const ResultFile& file)
{
    const Result<ResultFileBytes> bytes = LayOutResultFile(file);
    return bytes ? Result<std::string>(bytes->Joined()) : bytes.Error();
}

std::vector<std::string_view> ResultFileBytes::Pieces() const
{
    std::vector<std::string_view> pieces;
    std::size_t done = 0;
    for (const auto& [at, piece] : samples) {
        pieces.push_back(std::string_view(own).substr(done, at - done));
        pieces.push_back(piece);
        done = at;
    }
    pieces.push_back(std::string_view(own).substr(done));
    std::erase_if(pieces, [](std::string_view piece) { return piece.empty(); });
    return pieces;
}

std::string ResultFileBytes::Joined() const
{
    std::string joined;
    joined.reserve(Size());
    for (const std::string_view piece : Pieces())
        joined += piece;
    return joined;
}

namespace {

std::size_t LongestTrailer()
{
    static const std::size_t longest = [] {
        ListWriter trailer;
        const ResultFile empty;
        TrailerFields(empty, trailer);
        return std::move(trailer).Bytes().size();
    }();
    return longest;
}

/// Up to the end of the trailer, which follows the last section; what lies behind it is never read.
std::uintmax_t UsedLength(const Directory& directory)
{
    std::uintmax_t end = directory.Sections.back().End() + LongestTrailer();
    for (const Extent& section : directory.Sections)
        end = std::max<std::uintmax_t>(end, section.End());
    return end;
}

} // namespace

std::uintmax_t LargestResultFile()
{
    return std::numeric_limits<std::int32_t>::max() + LongestTrailer();
}

Result<std::string> ReadResultFileBytes(const Path& path)
{
    const ProbingLook look = [](std::string_view head, std::uintmax_t size,
                                const FileProbe& probe) -> Result<std::uintmax_t> {
        const Result<Directory> directory = ReadDirectory(head, size);
        if (!directory)
            return directory.Error();
        // Only what the channels' headers give them: a section of samples that is longer is damage.
        if (const Status channels = CheckChannels(directory->Sections[SampleSection], probe); !channels)
            return channels.Error();
        return UsedLength(*directory);
    };
    return ReadFile(path, LargestResultFile(), EncodedSize<Directory>(), look);
}

Result<PartlyReadFile> ReadAllButSamples(const Path& path)
{
    Result<PartlyReadFile> file = PartlyReadFile::Open(path, LargestResultFile());
    if (!file)
        return file;
    const std::string_view bytes = file->Bytes();
    if (const Status read = file->Read(0, EncodedSize<Directory>()); !read)
        return read.Error();
    const Result<Directory> directory = ReadDirectory(bytes);
    if (!directory)
        return directory.Error();

    Status read;
    const auto need = [&](std::size_t offset, std::size_t length) {
        if (read)
            read = file->Read(offset, length);
    };
    for (int section = 0; section < SectionCount; ++section) {
        const Extent extent = directory->Sections[section];
        if (section != SampleSection) {
            need(extent.Start, extent.Length);
            continue;
        }
        ListReader in = Open(bytes, extent);
        ReadChannels(in, [&](std::size_t offset, std::size_t length) { need(extent.Start + offset, length); });
        if (const Status channels = in.Outcome(); read && !channels)
            return channels.Error();
    }
    need(directory->Sections.back().End(), LongestTrailer());
    return read ? std::move(file) : Result<PartlyReadFile>(read.Error());
}

} // namespace dv::formats
