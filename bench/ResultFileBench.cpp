#include "common/Limits.h"
#include "support/SampleRuns.h"
#include "support/ScratchFolder.h"

#include <benchmark/benchmark.h>

namespace dv::results {
namespace {

/// A day of all 18 channels at 100 ms: 864,000 points each.
const QString& LongestRun()
{
    static const test::ScratchFolder folder;
    static const QString path = [] {
        test::SampleRun run;
        for (int channel = 1; channel <= MaxChannels; ++channel)
            run.Channel({.Number = channel, .Peaks = {{600, 500, 30}}, .Length = 24 * 60, .SliceWidth = 100});
        return run.Write(ToQString((folder / "Day.rfp").native()));
    }();
    return path;
}

/// The yardstick: opening may take four times as long.
void ReadTheBytesOfTheLongestRun(benchmark::State& state)
{
    const formats::Path path = ToPath(LongestRun());
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::ReadFile(path, formats::LargestResultFile())->size());
}
BENCHMARK(ReadTheBytesOfTheLongestRun)->Unit(benchmark::kMillisecond);

void OpenTheLongestRun(benchmark::State& state)
{
    const QString& path = LongestRun();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadStoredRun(path)->Channels.size());
}
BENCHMARK(OpenTheLongestRun)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace dv::results

BENCHMARK_MAIN();
