#include "formats/ResultFile.h"
#include "method/LineParameters.h"

#include <benchmark/benchmark.h>

namespace dv::method {
namespace {

/// As many lines as there can be, all of them flow lines, in falling order.
Method LongestMethod()
{
    Method method;
    for (int left = formats::MaxLines; left > 0; --left) {
        const FlowLine flow{static_cast<float>(1 + left % 5)};
        method.Lines.push_back(MakeLine(static_cast<float>(left), TimeTableFunction::FlowrateMajorPump, flow));
    }
    return method;
}

void SortAndConvertTheLongestMethod(benchmark::State& state)
{
    const Method longest = LongestMethod();
    for (auto _ : state) {
        Method method = longest;
        SortTimeTable(method.Lines);
        ChangeProgrammingMode(method, ProgrammingMode::Volume);
        ChangeProgrammingMode(method, ProgrammingMode::Time);
        benchmark::DoNotOptimize(method);
    }
}
BENCHMARK(SortAndConvertTheLongestMethod)->Unit(benchmark::kMillisecond);

void TakeOneChannelFromALongRun(benchmark::State& state)
{
    formats::ResultFile run;
    for (std::int16_t channel = 1; channel <= MaxChannels; ++channel) {
        run.Segments.push_back({.Header = {.Channel = channel, .SliceWidth = 100}});
        run.Segments.back().SetSamples(std::vector<float>(864'000, 1));
    }
    const std::string bytes = *formats::EncodeResultFile(run);
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::FindChannels(bytes)->back().Samples());
}
BENCHMARK(TakeOneChannelFromALongRun)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace dv::method

BENCHMARK_MAIN();
