#include "method/LineParameters.h"
#include "methodgraphics/FunctionBars.h"
#include "results/Axes.h"
#include "results/AxisScaling.h"
#include "results/Curves.h"
#include "results/LiveTrace.h"
#include "results/ViewLoading.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <random>

namespace dv::results {
namespace {

constexpr int SliceWidth = 100;

/// Five peaks over the run, on a noisy baseline.
std::vector<float> Signal(int points, int channel)
{
    std::mt19937 random(channel);
    std::normal_distribution<float> noise(0, 3);
    std::vector<float> samples(points);
    for (int index = 0; index < points; ++index) {
        const double fromApex = std::fmod(5.0 * index / points + 0.03 * channel, 1) - 0.5;
        samples[index] = static_cast<float>(30 + 900 * std::exp(-fromApex * fromApex * 800)) + noise(random);
    }
    return samples;
}

float Minutes(std::int64_t points)
{
    return static_cast<float>(points) * SliceWidth / 60000;
}

/// A whole picture of 1600 x 800 pixels with `density` dots to each, as a chart paints it after a change.
void Repaint(benchmark::State& state, const ChromatogramView& view, int density,
             const std::function<void(const Canvas&)>& paint)
{
    const QRect picture(0, 0, 1600, 800);
    QImage image(picture.size() * density, QImage::Format_RGB32);
    image.setDevicePixelRatio(density);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        const Canvas canvas(painter, PlotWithin(picture, view, painter.font()), view, Qt::white);
        DrawAxes(canvas);
        paint(canvas);
        DrawFrame(canvas);
    }
}

/// The reader leaves `DisplayPoints` points of any run, however long.
void RepaintAStoredRun(benchmark::State& state)
{
    constexpr int Points = 864'000;
    StoredRun run;
    for (int number = 1; number <= state.range(0); ++number) {
        LoadedChannel channel{.Header = {.Channel = static_cast<std::int16_t>(number),
                                         .Points = Points,
                                         .Factor = 1,
                                         .Length = Minutes(Points)}};
        channel.Curve = {{}, Signal(ResultCurve::DisplayPoints, number), 0, 1000};
        for (int point = 1; point <= ResultCurve::DisplayPoints; ++point)
            channel.Curve.Times.push_back(Minutes(std::int64_t{point} * (Points / ResultCurve::DisplayPoints)));
        run.Channels.push_back(channel);
    }
    Configuration config = FactoryConfiguration();
    ChromatogramView view;
    LoadView(ViewMode::Print, view, run);
    benchmark::DoNotOptimize(ScaleGrafic(ViewMode::Reconstruction, view, config));
    Repaint(state, view, static_cast<int>(state.range(1)),
            [&](const Canvas& canvas) { PlotChromatogram(canvas, run, config); });
}
BENCHMARK(RepaintAStoredRun)
    ->ArgNames({"channels", "density"})
    ->ArgsProduct({{2, 18}, {1, 2}})
    ->Unit(benchmark::kMillisecond);

void RepaintALiveCurve(benchmark::State& state)
{
    LiveTrace trace;
    for (const float sample : Signal(static_cast<int>(state.range(0)), 1))
        trace.Append(sample);
    Configuration config = FactoryConfiguration();
    ChromatogramView view{.MethodTimeEnd = Minutes(state.range(0)), .Auto = {.ValueMax = 1000}};
    benchmark::DoNotOptimize(ScaleAnalysisGrafic(view, config, 1));
    Repaint(state, view, static_cast<int>(state.range(1)),
            [&](const Canvas& canvas) { PlotTrace(canvas, trace, 0, SliceWidth, Qt::blue); });
}
BENCHMARK(RepaintALiveCurve)
    ->ArgNames({"points", "density"})
    ->ArgsProduct({{8'640, 864'000, 8'640'000}, {1, 2}})
    ->Unit(benchmark::kMillisecond);

void RepaintTheLongestMethod(benchmark::State& state)
{
    std::vector<formats::TimeTableLine> lines;
    lines.reserve(formats::MaxLines);
    for (int line = 0; line < formats::MaxLines; ++line)
        lines.push_back(method::MakeLine(static_cast<float>(line), formats::TimeTableFunction::ValvePosition));
    Configuration config = FactoryConfiguration();
    ChromatogramView view{.ShowFunctions = true};
    view.LoadFunctionLines(lines);
    benchmark::DoNotOptimize(ScaleGrafic(ViewMode::Editor, view, config));
    Repaint(state, view, 1, [&](const Canvas& canvas) { methodgraphics::DisplayFunctionLines(canvas, lines, config); });
}
BENCHMARK(RepaintTheLongestMethod)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace dv::results

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
