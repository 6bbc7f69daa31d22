#include "RecordingRig.h"

namespace dv::acquisition {
namespace {

const QString Opened = "Peak Start: valve 1 to 2, counted", Closed = "Peak End: valve 1 to 1, counted";

struct OnlinePeaks : RecordingRig, testing::Test {
    void SetUp() override
    {
        board.Signal[1] = board.Signal[2] = [](double seconds) { return Gaussian(seconds, 40, 4, 200); };
        AddPeakWindow("Product", 0, 2);
        StartAcquisition();
        BeginRun();
        peaks.ActivePeakWindow = 1;
        Start(1, 500);
    }
};

TEST_F(OnlinePeaks, APeakFiresItsEventsWithNoWindowOpen)
{
    Acquire(40s);
    EXPECT_EQ(events, QStringList{Opened});
    EXPECT_TRUE(peaks.PeakInProgress());
    Acquire(60s);
    EXPECT_EQ(events, (QStringList{Opened, Closed}));
    EXPECT_FALSE(peaks.PeakInProgress());
}

TEST_F(OnlinePeaks, AnOpenPeakCanBeForcedToEndOnce)
{
    Acquire(40s);
    peaks.EndOpenPeak();
    peaks.EndOpenPeak();
    EXPECT_EQ(events, (QStringList{Opened, Closed}));
    EXPECT_EQ(board.Calls.count("ForcePeakEnd()"), 1);
}

TEST_F(OnlinePeaks, SituationsRunInOrderButNotWithoutAWindowOrWithSamplingOff)
{
    peaks.HandlePeakFlags({PeakFlags::End | PeakFlags::Valley});
    EXPECT_EQ(std::exchange(events, {}), (QStringList{"Peak Valley: valve 1 to 3", Closed}));

    peaks.SetSamplingDisabled(true);
    peaks.HandlePeakFlags({PeakFlags::Start});
    peaks.SetSamplingDisabled(false);
    for (const int none : {0, 2}) {
        peaks.ActivePeakWindow = none;
        peaks.HandlePeakFlags({PeakFlags::Start});
    }
    EXPECT_EQ(events, QStringList());
    EXPECT_TRUE(peaks.PeakInProgress());
}

TEST_F(OnlinePeaks, AnEventMayStopEverythingInTheMiddleOfALateTick)
{
    Start(2, 500);
    QObject::connect(&data.Link, &RunLink::PeakEvent, [this] {
        Stop(formats::ChannelSet::All());
        snapshot.Method.PeakWindows.clear();
    });
    Stall(90s);
    recorder.GetData();

    EXPECT_EQ(events, QStringList{Opened});
    EXPECT_LT(StoredSamples(1).size(), 80u);
    EXPECT_GT(StoredSamples(1).size(), 40u);
    EXPECT_EQ(StoredSamples(1), StoredSamples(2));
}

} // namespace
} // namespace dv::acquisition
