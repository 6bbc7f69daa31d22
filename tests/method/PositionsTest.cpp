#include "method/FlowProfile.h"
#include "method/LineParameters.h"
#include "method/Units.h"

#include <gtest/gtest.h>

namespace dv::method {
namespace {

using enum TimeTableFunction;
using formats::TimeUnit;
using formats::VolumeUnit;

TimeTableLine MajorFlow(float position, float flow)
{
    return MakeLine(position, FlowrateMajorPump, FlowLine{flow});
}

TEST(Units, CaptionsAndFactorsFollowTheHeader)
{
    const auto time = [](int unit) { return TimeTableHeader{.TimeUnit = static_cast<TimeUnit>(unit)}; };
    const auto volume = [](int unit) {
        return TimeTableHeader{.ProgrammingMode = ProgrammingMode::Volume, .VolumeUnit = static_cast<VolumeUnit>(unit)};
    };
    const auto columns = [](float ml) {
        return TimeTableHeader{.ProgrammingMode = ProgrammingMode::ColumnVolumes, .ColumnVolume = ml};
    };
    const struct {
        TimeTableHeader Header;
        float Position;
        QString Captions;
        float Factor;
    } cases[] = {{time(0), -1.5f, "-1.50|-1.50 min|min|Time [min]|Time|", 1},
                 {time(2), 90, "1.50|1.50 h|h|Time [h]|Time|", 1 / 60.0f},
                 {time(3), 1, "|||||", 1},
                 {volume(0), 0.25f, "250|250 µl|µl|Volume|Volume|", 1000},
                 {volume(1), 2, "2.00|2.00 ml|ml|Volume [ml]|Volume|", 1},
                 {volume(2), 1500, "1.50|1.50 l|l|Volume [l]|Volume|", 0.001f},
                 {volume(3), 1, "|||||", 0.001f},
                 {columns(4), 10, "2.50|2.50|Column|Column|Column|", 0.25f},
                 {columns(0), 10, "0.00|0.00|Column|Column|Column|", 1},
                 {{.ProgrammingMode = static_cast<ProgrammingMode>(3)}, 1, "|||||", 0}};
    for (const auto& c : cases) {
        QStringList captions;
        for (int style = 0; style <= 5; ++style)
            captions << GetUnitCaption(c.Position, c.Header, static_cast<UnitCaptionStyle>(style));
        EXPECT_EQ(captions.join('|'), c.Captions);
        EXPECT_EQ(GetUnitFactor(c.Header), c.Factor) << &c - cases;
    }
    EXPECT_EQ(StoredPosition(2.5f, columns(4)), 10);
}

TEST(ProgrammingMode, VolumesAreTheIntegralOfTheFlowAndLeadBack)
{
    const Method inTime{.Lines = {MajorFlow(0, 2), MakeLine(1, Threshold, ThresholdLine{.End = 6}), MajorFlow(5, 0.5f),
                                  MajorFlow(7, FlowLine::Flash), MakeLine(10, StopAll)},
                        .PeakWindows = {{.StartPosition = 4, .EndPosition = 7}}};
    Method method = inTime;
    ChangeProgrammingMode(method, ProgrammingMode::ColumnVolumes);
    ChangeProgrammingMode(method, ProgrammingMode::Volume);

    std::vector<float> positions{ParametersOf<ThresholdLine>(method.Lines[1]).End, method.PeakWindows[0].StartPosition,
                                 method.PeakWindows[0].EndPosition};
    for (const TimeTableLine& line : method.Lines)
        positions.push_back(line.Position);
    EXPECT_EQ(positions, (std::vector<float>{10.5f, 8, 11, 0, 2, 10, 11, 14}));
    EXPECT_EQ(ConvertToVolume(6, method), 10.5f);
    EXPECT_EQ(FlowProfile(method, 3).ConvertToTime(14), 8);
    EXPECT_EQ(ConvertToTime(14, inTime), 14);

    ChangeProgrammingMode(method, ProgrammingMode::Time);
    EXPECT_TRUE(method == inTime);
}

TEST(ProgrammingMode, AStandingPumpGivesNoInfinity)
{
    Method method{.Lines = {MajorFlow(0, 2), MajorFlow(5, 0), MajorFlow(8, 1)}};
    EXPECT_EQ(ConvertToVolume(7, method), 10);
    EXPECT_EQ(ConvertToVolume(9, method), 11);
    EXPECT_EQ(ConvertToVolume(-1, method), 0);

    method = {.Header = {.ProgrammingMode = ProgrammingMode::Volume}, .Lines = {MajorFlow(0, 2), MajorFlow(10, 0)}};
    EXPECT_EQ(ConvertToTime(12, method), 5);
    method.Lines.push_back(MakeLine(5, FlowrateMinorPump, FlowLine{4}));
    EXPECT_EQ(ConvertToTime(12, method), 5.5f);
    method.Lines.clear();
    EXPECT_EQ(FlowProfile(method, 0).ConvertToTime(12), 12);
}

TEST(TimeTable, SortingIsStableAndCarriesTheSelection)
{
    std::vector<TimeTableLine> lines;
    lines.reserve(40);
    for (int index = 0; index < 40; ++index)
        lines.push_back(MakeLine(index % 2 ? 1 : 2, RestartTimeControlFile, RestartLine{index}));
    EXPECT_EQ(SortTimeTable(lines, 2), 21);
    for (int index = 0; index < 40; ++index)
        EXPECT_EQ(ParametersOf<RestartLine>(lines[index]).Restarts, index < 20 ? 2 * index + 1 : 2 * (index - 20));
    EXPECT_EQ(SortTimeTable(lines), NoLine);
}

TEST(TimeTable, TheExtentIncludesThresholdEnds)
{
    std::vector lines{MakeLine(10, StopAll)};
    EXPECT_FLOAT_EQ(ExtentOf(lines).TimeMax, 11);
    EXPECT_EQ(ExtentOf(lines).LevelMax, 100);

    lines.push_back(MakeLine(1, Threshold, ThresholdLine{.End = 18, .Level = -5}));
    ShiftLine(lines.back(), 2);
    const MethodExtent extent = ExtentOf(lines);
    EXPECT_FLOAT_EQ(extent.TimeMax, 22);
    EXPECT_EQ(extent.LevelMin, -5);
    EXPECT_EQ(extent.LevelMax, -5);
}

} // namespace
} // namespace dv::method
