#include "RecordingRig.h"

#include "acquisition/DemoSource.h"
#include "acquisition/UserChannel.h"

#include <gmock/gmock.h>

namespace dv::acquisition {
namespace {

using formats::ChannelSet;
using testing::Each;
using testing::ElementsAre;
using testing::ElementsAreArray;
using Operation = UserChannelDefinition::Operation;

/// Channel 1 and the user channel, which copies it, start together three seconds after their line's place.
void RecordTheUserChannelBesideItsSource(RecordingRig& rig)
{
    for (const int channel : {1, UserChannelNumber}) {
        rig.analysis.ShowAnalysisWindow(channel, true);
        rig.recorder.StartChromatogram(channel, 500, 0);
    }
    rig.Acquire(8s);
    rig.Stop(ChannelSet::All());
}

/// Point k of the user channel is its source's point k - 1, the flat start included.
void ExpectTheUserChannelOneBehind(const RecordingRig& rig)
{
    const std::vector<float> source = rig.StoredSamples(1);
    std::vector<float> behind = rig.StoredSamples(UserChannelNumber);
    ASSERT_EQ(behind.size(), source.size());
    ASSERT_GE(source.size(), 10u);
    behind.erase(behind.begin());
    EXPECT_THAT(behind, ElementsAreArray(source.begin(), source.end() - 1));
    EXPECT_EQ(rig.StoredSamples(UserChannelNumber).front(), source.front());
}

struct Recording : RecordingRig, testing::Test {
    void SetUp() override
    {
        for (int channel = 1; channel <= BoardChannelCount; ++channel)
            board.Signal[channel] = Tenths;
        board.Kinds[17] = ChannelKind::Absent;
        StartAcquisition();
        BeginRun();
    }

    /// The differences between neighbours, behind the flat start.
    std::vector<float> Steps(int channel, int flatPoints) const
    {
        std::vector<float> samples = StoredSamples(channel);
        std::adjacent_difference(samples.begin(), samples.end(), samples.begin());
        return {samples.begin() + std::min<std::ptrdiff_t>(flatPoints, std::ssize(samples)), samples.end()};
    }
};

TEST_F(Recording, IdleChannelsSweepAndFillTheDisplayPanel)
{
    config.ChannelTable[2].Dimension = " mV ";
    config.ChannelTable[2].Factor = 0.01f;
    board.BoardTemperature = 40;
    Acquire(500s);
    board.BoardTemperature = 44;
    Acquire(500ms);

    EXPECT_EQ(data.Buffers[2].BlockPoints, 1);
    EXPECT_EQ(data.Buffers[2].Points[0], 5005);
    EXPECT_EQ(data.Buffers[2].Points[1], 10);
    EXPECT_EQ(displays[ChannelDisplay(2)].Text, "50.05 mV");
    EXPECT_EQ(displays[ChannelDisplay(17)].Text, "");
    EXPECT_EQ(displays[Display::SystemTemp].Text, "41.0 °C");
}

TEST_F(Recording, ValuesAreFormattedByMagnitudeAndDimension)
{
    for (const auto& [point, dimension, text] :
         std::vector<std::tuple<float, QString, QString>>{{0.5f, "mV", "0.500 mV"},
                                                          {-12.3f, "mV", "-12.30 mV"},
                                                          {150, "mV", "150.0 mV"},
                                                          {1500, "mV", "1500 mV"},
                                                          {0.52f, "°C", "0.5 °C"}}) {
        config.ChannelTable[1].Dimension = dimension;
        board.Feed({{1, point}});
        recorder.GetData();
        EXPECT_EQ(recorder.FormatChannelValue(1), text);
    }
}

TEST_F(Recording, AMinuteIsStoredAsMeasured)
{
    Start(1, 500);
    Acquire(1min);
    Stop({1});

    const std::vector<float> samples = StoredSamples(1);
    ASSERT_EQ(samples.size(), 120u);
    EXPECT_EQ(samples[0], 10);
    for (int index = 1; index < 120; ++index)
        ASSERT_EQ(samples[index], 5 * (index + 1));
    EXPECT_TRUE(data.Buffers[1].Baseline);
    EXPECT_EQ(user.Texts, QStringList());
}

TEST_F(Recording, TheTemporaryFileGrowsByHundredsAndGoesAtTheStop)
{
    Start(3, 100);
    Acquire(10s);
    EXPECT_EQ(ReadBytes("Run0001(3).tmp").size(), 0);
    Acquire(100ms);
    EXPECT_EQ(ReadBytes("Run0001(3).tmp").size(), 400);
    Stop({3});
    EXPECT_FALSE(QFile::exists(folder.File("Run0001(3).tmp")));
    EXPECT_EQ(board.IntervalMs, 500);
}

TEST_F(Recording, TheStartIsAlignedWithTheRunClockEvenWhenLineOrTickComeLate)
{
    analysis.ShowAnalysisWindow(1, true);
    Acquire(2s);
    recorder.StartChromatogram(1, 500, 0);
    Stall(3s);
    Stop({1});
    EXPECT_THAT(StoredSamples(1), ElementsAre(30, 30, 30, 30, 30, 30, 35, 40, 45, 50));

    // Further back than one block holds.
    Acquire(3min);
    recorder.StartChromatogram(1, 100, 0);
    Acquire(1s);
    EXPECT_EQ(test::Held(data.Buffers[1].Recording).PointCount(), 1860);
    EXPECT_EQ(user.Texts, QStringList());
}

TEST_F(Recording, OnlyAPresentEnabledAndIdleChannelStarts)
{
    recorder.StartChromatogram(1, 500, 0);
    for (const int channel : {0, 17, 19})
        Start(channel, 500);
    EXPECT_TRUE(recorder.RunningChannels().IsEmpty());

    Start(1, 500);
    Acquire(5s);
    Start(1, 100);
    EXPECT_EQ(test::Held(data.Buffers[1].Recording).PointCount(), 10);
    EXPECT_EQ(board.IntervalMs, 500);
}

TEST_F(Recording, ChannelsWithDifferentSliceWidthsKeepTheirOwnTimeAxis)
{
    Start(1, 500);
    Acquire(10s);
    Start(2, 200);
    Acquire(10s);
    Stop({2});
    Acquire(10s);
    Stop({1});

    EXPECT_EQ(StoredSamples(1).size(), 60u);
    EXPECT_EQ(StoredSamples(1).back(), 298) << "the mean of the board's last five points";
    EXPECT_EQ(StoredSamples(2).size(), 50u);
    EXPECT_THAT(Steps(2, 5), Each(2));
}

TEST_F(Recording, AChannelWhoseWindowWasClosedIsStillStoppedAndSaved)
{
    Start(1, 100);
    Acquire(3s);
    EXPECT_TRUE(analysis.RequestClose(1, CloseRequest::Window));
    Acquire(3s);
    Stop(ChannelSet::All());
    EXPECT_EQ(StoredSamples(1).size(), 60u);
}

TEST_F(Recording, AJumpIsFilledWithTheLastLevel)
{
    board.Signal[1] = [](double) { return 7.3; };
    Start(1, 500);
    Acquire(5s);
    recorder.FillJumpGap(120);
    Stop({1});

    const std::vector<float> samples = StoredSamples(1);
    ASSERT_EQ(samples.size(), 250u);
    EXPECT_THAT(std::span(samples).last(240), Each(7));
}

TEST_F(Recording, ThresholdAreasGetPhysicalValuesOfRecordingChannelsOnly)
{
    config.ChannelTable[2].Factor = 2;
    config.ChannelTable[2].Offset = 1;
    std::vector<std::tuple<int, float, int>> heard;
    QObject::connect(&data.Link, &RunLink::PointRecorded,
                     [&](int channel, float value, int sliceWidth) { heard.emplace_back(channel, value, sliceWidth); });
    Start(2, 200);
    Acquire(400ms);
    EXPECT_THAT(heard, ElementsAre(std::tuple(2, 5.0f, 200), std::tuple(2, 9.0f, 200)));
}

TEST_F(Recording, TheUserChannelRecordsTheSumOfThePreviousPassAtItsOwnInterval)
{
    board.Signal[10] = [](double) { return 1000; };
    config.UserChannel.Sources = {0, 0, 8};
    config.UserChannel.Operations[1] = Operation::Add;
    Start(UserChannelNumber, 200);
    Acquire(2s);
    Stop({UserChannelNumber});
    EXPECT_THAT(StoredSamples(UserChannelNumber),
                ElementsAre(1010, 1010, 1010, 1010, 1010, 1010, 1012, 1014, 1016, 1018));
}

TEST_F(Recording, TheUserChannelsFirstPointIsOfTheRunsFirstPass)
{
    board.Signal[1] = [](double seconds) { return seconds < 1.05 ? 20000 : 10 * seconds; };
    Acquire(1s);
    Start(UserChannelNumber, 500);
    Acquire(2s);
    Stop({UserChannelNumber});
    EXPECT_THAT(StoredSamples(UserChannelNumber), ElementsAre(20, 20, 20, 25));
    const Result<formats::ResultFile> file = results::ReadResultFile(snapshot.ResultPath());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->FindSegment(UserChannelNumber)->Header.MaxValue, 25);
}

TEST_F(Recording, TheUserChannelIsOnePointBehindItsSourceFromItsAlignedStartOn)
{
    Acquire(3s);
    RecordTheUserChannelBesideItsSource(*this);
    ExpectTheUserChannelOneBehind(*this);
}

TEST_F(Recording, ABadPointIsReportedOnceAndNeverStored)
{
    board.Signal[2] = [](double) { return 0; };
    board.Signal[3] = [](double seconds) { return seconds < 1.2 ? 4 : NAN; };
    config.UserChannel.Sources = {0, 0, 1};
    config.UserChannel.Operations[1] = Operation::Divide;
    Start(3, 500);
    Start(UserChannelNumber, 500);
    Acquire(2s);
    Stop(ChannelSet::All());

    EXPECT_THAT(StoredSamples(3), ElementsAre(4, 4, 4, 4));
    EXPECT_THAT(StoredSamples(UserChannelNumber), ElementsAre(10, 10, 10, 15));
    ASSERT_EQ(user.Texts.size(), 2);
    EXPECT_TRUE(user.Texts[0].startsWith("Error while reading User Defined Data Points"));
    EXPECT_TRUE(user.Texts[1].startsWith("Error while reading Data Points"));
}

TEST(UserChannel, JoinsItsSourcesFromLeftToRightAndCorrectsTheResult)
{
    Configuration config;
    config.ChannelTable[2].Factor = 2;
    config.ChannelTable[2].Offset = 1;
    const Pass pass{.PointValues = {0, 10, 4, 3e38f}};
    using enum Operation;
    struct Case {
        UserChannelDefinition Definition;
        float Value;
        bool Fails = false;
    };
    const std::vector<Case> cases{
        {{{0, 0, 1}, {None, Subtract}}, 3},
        {{{0, 0, 1}, {None, Multiply}}, 81},
        {{{0, 0, 1, 0}, {None, Divide, Add}}, 16},
        {{{0, 0, 1, 1}, {None, None, Add}}, 10},
        {{{0, 0}, {}, {0, 1, 2, 3, 5}}, 321.5f},
        {{{0, 1, 0}, {None, Subtract}, {0, 0, 1, 0, 5}}, -1},
        {{{0, 16, 0}, {None, Add}, {0, 7, 7}}, 55},
        {{{0, 0, 16}, {None, Add}}, 65},
        {{{0, -1}}, 0},
        {{{0, 0, 5}, {None, Add}}, 0},
        {{{0, 0, 2}, {None, Multiply}}, 10, true},
    };
    for (const Case& each : cases) {
        config.UserChannel = each.Definition;
        const UserPoint point = GetUserDefinedData(config, pass, {1, 2, 3}, 55);
        EXPECT_EQ(point.Value, each.Value) << "case " << &each - cases.data();
        EXPECT_EQ(point.Error.has_value(), each.Fails) << "case " << &each - cases.data();
    }
}

struct Demo : RecordingRig, testing::Test {};

TEST_F(Demo, TheChromatogramIsReplayedAtItsOwnPaceUntilAnyStop)
{
    recorder.StartAcquisition(std::make_unique<DemoSource>(results::DemoSignal{{1, 2, 3, 4}, 200}, clock));
    clock.SetNow({2026, 3, 2, 23, 59, 54});
    Acquire(5s);
    EXPECT_EQ(data.Buffers[5].BlockPoints, 10);

    BeginRun();
    Start(1, 500);
    Start(2, 500);
    Acquire(1200ms);
    Stop({1});
    Acquire(500ms);
    EXPECT_THAT(StoredSamples(1), ElementsAre(1, 2, 3, 4, 4, 4));
    EXPECT_LT(data.Buffers[2].Newest, 0.1f);
    EXPECT_EQ(board.Calls, QStringList());
}

TEST_F(Demo, TheUserChannelIsOnePointBehindItsSourceFromItsAlignedStartOn)
{
    std::vector<float> samples(40);
    std::iota(samples.begin(), samples.end(), 1.0f);
    recorder.StartAcquisition(std::make_unique<DemoSource>(results::DemoSignal{samples, 1000}, clock));
    BeginRun();
    Acquire(3s);
    RecordTheUserChannelBesideItsSource(*this);
    ExpectTheUserChannelOneBehind(*this);
}

TEST_F(Demo, WithoutAChromatogramNoiseComesAtTheSliceWidth)
{
    settings.DemoMode = true;
    StartAcquisition();
    BeginRun();
    Start(17, 200);
    Acquire(1min);
    Stop({17});
    EXPECT_EQ(StoredSamples(17).size(), 300u);
    EXPECT_THAT(StoredSamples(17), Each(testing::Lt(0.1f)));
}

} // namespace
} // namespace dv::acquisition
