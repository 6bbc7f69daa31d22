#include "KATRO/LibraryCopy.h"
#include "KATRO/MadeSignal.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>

namespace {

using namespace dv::test;

std::atomic<long> allocations;

/// The program folder of an earlier build, named by the variable DV_KATRO_BEFORE, whose library each benchmark of
/// `Peak` is also run with, and whose tables are compared with those of this build.
std::optional<std::filesystem::path> before;

/// The peaks and events of one call of `Peak`, as it writes them.
struct Table {
    std::vector<PeakResultEntry> Peaks = std::vector<PeakResultEntry>(KatroMaxPeaks);
    std::vector<PeakEventEntry> Events = std::vector<PeakEventEntry>(KatroMaxPeakEvents);
    std::int16_t PeakCount = 0;
    std::int16_t EventCount = 0;

    void Fill(const LibraryCopy& dll, const std::string& path, const PeakDetectionWindow* windows)
    {
        const float limiterTimes[]{-1};
        DLL(Peak)(path.c_str(), windows, limiterTimes, Peaks.data(), &PeakCount, Events.data(), &EventCount, 1);
    }

    bool operator==(const Table& other) const
    {
        const auto bytes = [](const auto& entries, std::size_t count) {
            return std::string_view(reinterpret_cast<const char*>(entries.data()), count * sizeof(entries[0]));
        };
        return PeakCount == other.PeakCount && EventCount == other.EventCount &&
               bytes(Peaks, PeakCount) == bytes(other.Peaks, PeakCount) &&
               bytes(Events, EventCount) == bytes(other.Events, EventCount);
    }
};

/// A result file of one channel, and how long its trace is.
struct Written {
    std::string Path;
    float Minutes = 0;
};

Written Write(const ScratchFolder& folder, const char* name, std::vector<float> samples, std::int16_t intervalMs)
{
    const float minutes = static_cast<float>(samples.size()) * static_cast<float>(intervalMs) / 60'000;
    return {WriteResultFile(folder / name, {.Segments = {SegmentOf(1, std::move(samples), intervalMs)}}), minutes};
}

double Median(std::vector<double> values)
{
    const auto middle = values.begin() + std::ssize(values) / 2;
    std::ranges::nth_element(values, middle);
    return *middle;
}

/// Integrates the result file over and over, in one window from 0 to `end` minutes. With an earlier build it
/// integrates it with that one too, by turns, so that both see the same load of the machine, and gives the median
/// times of both and their ratio. It also counts the windows of `compareMinutes` in which the two write different
/// tables: a table holds only so many peaks, so a long trace is compared a window at a time, and as a whole.
void MeasurePeak(benchmark::State& state, const LibraryCopy& dll, const Written& file, float slope, float end,
                 float compareMinutes)
{
    const std::string& path = file.Path;
    const PeakDetectionWindow windows[]{{0, end, slope, 250, 5}, {-1}};
    const std::optional<LibraryCopy> earlier =
        before ? std::optional<LibraryCopy>(std::in_place, std::string_view{}, *before) : std::nullopt;
    Table table;
    std::vector<double> now;
    std::vector<double> then;
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration duration) {
        return std::chrono::duration<double, std::milli>(duration).count();
    };
    for (auto _ : state) {
        const auto start = Clock::now();
        table.Fill(dll, path, windows);
        now.push_back(ms(Clock::now() - start));
        if (earlier) {
            state.PauseTiming();
            Table earlierTable;
            const auto earlierStart = Clock::now();
            earlierTable.Fill(*earlier, path, windows);
            then.push_back(ms(Clock::now() - earlierStart));
            state.ResumeTiming();
        }
    }
    state.counters["peaks"] = table.PeakCount;
    if (!earlier)
        return;
    state.counters["before_ms"] = Median(then);
    state.counters["times_before"] = Median(now) / Median(then);

    const auto differ = [&](const PeakDetectionWindow* compared) {
        Table ours;
        Table theirs;
        ours.Fill(dll, path, compared);
        theirs.Fill(*earlier, path, compared);
        return !(ours == theirs);
    };
    int differing = differ(windows);
    for (float start = 0; start < file.Minutes; start += compareMinutes) {
        const PeakDetectionWindow part[]{{start, start + compareMinutes, slope, 250, 5}, {-1}};
        differing += differ(part);
    }
    state.counters["differing_tables"] = differing;
}

/// `Peak` on the result file that `write(folder, the benchmark's first argument)` writes.
template <class Write>
void MeasurePeakOn(benchmark::State& state, Write write, float slope, float compareMinutes)
{
    const LibraryCopy dll;
    MeasurePeak(state, dll, write(dll.Folder, state.range(0)), slope, 1e6, compareMinutes);
}

/// At 100 ms, with noise and drift, and a tailing peak every five minutes.
std::vector<float> Recording(std::int64_t points)
{
    const auto peaks = [](double seconds) { return MadePeak{100, 4, 100, 6}.At(std::fmod(seconds, 300)); };
    return MadeSignal{.Seconds = static_cast<double>(points) / 10.0, .Drift = 0.05, .Baseline = peaks, .Noise = 0.02}
        .Samples();
}

Written StoredRun(const ScratchFolder& folder, std::int64_t points)
{
    return Write(folder, "run.rfp", Recording(points), 100);
}

/// At 100 ms, half an hour repeated with its sizes changed each time: tall and small peaks, narrow and broad, alone,
/// fused in pairs, riding on tails and tailing long, on a baseline that drifts and waves.
std::vector<float> VariedRecording(std::int64_t points)
{
    constexpr double Repeat = 1800;
    std::vector<MadePeak> half;
    for (int n = 0; n < 24; ++n) {
        const double centre = 40 + 72 * n + (n % 5 == 1 ? -50 : 0);
        const double sigma = n % 7 == 3 ? 20 : 0.8 + (n * 13 % 9) * 0.6;
        const double height = n % 4 == 2 ? 0.3 + n * 0.05 : 5 + (n * 29 % 17) * 12;
        half.push_back({centre, sigma, height, n % 3 == 0 ? 2 * sigma : 0});
    }
    // A small peak on the tail of a tall one, and another in the valley of a fused pair.
    half.push_back({72 * 6 + 40 + 14, 1.2, 3});
    half.push_back({72 * 11 + 40 - 25, 1, 2});
    const auto signal = [half](double seconds) {
        const double at = std::fmod(seconds, Repeat);
        const double scale = 1 + 0.4 * std::sin(std::floor(seconds / Repeat) * 1.3);
        double value = 0.5 * std::sin(seconds / 2000) + 0.2 * std::sin(seconds / 170);
        for (const MadePeak& peak : half)
            value += scale * peak.At(at);
        return value;
    };
    return MadeSignal{.Seconds = static_cast<double>(points) / 10.0, .Drift = 0.02, .Baseline = signal, .Noise = 0.01}
        .Samples();
}

Written VariedRun(const ScratchFolder& folder, std::int64_t points)
{
    return Write(folder, "varied.rfp", VariedRecording(points), 100);
}

/// At 100 ms for 24 hours, a small peak every four seconds, 21,600 of them, fused with their neighbours, on a line that
/// waves by more than they stand: every one is a summit, a walk and a valley, and all share few lines.
Written WorstCase(const ScratchFolder& folder, std::int64_t points)
{
    const auto signal = [](double seconds) {
        const double at = std::fmod(seconds, 4);
        const int n = static_cast<int>(seconds / 4);
        const MadePeak peak{2, 1 + 0.1 * (n % 4), 0.15 + 0.05 * (n % 7)};
        return 0.6 * std::sin(seconds / 90) + 0.3 * std::sin(seconds / 13) + peak.At(at) + peak.At(at + 4) +
               peak.At(at - 4);
    };
    return Write(folder, "worst.rfp",
                 MadeSignal{.Seconds = static_cast<double>(points) / 10.0, .Baseline = signal, .Noise = 0.01}.Samples(),
                 100);
}

/// At 100 ms, `peaks` clear peaks 1 s wide and 6 s apart, whose heights wave by a third, on a flat line.
Written Train(const ScratchFolder& folder, std::int64_t peaks)
{
    const auto signal = [peaks](double seconds) {
        double value = 10;
        const auto nearest = static_cast<std::int64_t>(std::lround((seconds - 30) / 6));
        for (std::int64_t k = std::max<std::int64_t>(nearest - 2, 0); k <= std::min(nearest + 2, peaks - 1); ++k) {
            const auto place = static_cast<double>(k);
            value += MadePeak{30.0 + 6.0 * place, 1, 20 * (1 + 0.3 * std::sin(place * 0.7))}.At(seconds);
        }
        return value;
    };
    return Write(
        folder, "train.rfp",
        MadeSignal{.Seconds = static_cast<double>(peaks) * 6 + 60, .Baseline = signal, .Noise = 0.01}.Samples(), 100);
}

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

Written CrowdedRun(const ScratchFolder& folder, std::int64_t repeats)
{
    return Write(folder, "crowded.rfp", CrowdedRecording(static_cast<int>(repeats)), 40);
}

void PeakOfAStoredRun(benchmark::State& state)
{
    MeasurePeakOn(state, StoredRun, static_cast<float>(state.range(1)), 120);
}
// At the lower slope the noise matters, and the detector runs a second time on bunches of points.
BENCHMARK(PeakOfAStoredRun)
    ->ArgNames({"points", "slope"})
    ->ArgsProduct({{108'000, 216'000, 432'000, 864'000}, {500, 10}})
    ->Unit(benchmark::kMillisecond);

void PeakOfAVariedRun(benchmark::State& state)
{
    MeasurePeakOn(state, VariedRun, 10, 60);
}
// The time should grow as the run does: as much a point at 10 million points as at 100,000.
BENCHMARK(PeakOfAVariedRun)
    ->ArgName("points")
    ->Arg(100'000)
    ->Arg(864'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);

void PeakOfTheWorstCase(benchmark::State& state)
{
    MeasurePeakOn(state, WorstCase, 10, 15);
}
BENCHMARK(PeakOfTheWorstCase)->ArgName("points")->Arg(864'000)->Unit(benchmark::kMillisecond);

void PeakOfATrain(benchmark::State& state)
{
    MeasurePeakOn(state, Train, 20, 20);
}
// As much a peak at 30,000 peaks as at 300.
BENCHMARK(PeakOfATrain)->ArgName("peaks")->Arg(300)->Arg(3'000)->Arg(30'000)->Unit(benchmark::kMillisecond);

void PeakOfACrowdedRun(benchmark::State& state)
{
    MeasurePeakOn(state, CrowdedRun, 20, 10);
}
// As much a repeat at 100 repeats as at one.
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

int main(int argc, char** argv)
{
    if (const char* folder = std::getenv("DV_KATRO_BEFORE"); folder && *folder)
        before = folder;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
