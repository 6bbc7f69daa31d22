#include "KATRO/LibraryCopy.h"
#include "KATRO/MadeSignal.h"

#include <benchmark/benchmark.h>

#include <atomic>

namespace {

using namespace dv::test;

std::atomic<long> allocations;

/// At 100 ms, with noise and drift, and a tailing peak every five minutes.
std::vector<float> Recording(std::int64_t points)
{
    const auto peaks = [](double seconds) { return MadePeak{100, 4, 100, 6}.At(std::fmod(seconds, 300)); };
    return MadeSignal{.Seconds = static_cast<double>(points) / 10.0, .Drift = 0.05, .Baseline = peaks, .Noise = 0.02}
        .Samples();
}

/// Integrates the result file at `path` over and over, in one window from 0 to `end` minutes.
void MeasurePeak(benchmark::State& state, const LibraryCopy& dll, const std::string& path, float slope, float end)
{
    const PeakDetectionWindow windows[]{{0, end, slope, 250, 5}, {-1}};
    const float limiterTimes[]{-1};
    std::vector<PeakResultEntry> peaks(KatroMaxPeaks);
    std::vector<PeakEventEntry> events(KatroMaxPeakEvents);
    std::int16_t peakCount = 0;
    std::int16_t eventCount = 0;
    for (auto _ : state)
        DLL(Peak)(path.c_str(), windows, limiterTimes, peaks.data(), &peakCount, events.data(), &eventCount, 1);
    state.counters["peaks"] = peakCount;
}

void PeakOfAStoredRun(benchmark::State& state)
{
    const LibraryCopy dll;
    const std::string path =
        WriteResultFile(dll.Folder / "run.rfp", {.Segments = {SegmentOf(1, Recording(state.range(0)), 100)}});
    MeasurePeak(state, dll, path, static_cast<float>(state.range(1)), 1e4);
}
// At the lower slope the noise matters, and the detector runs a second time on bunches of points.
BENCHMARK(PeakOfAStoredRun)
    ->ArgNames({"points", "slope"})
    ->ArgsProduct({{108'000, 216'000, 432'000, 864'000}, {500, 10}})
    ->Unit(benchmark::kMillisecond);

/// A crowded run of a temperature programme, 40 ms a point: 58 peaks in 21.6 minutes of small and large ones, fused
/// in pairs and threes and riding on tails, on a baseline that climbs as the oven heats; `repeats` times over.
std::vector<float> CrowdedRecording(int repeats)
{
    constexpr double Segment = 1296;
    std::vector<MadePeak> ladder;
    for (int n = 0; n < 58; ++n) {
        const double centre = 40 + 21.5 * n - (n % 3 == 2 ? 9 : 0);
        ladder.push_back({centre, 0.8 + 0.03 * n, 0.3 + (n * 37 % 29), n % 4 == 0 ? 1.5 : 0});
    }
    const auto signal = [ladder](double seconds) {
        const double at = std::fmod(seconds, Segment);
        double value = 2 * (1 - std::exp(-at / 400));
        for (const MadePeak& peak : ladder)
            value += peak.At(at);
        return value;
    };
    return MadeSignal{.IntervalMs = 40, .Seconds = Segment * repeats, .Baseline = signal, .Noise = 0.005}.Samples();
}

void PeakOfACrowdedRun(benchmark::State& state)
{
    const LibraryCopy dll;
    const std::vector<float> samples = CrowdedRecording(static_cast<int>(state.range(0)));
    const std::string path = WriteResultFile(dll.Folder / "crowded.rfp", {.Segments = {SegmentOf(1, samples, 40)}});
    MeasurePeak(state, dll, path, 20, 1e5);
}
// The time should grow as the run does: as much a repeat at 100 repeats as at one.
BENCHMARK(PeakOfACrowdedRun)->ArgName("repeats")->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void DoPeakOfOnePoint(benchmark::State& state)
{
    const LibraryCopy dll;
    const std::vector<float> points = Recording(30'000);
    DLL(InitPeak)(100);
    DLL(SetParam)(500, static_cast<std::int16_t>(state.range(0)), 250);
    const auto doPeak = DLL(DoPeak);
    const long before = allocations;
    std::size_t next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(doPeak(points[next++ % points.size()]));
    state.counters["allocations"] = static_cast<double>(allocations - before);
}
BENCHMARK(DoPeakOfOnePoint)->ArgName("filter")->Arg(5)->Arg(255);

} // namespace

// The library allocates through these too.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    ++allocations;
    if (void* memory = std::malloc(size))
        return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept
{
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

BENCHMARK_MAIN();
