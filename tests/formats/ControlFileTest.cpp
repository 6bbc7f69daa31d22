#include "formats/ControlFile.h"
#include "formats/SequenceFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace dv::formats {
namespace {

constexpr std::size_t HeaderStart = 4;
constexpr std::size_t FirstLine = HeaderStart + 1622;
constexpr std::size_t LineSize = 1202;
constexpr std::size_t Window = FirstLine + 2 * LineSize;
constexpr std::size_t Item = Window + 678;
constexpr std::size_t Quantification = Item + 258;
constexpr std::size_t Printout = Quantification + 479;
/// The size of a peak window's list of events.
constexpr std::size_t EventList = 86;

template <class T>
T At(const std::string& bytes, std::size_t offset)
{
    T value;
    std::memcpy(&value, &bytes.at(offset), sizeof value);
    return value;
}

std::string With(std::string bytes, std::size_t offset, auto value)
{
    std::memcpy(&bytes.at(offset), &value, sizeof value);
    return bytes;
}

Method SmallMethod()
{
    Method method{.Lines = {{.Position = 1.5f, .Function = TimeTableFunction::StartChromatogram},
                            {.Position = 2, .Function = TimeTableFunction::Threshold}},
                  .PeakWindows = {{.Name = "Product", .MaxBaseline = 7}},
                  .Checklist = {{ChecklistItemType::UserInput, "Batch"}}};
    method.Header.ColumnVolume = 2.5f;
    method.Header.DisableThresholds = true;
    method.Header.Validated = true;
    method.Lines[1].UnderEvents.SetEvents({{14, 2, 0.25f}});
    method.PeakWindows[0].EventsAt(PeakSituation::PeakEnd).SetEvents({{13, 3}});
    method.Quantification.Lines[1].Response = 9;
    method.Quantification.ProductChannel = 3;
    method.Printout.DrawWidth = 1.5f;
    return method;
}

/// The file as a program of that version would have written it.
std::string OldFile(const Method& method, float version)
{
    std::string bytes = With(*EncodeControlFile(method), 0, version);
    if (version <= 5.05012f)
        bytes.erase(Printout);
    if (version < 5.02014f)
        bytes.erase(Quantification);
    if (version < 5.03015f)
        bytes.erase(Item, 258).erase(HeaderStart + 1552, 2);
    return bytes;
}

TEST(ControlFile, HasItsFieldsAtTheirOffsets)
{
    const std::string bytes = *EncodeControlFile(SmallMethod());
    ASSERT_EQ(bytes.size(), 6953u);
    const std::pair<std::size_t, float> floats[] = {{0, 5.07058f},         {HeaderStart + 436, 2.5f},
                                                    {FirstLine, 1.5f},     {FirstLine + 1202 + 776 + 90, 0.25f},
                                                    {Window + 72, 7},      {Quantification + 16 + 37 + 33, 9},
                                                    {Printout + 246, 1.5f}};
    for (const auto& [offset, value] : floats)
        EXPECT_EQ(At<float>(bytes, offset), value) << offset;
    const std::pair<std::size_t, int> words[] = {{HeaderStart + 1546, -1},
                                                 {HeaderStart + 1548, 2},
                                                 {HeaderStart + 1550, 1},
                                                 {HeaderStart + 1552, 1},
                                                 {HeaderStart + 1620, -1},
                                                 {FirstLine + LineSize + 4, 25},
                                                 {Window + 76 + 4 * EventList + 46, 3},
                                                 {Item, 1},
                                                 {Quantification + 429, 3}};
    for (const auto& [offset, value] : words)
        EXPECT_EQ(At<std::int16_t>(bytes, offset), value) << offset;
    EXPECT_EQ(DecodeControlFile(bytes)->Method, SmallMethod());
}

TEST(ControlFile, CarriesBytesThatMeanNothingToIt)
{
    std::string bytes = *EncodeControlFile(SmallMethod());
    for (const std::size_t offset :
         {HeaderStart + 78, HeaderStart + 1540, HeaderStart + 1560, FirstLine + 6, FirstLine + 350,
          Window + 76 + 6 * EventList, Quantification + 440, Printout + 1000})
        bytes[offset] = '\x81';
    EXPECT_EQ(*EncodeControlFile(DecodeControlFile(bytes)->Method), bytes);
}

TEST(ControlFile, OlderVersionsHoldLess)
{
    const struct {
        float Version;
        bool Quantification, Checklist, Printout;
    } cases[] = {{5.0f, false, false, false},    {5.02013f, false, false, false}, {5.02014f, true, false, false},
                 {5.03014f, true, false, false}, {5.03015f, true, true, false},   {5.05012f, true, true, false},
                 {5.05013f, true, true, true},   {6.0f, true, true, true}};
    for (const auto& c : cases) {
        Method expected = SmallMethod();
        if (!c.Quantification)
            expected.Quantification = {};
        if (!c.Checklist)
            expected.Checklist.clear();
        if (!c.Printout)
            expected.Printout = {};
        const auto file = DecodeControlFile(OldFile(SmallMethod(), c.Version));
        ASSERT_TRUE(file) << c.Version;
        EXPECT_EQ(file->Method, expected) << c.Version;
    }
    EXPECT_FALSE(DecodeControlFile(OldFile(SmallMethod(), 4.99f)));
}

TEST(ControlFile, LinesFromBeforeChannelMasksAreConverted)
{
    Method method = SmallMethod();
    method.Lines[0].Parameter = {0, 1, 0, 2, 0, 0, 0, 0, 0, 1, 500};
    method.Lines[1].Parameter = {0, 10, 9, 50};

    const auto old = DecodeControlFile(OldFile(method, 5.03999f))->Method.Lines;
    EXPECT_EQ(old[0].Parameter, (std::array<float, 11>{0, 262146, 500}));
    EXPECT_EQ(old[1].Parameter, (std::array<float, 11>{0, 10, 18, 50}));
    EXPECT_EQ(DecodeControlFile(OldFile(method, 5.04f))->Method.Lines, method.Lines);
}

TEST(ControlFile, CutOrDamagedFilesAreRefused)
{
    const std::string bytes = *EncodeControlFile(SmallMethod());
    for (std::size_t size = 0; size < bytes.size(); ++size)
        ASSERT_FALSE(DecodeControlFile(bytes.substr(0, size))) << size;

    const std::string padded = bytes + std::string(3'000'000, '\0');
    const std::pair<std::size_t, std::int16_t> counts[] = {{HeaderStart + 1548, -1},     {HeaderStart + 1548, 2001},
                                                           {HeaderStart + 1550, 51},     {HeaderStart + 1552, -1},
                                                           {FirstLine + 1202 + 350, 21}, {Window + 76, -1}};
    for (const auto& [offset, count] : counts)
        EXPECT_FALSE(DecodeControlFile(With(padded, offset, count))) << offset;
    EXPECT_FALSE(EncodeControlFile({.PeakWindows = std::vector<PeakWindow>(51)}));
}

TEST(ControlFile, APositionThatNoRunReachesIsRefused)
{
    const std::string bytes = *EncodeControlFile(SmallMethod());
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    constexpr std::size_t ThresholdEnd = FirstLine + 1202 + 10;
    const struct {
        std::size_t Offset;
        float Position;
        const char* Error;
    } cases[] = {
        {FirstLine, std::numeric_limits<float>::quiet_NaN(), "Invalid position in line 1"},
        {FirstLine + 1202, Infinity, "Invalid position in line 2"},
        {FirstLine, -Infinity, "Invalid position in line 1"},
        {FirstLine, 1e30f, "Invalid position in line 1"},
        {ThresholdEnd, Infinity, "Invalid threshold end in line 2"},
        {Window + 50, -2e6f, "Invalid position in peak window 1"},
        {Window + 54, std::numeric_limits<float>::quiet_NaN(), "Invalid position in peak window 1"},
    };
    for (const auto& c : cases) {
        const auto file = DecodeControlFile(With(bytes, c.Offset, c.Position));
        ASSERT_FALSE(file) << c.Offset;
        EXPECT_EQ(file.Error().Description, c.Error);
    }
    EXPECT_TRUE(DecodeControlFile(With(With(bytes, FirstLine + 1202, MaxPosition), Window + 50, -MaxPosition)));
    EXPECT_TRUE(DecodeControlFile(With(bytes, FirstLine + 10, Infinity))) << "only a threshold line has an end";

    Method endless = SmallMethod();
    endless.Lines[1].Position = 2 * MaxPosition;
    const auto saved = EncodeControlFile(endless);
    ASSERT_FALSE(saved) << "what cannot be read back is not saved";
    EXPECT_EQ(saved.Error().Description, "Invalid position in line 2");
}

TEST(ControlFile, TheLargestControlAndSequenceFilesHaveEveryListFull)
{
    constexpr int Longest = std::numeric_limits<std::int16_t>::max();
    const Method full{.Lines = std::vector<TimeTableLine>(MaxLines),
                      .PeakWindows = std::vector<PeakWindow>(MaxPeakWindows),
                      .Checklist = std::vector<ChecklistItem>(Longest)};
    EXPECT_EQ(EncodeControlFile(full)->size(), LargestControlFile());
    EXPECT_EQ(EncodeSequenceFile(Sequence(Longest))->size(), LargestSequenceFile());
}

TEST(ChannelSet, TheDecayMaskIsSignAndMagnitude)
{
    const std::pair<ChannelSet, std::int16_t> cases[] = {
        {{}, 0}, {{2, 3}, 6}, {{2, 3, 16}, -6}, {{16}, -32768}, {{1, 15}, 16385}};
    for (const auto& [channels, mask] : cases) {
        EXPECT_EQ(channels.DecayMask(), mask);
        EXPECT_EQ(ChannelSet::FromDecayMask(mask).Channels(), channels.Channels());
    }
    EXPECT_EQ((ChannelSet{1, 17, 18}).DecayMask(), 1);
}

} // namespace
} // namespace dv::formats
