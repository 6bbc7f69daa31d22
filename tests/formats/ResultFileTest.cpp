#include "formats/ResultFile.h"
#include "support/MemoryCeiling.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace dv::formats {
namespace {

constexpr std::size_t FullTrailer = 479 + 1024 + 1508 + 16;

std::size_t Long(const std::string& bytes, std::size_t offset)
{
    ByteReader in(bytes);
    in.Seek(offset);
    return static_cast<std::size_t>(in.Read<std::int32_t>());
}

std::size_t Start(const std::string& bytes, std::size_t section)
{
    return Long(bytes, 8 * section - 2);
}

std::size_t Length(const std::string& bytes, std::size_t section)
{
    return Long(bytes, 8 * section + 2);
}

std::string With(std::string bytes, std::size_t offset, auto value)
{
    return bytes.replace(offset, sizeof value, Encode(value));
}

ResultFile SmallRun()
{
    ResultFile file{.Header = {.SampleName = "FDG"},
                    .Segments = {{.Header = {.Channel = 3, .SliceWidth = 500},
                                  .Flags = true,
                                  .Peaks = {{.Amount = 2, .StartKind = 1, .EndKind = 3}},
                                  .Events = {{.PointIndex = 1}, {.Kind = 3}},
                                  .LimiterTimes = {0.5f}},
                                 {.Header = {.Channel = 1, .SliceWidth = 100}}},
                    .EventMarks = {{.Label = "Inject"}},
                    .MethodFileTitle = "Prep.tcf",
                    .Method = {.Lines = {{.Function = TimeTableFunction::StartChromatogram, .Parameter = {0, 0, 1}}},
                               .PeakWindows = {{.Name = "Normal"}},
                               .Checklist = {{.Requirement = "Vial"}},
                               .Quantification = {.HalfLife = 110},
                               .Printout = {.Headline = "Batch"}},
                    .ReintegrationWindows = {{.Name = "First"}, {.Name = "Second"}},
                    .Extra = {.Items = {{'x'}}, .Names = {"one", "two"}},
                    .Fractions = {{.Volume = 4}},
                    .Protocol = {{{46000}, "Start"}},
                    .SampleInformation = "Free text",
                    .StartActivityTime = {46000.25},
                    .ProductActivityTime = {46000.5}};
    file.Segments[0].SetSamples({1, 2, 3});
    file.Segments[1].SetSamples({-4});
    return file;
}

TEST(ResultFile, HasAGaplessDirectoryAndComesBackWhole)
{
    const std::string bytes = *EncodeResultFile(SmallRun());
    EXPECT_EQ(bytes.substr(0, 6), std::string("\x31\x42\xA2\x40\x08\0", 6));

    const std::size_t lengths[] = {236,
                                   2 + 2 * 110 + 4 * 4,
                                   6 + 28 + 2 * 20 + 6 + 6 + 2,
                                   2 + 130,
                                   256 + 1622 + 1202 + 3 * 678 + 258,
                                   418 + 312 + 2 * 30,
                                   2 + 114,
                                   2 + 108};
    std::size_t position = 70;
    for (std::size_t section = 1; section <= 8; ++section) {
        EXPECT_EQ(Start(bytes, section), position) << section;
        EXPECT_EQ(Length(bytes, section), lengths[section - 1]) << section;
        position += lengths[section - 1];
    }
    EXPECT_EQ(bytes.size(), position + FullTrailer);
    EXPECT_EQ(bytes.substr(Start(bytes, 5) + 256 + 1550, 2), "\x01\x02");
    EXPECT_EQ(*DecodeResultFile(bytes), SmallRun());
    EXPECT_EQ(Start(*EncodeResultFile({}), 4), 308u);
}

/// Little-endian bytes laid down one field after another, as another program would write them.
struct HandWritten {
    std::string Bytes;

    HandWritten& Raw(const void* value, std::size_t size)
    {
        Bytes.append(static_cast<const char*>(value), size);
        return *this;
    }
    HandWritten& Word(std::int16_t value) { return Raw(&value, sizeof value); }
    HandWritten& Long(std::int32_t value) { return Raw(&value, sizeof value); }
    HandWritten& Single(float value) { return Raw(&value, sizeof value); }
    HandWritten& Double(double value) { return Raw(&value, sizeof value); }
    HandWritten& Text(std::string_view text, std::size_t size)
    {
        return Raw(text.data(), text.size()).Blanks(size - text.size());
    }
    HandWritten& Blanks(std::size_t count) { return Raw(std::string(count, ' ').data(), count); }
    HandWritten& Zeros(std::size_t count) { return Raw(std::string(count, '\0').data(), count); }
};

TEST(ResultFile, ReadsAndWritesEachFieldAtItsOffset)
{
    // One recording: its header at 0 Channel, 2 Name, 52 Points, 56 SliceWidth, 58 ScaleFactor, 66 Unit, 86 Offset,
    // 90 Factor, 94 StartTime, 98 Length, 102 MinValue and 106 MaxValue, then its two samples.
    HandWritten channel;
    channel.Word(1).Word(7).Text("UV 254", 50).Long(2).Word(250).Double(1.5).Text("mAU", 20);
    channel.Single(-2.5f).Single(0.125f).Single(3.25f).Single(4.5f).Single(-7.75f).Single(9.5f);
    channel.Single(0.0625f).Single(-0.03125f);
    // Flag and counts; a peak: apex, start, end, area, height, amount, start and end kind; an event: point, value,
    // second value, baseline, kind; one limiter time.
    HandWritten results;
    results.Word(-1).Word(1).Word(1);
    results.Single(1.5f).Single(1.25f).Single(1.75f).Single(310.5f).Single(42.25f).Single(0.375f).Word(2).Word(5);
    results.Long(123456).Single(11.5f).Single(12.75f).Single(-0.5f).Long(70000);
    results.Word(1).Single(2.625f);
    // A mark: label, time, the values of channels 0 to 18.
    HandWritten marks;
    marks.Word(1).Text("Inject", 50).Single(0.875f);
    std::array<float, 19> values{};
    for (std::size_t number = 0; number < values.size(); ++number)
        marks.Single(values[number] = 100.0f + static_cast<float>(number));
    ASSERT_EQ(channel.Bytes.size(), 2 + 110 + 2 * 4);
    ASSERT_EQ(results.Bytes.size(), 6 + 28 + 20 + 2 + 4);
    ASSERT_EQ(marks.Bytes.size(), 2 + 130);

    const std::string sections[] = {
        std::string(236, '\0'),        channel.Bytes,          results.Bytes,        marks.Bytes,
        std::string(256 + 1622, '\0'), std::string(418, '\0'), std::string(2, '\0'), std::string(2, '\0')};
    HandWritten file;
    file.Single(5.0502f).Word(8);
    for (std::int32_t start = 70; const std::string& section : sections) {
        file.Long(start).Long(static_cast<std::int32_t>(section.size()));
        start += static_cast<std::int32_t>(section.size());
    }
    for (const std::string& section : sections)
        file.Bytes += section;
    file.Zeros(FullTrailer);

    const Result<ResultFile> decoded = DecodeResultFile(file.Bytes);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->Segments.size(), 1u);
    const ResultSegment& segment = decoded->Segments[0];
    EXPECT_EQ(segment.Header, (ResultChannelHeader{.Channel = 7,
                                                   .Name = "UV 254",
                                                   .Points = 2,
                                                   .SliceWidth = 250,
                                                   .ScaleFactor = 1.5,
                                                   .Unit = "mAU",
                                                   .Offset = -2.5f,
                                                   .Factor = 0.125f,
                                                   .StartTime = 3.25f,
                                                   .Length = 4.5f,
                                                   .MinValue = -7.75f,
                                                   .MaxValue = 9.5f}));
    EXPECT_EQ(segment.Samples, (std::vector<float>{0.0625f, -0.03125f}));
    EXPECT_TRUE(segment.Flags);
    EXPECT_EQ(segment.Peaks, (std::vector<PeakResultEntry>{{.ApexTime = 1.5f,
                                                            .StartTime = 1.25f,
                                                            .EndTime = 1.75f,
                                                            .Area = 310.5f,
                                                            .Height = 42.25f,
                                                            .Amount = 0.375f,
                                                            .StartKind = 2,
                                                            .EndKind = 5}}));
    EXPECT_EQ(
        segment.Events,
        (std::vector<PeakEventEntry>{
            {.PointIndex = 123456, .Value = 11.5f, .SecondValue = 12.75f, .BaselineValue = -0.5f, .Kind = 70000}}));
    EXPECT_EQ(segment.LimiterTimes, std::vector<float>{2.625f});
    EXPECT_EQ(decoded->EventMarks, (std::vector<EventMark>{{.Label = "Inject", .Time = 0.875f, .Value = values}}));

    EXPECT_EQ(*EncodeResultFile(*decoded), file.Bytes);
}

TEST(ResultFile, AnOlderFileKeepsItsOwnLayout)
{
    const struct {
        float Version;
        std::size_t Peaks, Method, Trailer;
    } cases[] = {{4.9f, 76, 5112, 0},        {5.02006f, 76, 5112, 0},    {5.02007f, 84, 5112, 0},
                 {5.02014f, 84, 5112, 479},  {5.03014f, 84, 5112, 479},  {5.03015f, 84, 5372, 479},
                 {5.0403f, 84, 5372, 479},   {5.05009f, 84, 5372, 1503}, {5.0501f, 88, 5372, 1503},
                 {5.05012f, 88, 5372, 1503}, {5.05013f, 88, 5372, 3011}, {5.0502f, 88, 5372, FullTrailer}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Version);
        ResultFile file = SmallRun();
        file.Version = {c.Version};
        const std::string bytes = *EncodeResultFile(file);
        EXPECT_EQ(Length(bytes, 3), c.Peaks);
        EXPECT_EQ(Length(bytes, 5), c.Method);
        EXPECT_EQ(bytes.size() - Start(bytes, 8) - Length(bytes, 8), c.Trailer);
        EXPECT_EQ(*EncodeResultFile(*DecodeResultFile(bytes + "left over from a longer file")), bytes);
    }
}

TEST(ResultFile, IsRewrittenFromTheDiskByteForByteWithoutReadingTheSamples)
{
    const test::ScratchFolder folder;
    for (const float version : {4.9f, 5.03014f, 5.0501f, 5.0502f}) {
        SCOPED_TRACE(version);
        ResultFile file = SmallRun();
        file.Version = {version};
        const std::string bytes = *EncodeResultFile(file);
        ASSERT_EQ(LayOutResultFile(file)->Joined(), bytes);
        ASSERT_TRUE(ReplaceFile(folder / "Run.rfp", bytes));

        const Result<PartlyReadFile> stored = ReadAllButSamples(folder / "Run.rfp");
        ASSERT_TRUE(stored);
        Result<ResultFile> referring = DecodeResultFile(stored->Bytes(), SampleReading::Refer);
        ASSERT_TRUE(referring);
        for (const ResultSegment& segment : referring->Segments) {
            EXPECT_TRUE(segment.Samples.empty());
            EXPECT_FALSE(stored->HasRead(segment.StoredSamples));
        }
        // A segment in memory goes behind those that are copied from the disk.
        ResultSegment added{.Header = {.Channel = 7, .SliceWidth = 250}};
        added.SetSamples({8, 9});
        referring->Segments.push_back(added);
        file.Segments.push_back(added);

        const Result<ResultFileBytes> laidOut = LayOutResultFile(*referring);
        ASSERT_TRUE(laidOut);
        const PartlyReadFile* const sources[] = {&*stored};
        ASSERT_TRUE(ReplaceFile(folder / "Run.rfp", laidOut->Pieces(), sources));
        EXPECT_EQ(*ReadFile(folder / "Run.rfp", LargestResultFile()), *EncodeResultFile(file));
    }
}

/// Empty for a file that decodes.
template <typename T>
std::string RefusalOf(const Result<T>& outcome)
{
    return outcome ? std::string() : outcome.Error().Description;
}

TEST(ResultFile, ADamagedFileIsRefusedAsTheDecoderRefusesIt)
{
    const test::ScratchFolder folder;
    const std::string bytes = *EncodeResultFile(SmallRun());
    for (const std::string& damaged : {bytes.substr(0, 40), With(bytes, 4, std::int16_t{9}),
                                       With(bytes, Start(bytes, 2) + 2 + 52, std::int32_t{1000})}) {
        const std::string refusal = RefusalOf(DecodeResultFile(damaged));
        ASSERT_FALSE(refusal.empty());
        ASSERT_TRUE(ReplaceFile(folder / "Run.rfp", damaged));
        const Result<PartlyReadFile> stored = ReadAllButSamples(folder / "Run.rfp");
        EXPECT_EQ(stored ? RefusalOf(DecodeResultFile(stored->Bytes(), SampleReading::Refer)) : RefusalOf(stored),
                  refusal);
        const Result<std::string> read = ReadResultFileBytes(folder / "Run.rfp");
        EXPECT_EQ(read ? RefusalOf(DecodeResultFile(*read)) : RefusalOf(read), refusal);
    }
}

TEST(ResultFile, AFileOfGigabytesIsJudgedByItsDirectoryBeforeItIsRead)
{
    const test::ScratchFolder folder;
    const std::uintmax_t huge = std::uintmax_t(1900) << 20;
    const std::string run = *EncodeResultFile(SmallRun());
    const struct {
        const char* Name;
        std::string Head;
    } cases[] = {
        {"not one", std::string(100, 'x')},
        {"an empty directory", run.substr(0, 6)},
        {"a run and a long tail", run},
    };
    for (const auto& given : cases) {
        SCOPED_TRACE(given.Name);
        ASSERT_TRUE(ReplaceFile(folder / "Run.rfp", given.Head));
        std::filesystem::resize_file(folder / "Run.rfp", huge);
        // What the same head followed by zeros gives; for these heads it does not depend on how many.
        const std::string refusal = RefusalOf(DecodeResultFile(given.Head + std::string(1 << 20, '\0')));
        Result<std::string> read = Failure{};
        {
            const test::MemoryCeiling ceiling(std::uintmax_t(256) << 20);
            read = ReadResultFileBytes(folder / "Run.rfp");
        }
        EXPECT_EQ(read ? RefusalOf(DecodeResultFile(*read)) : RefusalOf(read), refusal);
        if (read) {
            EXPECT_LE(read->size(), run.size()) << "nothing behind the trailer is read";
        }

        const Result<PartlyReadFile> stored = ReadAllButSamples(folder / "Run.rfp");
        EXPECT_EQ(stored ? RefusalOf(DecodeResultFile(stored->Bytes())) : RefusalOf(stored), refusal);
        if (stored) {
            EXPECT_FALSE(stored->HasRead(stored->Bytes().substr(run.size(), 1)));
        }
    }
}

TEST(ResultFile, WhatItsDirectoryDoesNotAccountForIsDamageAndIsNotRead)
{
    const test::ScratchFolder folder;
    const std::string run = *EncodeResultFile(SmallRun());
    const std::int32_t far = std::int32_t(2000) << 20;
    const std::size_t protocol = Start(run, 8);
    // A section that grows by `bytes`, and those behind it moved along.
    const auto grown = [&](std::size_t section, std::int32_t bytes) {
        std::string changed = With(run, 8 * section + 2, static_cast<std::int32_t>(Length(run, section) + bytes));
        for (std::size_t later = section + 1; later <= 8; ++later)
            changed = With(changed, 8 * later - 2, static_cast<std::int32_t>(Start(run, later) + bytes));
        return changed;
    };
    const struct {
        const char* Name;
        std::string Head;
        std::string Refusal;
    } cases[] = {
        {"the last section far behind the others", With(run, 8 * 8 - 2, far),
         "The file is damaged: its sections do not follow one another"},
        {"a section before the one ahead of it", With(run, 8 * 8 - 2, static_cast<std::int32_t>(protocol - 2)),
         "The file is damaged: its sections do not follow one another"},
        {"samples that their channels do not fill", grown(2, far),
         "The file is damaged: its channels do not fill their section"},
        {"a protocol larger than any can be", grown(8, std::int32_t(100) << 20),
         "The file is damaged: its sections hold more than a result file can"},
    };
    for (const auto& given : cases) {
        SCOPED_TRACE(given.Name);
        ASSERT_TRUE(ReplaceFile(folder / "Run.rfp", given.Head));
        std::filesystem::resize_file(folder / "Run.rfp", std::uintmax_t(2040) << 20);
        {
            const test::MemoryCeiling ceiling(std::uintmax_t(256) << 20);
            EXPECT_EQ(RefusalOf(ReadResultFileBytes(folder / "Run.rfp")), given.Refusal);
        }
        // It maps the whole file, which takes memory only where it is read.
        EXPECT_EQ(RefusalOf(ReadAllButSamples(folder / "Run.rfp")), given.Refusal);
    }
}

TEST(ResultFile, AFileWithEveryListAtItsLongestIsRead)
{
    ResultFile file = SmallRun();
    file.Segments.resize(MaxSegments, file.Segments[0]);
    for (ResultSegment& segment : file.Segments) {
        segment.Peaks.resize(std::numeric_limits<std::int16_t>::max());
        segment.Events.resize(std::numeric_limits<std::int16_t>::max());
        segment.LimiterTimes.resize(MaxLimiterTimes);
    }
    file.EventMarks.resize(MaxEventMarks);
    file.Method.Lines.resize(MaxLines);
    file.Method.PeakWindows.resize(MaxPeakWindows);
    file.ReintegrationWindows.resize(MaxPeakWindows);
    file.Method.Checklist.resize(std::numeric_limits<std::int16_t>::max());
    file.Extra.Items.resize(100);
    file.Extra.Names.resize(500);
    file.Fractions.resize(MaxFractionRecords);
    file.Protocol.resize(MaxProtocolLines);
    const test::ScratchFolder folder;
    const Result<ResultFileBytes> bytes = LayOutResultFile(file);
    ASSERT_TRUE(bytes) << bytes.Error().Description;
    ASSERT_TRUE(ReplaceFile(folder / "Run.rfp", bytes->Pieces()));
    const Result<std::string> read = ReadResultFileBytes(folder / "Run.rfp");
    ASSERT_TRUE(read) << read.Error().Description;
    const Result<ResultFile> decoded = DecodeResultFile(*read);
    ASSERT_TRUE(decoded) << decoded.Error().Description;
    EXPECT_TRUE(*decoded == file);
    EXPECT_TRUE(ReadAllButSamples(folder / "Run.rfp"));
}

TEST(ResultFile, AnUpgradeConvertsOldLinesOnceAndFillsInThePrintout)
{
    ResultFile file = SmallRun();
    file.Version = {5.03f};
    for (const char* headline : {"Default", "Other"})
        file.Upgrade({.Headline = headline});
    EXPECT_EQ(file.Version.Stamp, ProgramVersion);
    EXPECT_EQ(file.Method.Lines[0].Parameter, (std::array<float, 11>{0, 4}));
    EXPECT_EQ(file.Method.Printout.Headline.Text(), "Default");
}

TEST(ResultFile, ACutIsAnErrorExceptInTheTrailer)
{
    const std::string bytes = *EncodeResultFile(SmallRun());
    const std::size_t trailer = bytes.size() - FullTrailer;
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const std::string cut = bytes.substr(0, size);
        const auto file = DecodeResultFile(cut);
        ASSERT_EQ(static_cast<bool>(file), size >= trailer) << size;
        ASSERT_EQ(static_cast<bool>(FindChannels(cut)), size >= trailer) << size;
        if (file) {
            ASSERT_EQ(file->Method.Quantification.HalfLife, size >= trailer + 479 ? 110 : 0) << size;
            ASSERT_EQ(file->ProductActivityTime, Date{}) << size;
        }
    }
}

TEST(ResultFile, DamageIsNamed)
{
    const std::string bytes = *EncodeResultFile(SmallRun());
    const auto word = [&](std::size_t section, std::size_t offset, std::int16_t value) {
        return With(bytes, Start(bytes, section) + offset, value);
    };
    const std::pair<std::string, std::string> cases[] = {
        {word(2, 0, 19), "Invalid number of channels"},
        {word(2, 2, 0), "Invalid channel number"},
        {word(2, 2, 19), "Invalid channel number"},
        {word(2, 2 + 56, 0), "Invalid slice width"},
        {word(2, 2 + 54, -1), "Invalid number of samples"},
        {word(2, 2 + 54, 0x7FFF), "Input past end of file"},
        {word(3, 2, -1), "Invalid number of peaks"},
        {word(3, 4, 3000), "Input past end of file"},
        {word(3, 74, 501), "Invalid number of limiter times"},
        {word(4, 0, 501), "Invalid number of event marks"},
        {word(5, 256 + 1550, 51 * 256), "Invalid number of peak windows"},
        {word(5, 256 + 1550, -256), "Invalid number of peak windows"},
        {word(6, 256 + 158, 101), "Invalid number of extra items"},
        {word(7, 0, 501), "Invalid number of fractions"},
        {word(8, 0, 1051), "Invalid number of protocol lines"},
        {With(bytes, 14, -1), "Input past end of file"},
        {std::string(5000, 'x'), "Not a result file"}};
    for (const auto& [damaged, description] : cases) {
        const auto file = DecodeResultFile(damaged);
        ASSERT_FALSE(file) << description;
        EXPECT_EQ(file.Error().Description, description);
    }
}

TEST(ResultFile, WhatCouldNotBeReadBackIsNotWritten)
{
    ResultFile crowded = SmallRun();
    crowded.Protocol.resize(MaxProtocolLines + 1);
    EXPECT_FALSE(EncodeResultFile(crowded));
    EXPECT_FALSE(EncodeResultFile({.Segments = {{}}}));
    EXPECT_FALSE(EncodeResultFile(*DecodeResultFile(*EncodeResultFile(SmallRun()), SampleReading::Skip)));
}

TEST(ResultFile, ChannelsAreFoundWhereTheyLie)
{
    ResultFile file = SmallRun();
    file.Segments[1].Header.Channel = 3;
    EXPECT_EQ(file.FindSegment(3), &file.Segments[1]);
    EXPECT_EQ(file.FindSegment(1), nullptr);

    const std::string bytes = *EncodeResultFile(file);
    const auto channels = *FindChannels(bytes);
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0].SampleBytes.data(), bytes.data() + 306 + 2 + 110);
    EXPECT_EQ(channels[0].Sample(2), 3);
    EXPECT_EQ(channels[0].Header.Length, 0.025f);
    EXPECT_EQ(channels[1].Samples(), std::vector<float>{-4});
}

TEST(ResultFile, PeaksLeftOutByAFullTableAreKeptInTheHeaderAndOnlyThere)
{
    ResultFile file = SmallRun();
    file.Header.Reserved = "";
    const ResultFileHeader untouched = file.Header;
    SetPeaksLeftOut(file.Header, 3, 0);
    EXPECT_EQ(file.Header, untouched);

    SetPeaksLeftOut(file.Header, 3, 12);
    SetPeaksLeftOut(file.Header, 17, 70000);
    SetPeaksLeftOut(file.Header, 18, 5);
    const std::string bytes = *EncodeResultFile(file);
    EXPECT_EQ(bytes.substr(70 + 4, 14), "Peaks left out");
    EXPECT_EQ(bytes.size(), EncodeResultFile(SmallRun())->size());

    const ResultFileHeader read = DecodeResultFile(bytes)->Header;
    EXPECT_EQ(PeaksLeftOut(read, 3), 12);
    EXPECT_EQ(PeaksLeftOut(read, 17), INT16_MAX);
    EXPECT_EQ(PeaksLeftOut(read, 1), 0);
    EXPECT_EQ(PeaksLeftOut(read, 18), 0);
    EXPECT_EQ(read.SampleName, untouched.SampleName);

    SetPeaksLeftOut(file.Header, 3, 0);
    EXPECT_EQ(PeaksLeftOut(file.Header, 17), INT16_MAX);
    SetPeaksLeftOut(file.Header, 17, 0);
    EXPECT_EQ(file.Header, untouched);
}

} // namespace
} // namespace dv::formats
