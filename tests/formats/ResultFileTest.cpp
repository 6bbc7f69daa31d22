#include "formats/ResultFile.h"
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

TEST(ResultFile, ADamagedFileIsReadWholeForTheDecoderToRefuse)
{
    const test::ScratchFolder folder;
    const std::string bytes = *EncodeResultFile(SmallRun());
    for (const std::string& damaged : {bytes.substr(0, 40), With(bytes, 4, std::int16_t{9}),
                                       With(bytes, Start(bytes, 2) + 2 + 52, std::int32_t{1000})}) {
        ASSERT_TRUE(ReplaceFile(folder / "Run.rfp", damaged));
        const Result<PartlyReadFile> stored = ReadAllButSamples(folder / "Run.rfp");
        ASSERT_TRUE(stored);
        EXPECT_FALSE(DecodeResultFile(stored->Bytes(), SampleReading::Refer));
    }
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

} // namespace
} // namespace dv::formats
