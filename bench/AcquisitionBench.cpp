#include "acquisition/ui/AnalysisArea.h"
#include "support/AcquisitionRig.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace dv::acquisition {
namespace {

using formats::ChannelSet;
using formats::TimeTableFunction;

constexpr int SliceWidth = 100;
constexpr float DayMinutes = 24 * 60;

/// A method of 24 hours with a peak window and a mark in each, recording noisy peaks at the finest interval.
struct LongRun : test::AcquisitionRig {
    explicit LongRun(ChannelSet channels)
    {
        for (const int channel : channels.Channels())
            board.Signal[channel] = [](double seconds) {
                return 900 * std::pow(std::sin(seconds / 1200), 40) + 5 * std::sin(seconds * 7);
            };
        formats::Method& method = snapshot.Method;
        method.Lines = {method::MakeLine(0, TimeTableFunction::StartChromatogram,
                                         method::StartChromatogramLine{channels, SliceWidth}),
                        method::MakeLine(0, TimeTableFunction::CompositionMajorPump, method::CompositionLine{{80, 20}}),
                        method::MakeLine(DayMinutes, TimeTableFunction::StopAll)};
        for (float minute = 20; minute < DayMinutes; minute += 60) {
            method.PeakWindows.push_back({.StartPosition = minute, .EndPosition = minute + 20});
            snapshot.EventMarks.push_back({.Label = std::string("Peak Start"), .Time = minute});
        }

        StartAcquisition();
        runState.RunReady = runState.RunActive = data.Analysis.PlanChannels();
        data.Analysis.OpenMethodWindows();
        data.Analysis.PrepareAnalysisWindows();
        data.Peaks.BeginRun();
        for (const int channel : channels.Channels())
            data.Recorder.StartChromatogram(channel, SliceWidth, 0);
    }
};

/// With the writes to the temporary files, peak detection and the display panel's texts.
void TickWithEighteenChannels(benchmark::State& state)
{
    LongRun run(ChannelSet::All());
    for (auto _ : state)
        run.Acquire(LongRun::Tick);
}
BENCHMARK(TickWithEighteenChannels)->Iterations(10'000)->Unit(benchmark::kMillisecond);

/// A tick and the whole window of 1600 x 800 pixels after it.
void PaintALiveWindow(benchmark::State& state)
{
    LongRun run({1});
    for (std::int64_t done = 0; done < state.range(0) * 3; ++done) {
        run.Stall(std::chrono::seconds(20));
        run.data.Recorder.GetData();
    }
    AnalysisArea area({run.data.Analysis, run.data.Buffers, run.data.Peaks, run.snapshot, run.runState, run.config,
                       run.settings, run.protocol, run.user, run.errors});
    area.resize(1600, 800);
    area.show();
    QImage screen(area.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        run.Acquire(LongRun::Tick);
        area.render(&screen);
    }
}
BENCHMARK(PaintALiveWindow)->ArgName("minute")->Arg(30)->Arg(1410)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace dv::acquisition

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
