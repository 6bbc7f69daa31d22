#include "RecordingRig.h"

namespace dv::acquisition {
namespace {

using formats::TimeTableFunction;

struct Channels : RecordingRig, testing::Test {
    void SetUp() override
    {
        board.Kinds[4] = ChannelKind::Absent;
        StartAcquisition();
    }

    const results::ViewChannel& Span(int channel) const { return analysis.AnalysisViews[channel].Channels[channel]; }
};

TEST_F(Channels, AMethodOpensItsChannelsClosesTheOthersAndNamesThoseThatAreMissing)
{
    config.ChannelTable[4].Name = "Gamma ";
    analysis.ShowAnalysisWindow(7, true);
    auto threshold = method::MakeLine(0, TimeTableFunction::Threshold);
    threshold.UnderEvents.SetEvents({method::ToThresholdEvent(method::EventAction::OnRun(
        method::RunOperation::StartChromatogram, test::Held(method::PackChromatogramStart(3, 500))))});
    snapshot.Method.Lines = {
        threshold, method::MakeLine(5, TimeTableFunction::StopChromatogram, method::StopChromatogramLine{{2}})};
    LoadMethod({1, 2, 4}, 1, 10);

    for (const int channel : {1, 2, 3})
        EXPECT_TRUE(data.Buffers[channel].WindowOpen && config.ChannelTable[channel].Active) << channel;
    EXPECT_FALSE(data.Buffers[7].WindowOpen || config.ChannelTable[7].Active);
    EXPECT_EQ(user.Texts, QStringList{"Gamma is used in Time Control File but not available !"});
    EXPECT_EQ(data.Buffers[1].RunTime, 9);
    EXPECT_EQ(data.Buffers[2].RunTime, 4);
    EXPECT_EQ(analysis.StatusOf(1), ChromatogramStatus::Ready);
    EXPECT_FLOAT_EQ(analysis.AnalysisViews[1].MethodTimeEnd, 11);
}

TEST_F(Channels, AHoldLengthensRunningChromatogramsAndPutsOffPendingOnes)
{
    LoadMethod({1, 2}, 0, 10);
    BeginRun();
    Start(1, 500);
    analysis.ShiftPendingTimes(1.5f);
    EXPECT_EQ(std::pair(Span(1).AxisStart, Span(1).AxisLength), std::pair(0.0f, 11.5f));
    EXPECT_EQ(std::pair(Span(2).AxisStart, Span(2).AxisLength), std::pair(1.5f, 10.0f));
}

TEST_F(Channels, TheWindowOfAMethodsChannelStaysAndTheProgramDoesNotEnd)
{
    LoadMethod({2}, 0, 10);
    EXPECT_FALSE(analysis.RequestClose(2, CloseRequest::Button));
    EXPECT_EQ(user.LastText(), "Data channel is used in loaded Time Control File !");
    EXPECT_TRUE(analysis.CheckAcquisitionEnd(false, false));
    EXPECT_FALSE(analysis.CheckAcquisitionEnd(false, true));

    BeginRun();
    EXPECT_FALSE(analysis.RequestClose(2, CloseRequest::Window));
    EXPECT_EQ(user.LastText(), "Data Channel is used in loaded Time Control File !\rStop first before ending !");
    EXPECT_TRUE(analysis.CheckAcquisitionEnd(false, true));
    EXPECT_FALSE(analysis.CheckAcquisitionEnd(true, false));

    recorder.StartChromatogram(2, 500, 0);
    EXPECT_TRUE(data.Buffers[2].Running());
    EXPECT_TRUE(analysis.CheckAcquisitionEnd(true, true));
    EXPECT_EQ(user.LastText(), "Data acquisition is running !\rStop first before ending !");
}

TEST_F(Channels, AReferenceOpenedDuringARunLeavesTheRecordingAlone)
{
    board.Signal[1] = Tenths;
    analysis.OpenLastChromatogram(folder, nullptr);
    EXPECT_EQ(user.Beeps, 1);

    LoadMethod({1}, 0, 10);
    BeginRun();
    Start(1, 500);
    Acquire(5s);
    Stop({1});
    const QString earlier = snapshot.ResultPath();
    snapshot.RunResultName = "Run0002";
    BeginRun();
    Start(1, 500);
    Acquire(5s);
    analysis.SetShown(1, Overlay::LastChromatogram, true);
    analysis.OpenLastChromatogram(folder, nullptr);
    user.Pick(earlier);

    EXPECT_EQ(analysis.ReferenceFile, earlier);
    EXPECT_NE(analysis.Reference().Channel(1), nullptr);
    EXPECT_EQ(analysis.StatusOf(1), ChromatogramStatus::Running);
    EXPECT_EQ(analysis.FileText(1), "Analysis \"Run0002.rfp\" , (  Run0001.rfp )");
    Acquire(5s);
    Stop({1});
    const formats::ResultChannelHeader stored = test::Held(reader.Load(snapshot.ResultPath())).Channel(1)->Header;
    EXPECT_EQ(std::pair(stored.MinValue, stored.MaxValue), std::pair(60.0f, 150.0f));
}

} // namespace
} // namespace dv::acquisition
