#include "integration/Comparison.h"
#include "integration/ui/frmCompare.h"
#include "support/Rig.h"
#include "support/SampleRuns.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace dv::integration {
namespace {

/// A full list of runs of 40 minutes with two channels each, in a window of 1600 x 800 pixels.
struct FullList : test::Rig {
    FullList()
    {
        for (int run = 0; run < MaxComparedFiles; ++run) {
            const float drift = 0.01f * static_cast<float>(run);
            test::SampleRun sample;
            for (const int channel : {1, 2})
                sample.Channel({.Number = channel, .Peaks = {{9 + drift, 600, 0.3f}, {24, 900, 0.5f}}, .Length = 40});
            paths += sample.Write(folder.File(QString("Run%1.rfp").arg(run)));
        }
        window.resize(screen.size());
        comparison.OpenResultFiles(paths);
        comparison.SetOffsetMode(true);
    }

    QStringList paths;
    Comparison comparison{user, errors};
    frmCompare window{comparison, config, user, errors};
    QImage screen{1600, 800, QImage::Format_RGB32};
};

void LoadAndPaintAHundredFiles(benchmark::State& state)
{
    FullList list;
    for (auto _ : state) {
        list.comparison.OpenResultFiles(list.paths);
        list.window.render(&list.screen);
    }
}
BENCHMARK(LoadAndPaintAHundredFiles)->Unit(benchmark::kMillisecond);

void ShiftAHundredFiles(benchmark::State& state)
{
    FullList list;
    int direction = 1;
    for (auto _ : state) {
        list.comparison.ShiftBy({std::exchange(direction, -direction), 0});
        list.window.render(&list.screen);
    }
}
BENCHMARK(ShiftAHundredFiles)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace dv::integration

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
