#include "results/Curves.h"

#include "results/Polyline.h"

namespace dv::results {
namespace {

/// The kinds of the peak detector's events that a baseline passes through.
enum BaselineEvent { BaselineStart = 1, BaselineEnd = 3, Valley = 5, BaselineTouch = 6, Shoulder = 7 };

double XOf(const Canvas& canvas, const LoadedChannel& channel, float minutesFromStart)
{
    const ChromatogramView& view = canvas.View();
    return canvas.Scale().X(view.PositionAt(view.Channels[channel.Number()].ChannelStart + minutesFromStart));
}

double YOf(const Canvas& canvas, float raw)
{
    return canvas.Scale().Y(canvas.View().ValueOf(raw));
}

LineWeight WeightAmong(std::size_t curves)
{
    constexpr std::size_t Crowd = 6;
    return curves > Crowd ? LineWeight::Fine : LineWeight::Normal;
}

void DrawCurve(const Canvas& canvas, const LoadedChannel& channel, const QColor& colour, LineWeight weight,
               QPointF shift = {})
{
    const auto& [times, values, lowest, highest] = channel.Curve;
    Polyline line(canvas);
    // Of the points beside the plot only the nearest on either side count.
    std::optional<QPointF> before;
    for (std::size_t index = 0; index < times.size(); ++index) {
        const QPointF pixel = QPointF(XOf(canvas, channel, times[index]), YOf(canvas, values[index])) + shift;
        if (pixel.x() < canvas.Plot().left()) {
            before = pixel;
            continue;
        }
        if (before) {
            line.Add(*before);
            before.reset();
        }
        line.Add(pixel);
        if (pixel.x() > canvas.Plot().right())
            break;
    }
    line.Stroke(colour, weight);
}

void DrawBaselines(const Canvas& canvas, const LoadedChannel& channel)
{
    constexpr double MillisecondsPerMinute = 60000;
    const QColor colour = canvas.Monochrome() ? Qt::black : Qt::red;
    std::optional<QPointF> pen;
    // A skimmed rider's tangent begins where the common line ends, above it, and ends where the common line goes on,
    // below it: the common line runs on under the rider.
    std::optional<QPointF> ended;
    std::optional<QPointF> underRider;
    for (const formats::PeakEventEntry& event : channel.Events) {
        const double minutes = channel.Header.SliceWidth * (event.PointIndex / MillisecondsPerMinute);
        const double x = XOf(canvas, channel, static_cast<float>(minutes));
        const QPointF onCurve(x, YOf(canvas, event.SecondValue)), onBaseline(x, YOf(canvas, event.BaselineValue));
        const bool drop = event.Kind == Valley || event.Kind == Shoulder;
        const QPointF next = drop ? onBaseline : onCurve;
        if (!std::isfinite(x + onCurve.y() + next.y()))
            continue;
        if (event.Kind == BaselineStart) {
            const bool switched = ended && ended->x() == x && ended->y() != onCurve.y();
            const std::optional<QPointF> left = std::exchange(underRider, std::nullopt);
            if (switched && onCurve.y() < ended->y())
                underRider = ended;
            else if (switched && left)
                StrokeCurve(canvas, {*left, onCurve}, colour);
            pen = onCurve;
        } else if (drop || event.Kind == BaselineEnd || event.Kind == BaselineTouch) {
            if (pen && pen->x() != x)
                StrokeCurve(canvas, {*pen, next}, colour);
            pen = next;
            if (event.Kind == BaselineEnd)
                ended = next;
        }
        if (drop && x > canvas.Plot().left() && x < canvas.Plot().right())
            StrokeCurve(canvas, {onCurve, onBaseline}, colour);
    }
}

QColor CurveColour(const Canvas& canvas, const ChannelProperties& settings, bool lastTrace)
{
    if (canvas.OnPaper())
        return canvas.Monochrome() ? QColor(Qt::black) : settings.PrinterColor;
    return lastTrace ? settings.LastColor : settings.CurrentColor;
}

} // namespace

void PlotChromatogram(const Canvas& canvas, const StoredRun& run, const Configuration& config,
                      const PlotOptions& options)
{
    const formats::ChannelSet wanted =
        options.Channel ? formats::ChannelSet{options.Channel} : canvas.View().ShowChannel;
    const std::vector<int> numbers = (wanted & run.ChannelsWithData()).Channels();
    for (const int number : numbers) {
        const LoadedChannel* channel = run.Channel(number);
        DrawCurve(canvas, *channel, CurveColour(canvas, config.ChannelTable[number], options.LastTrace),
                  WeightAmong(numbers.size()));
        if (!options.LastTrace)
            DrawBaselines(canvas, *channel);
    }
}

void PlotComparison(const Canvas& canvas, std::span<const StoredRun> runs, const Configuration& config, QPointF shift)
{
    const int count = std::min(static_cast<int>(runs.size()), MaxComparedFiles);
    for (int layer = 0; layer < count; ++layer) {
        const int place = canvas.OnPaper() ? layer : count - 1 - layer;
        const CompareColor& colours = config.CompareColors[place + 1];
        for (const LoadedChannel& channel : runs[place].Channels) {
            if (canvas.View().ShowChannel.Contains(channel.Number()))
                DrawCurve(canvas, channel, canvas.OnPaper() ? colours.PrinterColor : colours.DisplayColor,
                          WeightAmong(runs.size()), QPointF(shift.x(), -shift.y()) * place);
        }
    }
}

} // namespace dv::results
