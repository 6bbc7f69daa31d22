#include "results/LiveTrace.h"

#include "results/Polyline.h"

namespace dv::results {
namespace {

constexpr std::size_t GroupSize = 8;
constexpr LiveTrace::Extremes NoExtremes{std::numeric_limits<float>::infinity(),
                                         -std::numeric_limits<float>::infinity()};

void Include(LiveTrace::Extremes& extremes, LiveTrace::Extremes more)
{
    extremes = {std::min(extremes.Min, more.Min), std::max(extremes.Max, more.Max)};
}

void Include(LiveTrace::Extremes& extremes, float sample)
{
    Include(extremes, {sample, sample});
}

template <class Entry>
LiveTrace::Extremes OfLastGroup(const std::vector<Entry>& entries)
{
    LiveTrace::Extremes extremes = NoExtremes;
    for (const Entry& entry : std::span(entries).last(GroupSize))
        Include(extremes, entry);
    return extremes;
}

/// Takes the entries at both ends that fill no whole group, and leaves the range of the groups between them.
template <class Entry>
void TakeEnds(const std::vector<Entry>& entries, std::size_t& first, std::size_t& last, LiveTrace::Extremes& extremes)
{
    while (first < last && first % GroupSize != 0)
        Include(extremes, entries[first++]);
    while (first < last && last % GroupSize != 0)
        Include(extremes, entries[--last]);
    first /= GroupSize;
    last /= GroupSize;
}

/// A signal beyond the shown values stays in sight, on the edge.
double YWithinPlot(const Canvas& canvas, float raw)
{
    return std::clamp(canvas.Scale().Y(canvas.View().ValueOf(raw)), canvas.Plot().top() + 1,
                      canvas.Plot().bottom() - 1);
}

} // namespace

void LiveTrace::Append(float sample)
{
    samples.push_back(sample);
    if (samples.size() % GroupSize != 0)
        return;
    Extremes group = OfLastGroup(samples);
    for (std::size_t level = 0;; ++level) {
        if (level == levels.size())
            levels.emplace_back();
        levels[level].push_back(group);
        if (levels[level].size() % GroupSize != 0)
            return;
        group = OfLastGroup(levels[level]);
    }
}

void LiveTrace::Clear()
{
    // A day's points: the memory goes back, so that a stopped channel does not hold it beside the result file.
    samples = {};
    levels = {};
}

LiveTrace::Extremes LiveTrace::ExtremesOf(std::size_t first, std::size_t last) const
{
    Extremes extremes = NoExtremes;
    TakeEnds(samples, first, last, extremes);
    for (std::size_t level = 0; first < last; ++level)
        TakeEnds(levels[level], first, last, extremes);
    return extremes;
}

void PlotTrace(const Canvas& canvas, const LiveTrace& trace, float start, int sliceWidth, const QColor& colour)
{
    const std::span<const float> samples = trace.Samples();
    if (samples.empty() || sliceWidth <= 0)
        return;
    const ChromatogramView& view = canvas.View();
    const ChartScale& scale = canvas.Scale();
    const double step = sliceWidth / 60000.0;
    const auto xAfter = [&](std::size_t count) {
        return scale.X(view.PositionAt(static_cast<float>(start + static_cast<double>(count) * step)));
    };
    const auto samplesLeftOf = [&](double x) {
        const double count = std::floor((view.MinutesAt(scale.TimeAt(x)) - start) / step);
        return count > 0 ? static_cast<std::size_t>(std::min(count, static_cast<double>(samples.size()))) : 0;
    };

    Polyline line(canvas);
    std::size_t first = samplesLeftOf(canvas.Plot().left());
    line.Add({xAfter(first), YWithinPlot(canvas, samples[first > 0 ? first - 1 : 0])});
    const double dot = 1 / canvas.Density();
    for (double x = canvas.Plot().left(); x < canvas.Plot().right() && first < samples.size(); x += dot) {
        const std::size_t last = samplesLeftOf(x + dot);
        if (last <= first)
            continue;
        const auto [lowest, highest] = trace.ExtremesOf(first, last);
        const bool rising = samples[first] <= samples[last - 1];
        line.Add({xAfter(first + 1), YWithinPlot(canvas, rising ? lowest : highest)});
        line.Add({xAfter(last), YWithinPlot(canvas, rising ? highest : lowest)});
        first = last;
    }
    if (first < samples.size())
        line.Add({xAfter(first + 1), YWithinPlot(canvas, samples[first])});
    line.Stroke(colour);
}

void PlotSweep(const Canvas& canvas, std::span<const float> samples, std::size_t newest, const QColor& colour)
{
    constexpr double GapWidth = 6;
    const auto xAfter = [&](std::size_t count) {
        return canvas.Plot().left() +
               canvas.Plot().width() * static_cast<double>(count) / static_cast<double>(samples.size());
    };
    Polyline line(canvas);
    for (std::size_t index = 0; index < samples.size(); ++index) {
        if (index == newest)
            line.Stroke(colour);
        const double x = xAfter(index + 1);
        if (newest == 0 || index < newest || x > xAfter(newest) + GapWidth)
            line.Add({x, YWithinPlot(canvas, samples[index])});
    }
    line.Stroke(colour);
}

} // namespace dv::results
