#include "RecordingRig.h"

#include "acquisition/BoardSource.h"
#include "acquisition/ui/AnalysisArea.h"
#include "common/ui/DialogOperator.h"
#include "support/SimulatedBoard.h"

#include <QApplication>

namespace dv::acquisition {
namespace {

/// Every input of the real library's board rises by one a tick, so a lost or repeated point shows as another step.
struct OnTheSimulatedBoard : RecordingRig, testing::Test {
    void Sample(int ticks, bool withTick = true)
    {
        while (ticks-- > 0) {
            ++level;
            for (std::int16_t channel = 1; channel <= BoardChannelCount; ++channel)
                simulated.SetSignal(channel, level);
            simulated.Advance(Tick);
            clock.Advance(Tick);
            if (withTick)
                recorder.GetData();
        }
        QCoreApplication::processEvents();
    }

    test::SimulatedBoard simulated{scratch.Path()};
    float level = 0;
};

TEST_F(OnTheSimulatedBoard, EighteenChannelsLoseAndRepeatNoPointWhateverHappensAroundThem)
{
    constexpr int FlatStart = 10;
    AnalysisArea area{{analysis, data.Buffers, peaks, snapshot, runState, config, settings, protocol, user, errors}};
    area.show();
    DialogOperator screen;
    recorder.StartAcquisition(std::make_unique<BoardSource>(simulated));
    Sample(20);
    BeginRun();

    // Points are waiting on the board at every start, stop and change of a window.
    for (int channel = 1; channel <= MaxChannels; ++channel) {
        Start(channel, 100);
        Sample(3, false);
    }
    screen.Notify({"A box that nobody closes"});
    for (int channel = 1; channel <= MaxChannels; ++channel) {
        analysis.ShowAnalysisWindow(channel, false);
        Sample(40);
        analysis.ShowAnalysisWindow(channel, true);
        Sample(20, false);
    }
    for (int channel = 1; channel <= MaxChannels; ++channel) {
        Stop({channel});
        Sample(3, false);
    }

    for (int channel = 1; channel <= MaxChannels; ++channel) {
        const std::vector<float> samples = StoredSamples(channel);
        ASSERT_EQ(samples.size(), MaxChannels * 63u) << "channel " << channel;
        // The user channel is a point behind its sources, and so is the end of its flat start.
        const std::size_t flatStart = FlatStart + (channel == UserChannelNumber ? 1 : 0);
        for (std::size_t index = flatStart; index < samples.size(); ++index)
            ASSERT_NEAR(samples[index] - samples[index - 1], 1, 0.1) << "channel " << channel << ", point " << index;
    }
    EXPECT_EQ(user.Texts, QStringList());
}

} // namespace
} // namespace dv::acquisition
