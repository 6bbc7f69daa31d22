#include "formats/Bytes.h"
#include "formats/Date.h"
#include "formats/Numbers.h"

#include <gtest/gtest.h>

namespace dv::formats {
namespace {

TEST(FormatInvariant, FollowsThePatternAndRoundsATieAwayFromZero)
{
    const struct {
        float Value;
        const char* Pattern;
        const char* Text;
    } cases[] = {
        {2.5f, "0", "3"},
        {-2.5f, "0", "-3"},
        {1.005f, "0.00", "1.01"},
        {9.996f, "0.00", "10.00"},
        {0.005f, "0.00", "0.01"},
        {-0.004f, "0.00", "0.00"},
        {0.00004f, "0.00", "0.00"},
        {7, "000", "007"},
        {0, "#", ""},
        {0.5f, "#0.0", "0.5"},
        {1.5f, "0.00 min", "1.50 min"},
        {12, " #0.00 ", " 12.00 "},
        {12345.678f, " 0.0000e+00", " 1.2346e+04"},
        {99999.9f, "0.0000 e-00", "1.0000 e05"},
        {0.00123f, "0.0000 e-00", "1.2300 e-03"},
        {0, "0.0000 e-00", "0.0000 e00"},
        {0.1f, "", "0.1"},
        {-20000, "", "-20000"},
        {0, "", "0"},
        {1e20f, "", "1E+20"},
    };
    for (const auto& [value, pattern, text] : cases)
        EXPECT_EQ(FormatInvariant(value, pattern), text) << value << " as " << pattern;
    EXPECT_EQ(FormatInvariant(123456789), "123456789");
}

TEST(ParseNumber, ReadsTheLeadingNumberWithEitherSeparator)
{
    const std::pair<const char*, float> cases[] = {
        {"1,5", 1.5f}, {" -2.25 ml", -2.25f}, {"1 000", 1000}, {"+.5", 0.5f}, {"1e3x", 1000},
        {"3e", 3},     {"1.2.3", 1.2f},       {"inf", 0},      {"", 0},       {"1e-999", 0}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ParseNumber(text), value) << text;
    EXPECT_EQ(ParseNumber("1e999"), std::numeric_limits<float>::max());
}

TEST(WholeNumbers, RoundATieToEvenAndNeverOverflow)
{
    EXPECT_EQ(RoundToWhole(2.5), 2);
    EXPECT_EQ(RoundToWhole(3.5), 4);
    EXPECT_EQ(RoundToWhole<std::int16_t>(-1e9), -32768);
    EXPECT_EQ(RoundToWhole(std::nan("")), 0);
    EXPECT_EQ(CheckedRound<std::int16_t>(32767.4), 32767);
    EXPECT_EQ(CheckedRound<std::int16_t>(32767.5), std::nullopt);
}

TEST(Date, CountsDaysFrom1899AndPrintsInEnglish)
{
    EXPECT_EQ(Date::From({2000, 1, 1, 12, 0, 0}).Days, 36526.5);
    const Date date = Date::From({2024, 2, 29, 23, 7, 59});
    EXPECT_EQ(FormatDate(date, "dddd, dd.mm.yyyy , hh:mm:ss"), "Thursday, 29.02.2024 , 23:07:59");
    EXPECT_EQ(FormatDate(date.PlusSeconds(3120.7), "YYYY_MM_DD hh:mm:ss"), "2024_03_01 00:00:00");
    EXPECT_EQ(FormatDate({std::nan("")}, "dd.mm.yy"), "30.12.99");
}

TEST(Windows1252, CarriesEveryByteAndMarksWhatItLacks)
{
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes += static_cast<char>(byte);
    EXPECT_EQ(ToWindows1252(FromWindows1252(bytes)), bytes);
    EXPECT_EQ(ToWindows1252("µl €→"), "\xB5l \x80?");
}

struct Sample {
    std::int16_t Number = 0;
    FixedText<4> Name;
    Flag Kept;
    bool Plain = false;

    static void Fields(auto& self, auto& io) { io(self.Number, self.Name, self.Kept, self.Plain); }
};

TEST(Records, ArePackedAndKeepTheirBytes)
{
    using namespace std::string_literals;
    EXPECT_EQ(Encode(Sample{258, "°C", false, true}), "\x02\x01\xB0"
                                                      "C  \0\0\xFF\xFF"s);
    EXPECT_EQ(FixedText<4>("too long").Text(), "too");

    const std::string odd = "\x01\0a\0zz\x01\0\0\0"s;
    ByteReader in(odd);
    const auto sample = in.Read<Sample>();
    EXPECT_EQ(sample.Name.Text(), "a");
    EXPECT_TRUE(sample.Kept);
    EXPECT_EQ(Encode(sample), odd);
    EXPECT_FALSE(in.RanShort());
    EXPECT_EQ(in.Read<float>(), 0);
    EXPECT_TRUE(in.RanShort());
}

} // namespace
} // namespace dv::formats
