#include "ReintegrationRig.h"

#include "integration/PeakEdits.h"

namespace dv::integration {
namespace {

using test::SampleRun;
using testing::ElementsAre;

std::vector<int> KindsOf(const std::vector<formats::PeakEventEntry>& events)
{
    std::vector<int> kinds;
    kinds.reserve(events.size());
    for (const formats::PeakEventEntry& event : events)
        kinds.push_back(event.Kind);
    return kinds;
}

/// The channel starts at minute 1. Its first peak is integrated; the pair at minutes 6 and 6.6 is not.
struct ManualIntegration : ReintegrationRig, testing::Test {
    ManualIntegration()
    {
        sample.Channel({.Peaks = {{1.3f, 77.7f}, left, right}, .Start = 1, .Baseline = 10, .Factor = 3, .Offset = 7});
        sample.Channel({.Number = 2, .Peaks = {{4, 50}}});
        sample.File.Segments[0].Peaks.resize(1);
        sample.File.Segments[0].Events.resize(2);
    }

    results::LoadedChannel Channel() const { return *Stored().Channel(1); }

    const test::SamplePeak left{5, 200};
    const test::SamplePeak right{5.6f, 100};
    SampleRun sample;
};

TEST_F(ManualIntegration, ABaselineAddsAPeakAndDropsSplitItWhileAllOthersKeepTheirBytes)
{
    Open(sample);
    const results::StoredRun before = Stored();

    Apply("ManualBaseline", {7.2f, 5.4f});
    ASSERT_EQ(Channel().Peaks.size(), 2);
    EXPECT_NEAR(Channel().Peaks[1].StartTime, 4.4f, 0.02f);
    EXPECT_NEAR(Channel().Peaks[1].Area, left.Area() + right.Area(), 20);
    EXPECT_TRUE(Stored().Header.Reintegrated);

    Press("ManualDrop");
    ClickAt(6.1f);
    DragOver(6.1f, 6.3f);
    test::SavePicture(window, "IntegrationDrop");
    Press("ManualDrop");
    const results::LoadedChannel split = Channel();
    ASSERT_EQ(split.Peaks.size(), 3);
    EXPECT_NEAR(split.Peaks[1].Area, left.Area(), 20);
    EXPECT_NEAR(split.Peaks[2].Area, right.Area(), 20);
    EXPECT_EQ(split.Peaks[1].EndKind, 5);
    EXPECT_EQ(split.Peaks[2].StartKind, 5);
    ASSERT_THAT(KindsOf(split.Events), ElementsAre(1, 3, 1, 5, 3));
    EXPECT_NEAR(split.Events[3].BaselineValue, 10, 0.1) << "raw, like the other values of an event";

    Apply("ManualDrop", {5.9f});
    EXPECT_EQ(Channel().Peaks.size(), 4);
    EXPECT_THAT(KindsOf(Channel().Events), ElementsAre(1, 3, 1, 5, 5, 3));

    EXPECT_EQ(Channel().Peaks[0], before.Channel(1)->Peaks[0]);
    EXPECT_EQ(*Stored().Channel(2), *before.Channel(2));
    EXPECT_EQ(reintegration.Run(), Stored());
}

TEST_F(ManualIntegration, AFixedMarkerIsDraggedAloneAndStaysOnTheCurve)
{
    sample.Line(12, SampleRun::Function::StopChromatogram, method::StopChromatogramLine{.AllChannels = true});
    Open(sample);
    Press("ManualBaseline");
    ClickAt(5.4f);
    ClickAt(6.3f);
    const QPoint marker =
        chart.PixelOf(test::Held(results::CurvePointAt(reintegration.IntegrationView, reintegration.Run(), 1, 6.3f)));
    test::Drag(chart, marker, {chart.width() + 50, 10});
    Press("ManualBaseline");

    ASSERT_EQ(Channel().Peaks.size(), 2);
    EXPECT_NEAR(Channel().Peaks[1].StartTime, 4.4f, 0.02f);
    EXPECT_NEAR(Channel().Peaks[1].EndTime, 10, 0.001f);
}

TEST_F(ManualIntegration, MillilitresBecomeMinutes)
{
    sample.File.Method.Header.ProgrammingMode = formats::ProgrammingMode::Volume;
    sample.Line(0, SampleRun::Function::FlowrateMajorPump, method::FlowLine{2});
    Open(sample);

    Apply("ManualBaseline", {10.8f, 14.4f});
    Apply("ManualDrop", {12.6f});

    ASSERT_EQ(Channel().Peaks.size(), 3);
    EXPECT_NEAR(Channel().Peaks[1].Area, left.Area(), 20);
    EXPECT_NEAR(Channel().Peaks[2].ApexTime, right.Apex, 0.02f);
}

TEST_F(ManualIntegration, WhatIsUnfinishedOrMeasuresNothingLeavesTheFileAlone)
{
    Open(sample);
    const QByteArray before = Bytes();

    Apply("ManualBaseline", {5.4f});
    Apply("ManualBaseline", {5.4f, 5.4f});
    Apply("ManualDrop", {9});
    Press("ManualBaseline");
    ClickAt(5.4f);
    ClickAt(7.2f);
    tools.close();
    EXPECT_EQ(reintegration.Tool(), IntegrationTool::Zoom);
    EXPECT_EQ(Bytes(), before);

    Write(path, "cut");
    Apply("ManualDrop", {2.3f});
    EXPECT_TRUE(user.LastText().startsWith("Error while integrating Resultfile"));
    EXPECT_EQ(reintegration.Run().Channel(1)->Peaks.size(), 1);
    EXPECT_EQ(Bytes(), "cut");
}

TEST_F(ManualIntegration, ClearingEmptiesOnlyTheShownChannel)
{
    Open(sample);
    Apply("ManualBaseline", {5.4f, 7.2f});
    Press("ClearIntegration");

    EXPECT_TRUE(Channel().Peaks.empty() && Channel().Events.empty());
    EXPECT_EQ(Stored().Channel(2)->Peaks.size(), 1);
    EXPECT_FALSE(Stored().Header.Reintegrated);
}

TEST(PeakEdits, SplittingAGroupLeavesTheEventsOfNeighboursThatTouchIt)
{
    results::LoadedChannel channel{.Header = {.SliceWidth = 1000, .Length = 4}};
    for (const int minute : {0, 1, 2}) {
        const auto start = static_cast<float>(minute);
        channel.Peaks.push_back({start + 0.5f, start, start + 1, 1, 1, 0, 1, 3});
        channel.Events.push_back({.PointIndex = 60 * minute, .Kind = 1});
        channel.Events.push_back({.PointIndex = 60 * minute + 60, .Kind = 3});
    }
    const ManualPeakRecord stretches[] = {{1, 5, 60, 0, 90, 0, 1, 1.2f}, {5, 3, 90, 0, 120, 0, 1, 1.8f}};

    SplitPeakGroup(channel, test::Held(PeakGroupAt(channel, 1.5f)), stretches);

    EXPECT_EQ(channel.Peaks.size(), 4);
    EXPECT_THAT(KindsOf(channel.Events), testing::UnorderedElementsAre(1, 3, 1, 5, 3, 1, 3));
}

TEST(PeakEdits, ARiderSkimmedOffATailIsAGroupOfItsOwnAndADropBesideItKeepsIt)
{
    // A parent from 0 to 3 minutes, and a rider on its tail from 1.5 to 2.5 under a tangent of its own.
    results::LoadedChannel channel{.Header = {.SliceWidth = 1000, .Length = 4}};
    channel.Peaks = {{0.8f, 0, 3, 10, 1, 0, 1, 3}, {1.8f, 1.5f, 2.5f, 1, 0.2f, 0, 1, 3}};
    for (const auto& [second, kind] : {std::pair{0, 1}, {90, 3}, {90, 1}, {150, 3}, {150, 1}, {180, 3}})
        channel.Events.push_back({.PointIndex = second, .Kind = kind});

    const auto groupAt = [&](float minute) {
        const std::optional<PeakGroup> group = PeakGroupAt(channel, minute);
        return group ? std::pair{group->Start, group->End} : std::pair{-1.0f, -1.0f};
    };
    EXPECT_EQ(groupAt(1), std::pair(0.0f, 3.0f));
    EXPECT_EQ(groupAt(2), std::pair(1.5f, 2.5f));
    EXPECT_EQ(groupAt(2.8f), std::pair(0.0f, 3.0f));
    EXPECT_EQ(groupAt(3.5f), std::pair(-1.0f, -1.0f));

    // A drop in the parent divides the whole group, and the rider keeps its start as a drop.
    EXPECT_THAT(DropTimes(channel, {0, 3}, 0.5f), ElementsAre(0.5f, 1.5f));
    // Within the rider only the rider is divided, and the common line keeps its events.
    EXPECT_THAT(DropTimes(channel, {1.5f, 2.5f}, 2), ElementsAre(2));
    const ManualPeakRecord halves[] = {{1, 5, 90, 0, 120, 0, 0.2f, 1.7f, 0.4f},
                                       {5, 3, 120, 0, 150, 0, 0.1f, 2.1f, 0.3f}};
    SplitPeakGroup(channel, {1.5f, 2.5f}, halves);
    EXPECT_EQ(channel.Peaks.size(), 3);
    EXPECT_EQ(channel.Peaks[0].Area, 10);
    EXPECT_THAT(KindsOf(channel.Events), ElementsAre(1, 3, 1, 5, 3, 1, 3));
}

} // namespace
} // namespace dv::integration
