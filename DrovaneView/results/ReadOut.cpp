#include "results/ReadOut.h"

#include "common/Text.h"

namespace dv::results {
namespace {

/// Between a label and the line that it belongs to, in pixels.
constexpr double Gap = 5;

QSizeF TagSize(const Canvas& canvas, const QString& text)
{
    const QFontMetricsF metrics(canvas.Painter().font());
    return {std::ceil(metrics.horizontalAdvance(text)) + 2 * Gap, std::ceil(metrics.height()) + 2};
}

void DrawTag(const Canvas& canvas, const QRectF& box, const QString& text)
{
    constexpr double Radius = 3;
    QPainter& painter = canvas.Painter();
    painter.setPen(Qt::NoPen);
    painter.setBrush(canvas.Ink(0.9));
    painter.drawRoundedRect(box, Radius, Radius);
    painter.setPen(canvas.Background());
    painter.drawText(box, Qt::AlignCenter, text);
}

} // namespace

std::optional<ChartPoint> CurvePointAt(const ChromatogramView& view, const StoredRun& run, int channel, float position)
{
    const LoadedChannel* loaded = run.Channel(channel);
    if (!loaded || loaded->Curve.Values.empty())
        return std::nullopt;
    const float start = view.Channels[channel].ChannelStart;
    const float length = std::max(view.Channels[channel].ChannelLength, 0.0f);
    const float time = std::max(view.PositionAt(start), std::min(position, view.PositionAt(start + length)));
    const int count = static_cast<int>(loaded->Curve.Values.size());
    const double share = length > 0 ? static_cast<double>(view.MinutesAt(time) - start) / length : 0;
    const int point = std::clamp(RoundToWhole(share * count), 1, count);
    return ChartPoint{time, loaded->Scaled(loaded->Curve.Values[point - 1])};
}

std::optional<ReadOut> ShowPeakvalue(const ChromatogramView& view, const StoredRun& run, float position)
{
    const std::optional<ChartPoint> point = CurvePointAt(view, run, view.PeakValueChannel, position);
    if (!point)
        return std::nullopt;
    return ReadOut{*point, FormatInvariant(static_cast<float>(point->Time * view.UnitFactor), "0.00 ") + view.UnitText,
                   FormatInvariant(point->Value, "0.00 ") + Trim(run.Channel(view.PeakValueChannel)->Unit())};
}

void DrawReadOut(const Canvas& canvas, const ReadOut& readOut)
{
    constexpr double DotRadius = 2.5;
    const QRectF& plot = canvas.Plot();
    const QPointF point = canvas.Scale().ToPixel(readOut.Point);
    const QColor hair = canvas.Ink(0.6);
    canvas.VerticalLine(readOut.Point.Time, hair);
    canvas.Hairline({plot.left(), point.y()}, point, hair);
    canvas.Painter().setPen(Qt::NoPen);
    canvas.Painter().setBrush(canvas.Ink());
    canvas.Painter().drawEllipse(point, DotRadius, DotRadius);

    canvas.SetFont(8.25);
    const double x = std::round(std::clamp(point.x(), plot.left(), plot.right()));
    const double y = std::round(std::clamp(point.y(), plot.top(), plot.bottom()));
    QRectF time({}, TagSize(canvas, readOut.TimeText));
    time.moveBottom(plot.bottom() - 2);
    time.moveLeft(x + Gap + time.width() < plot.right() ? x + Gap : x - Gap - time.width());

    QRectF value({}, TagSize(canvas, readOut.ValueText));
    value.moveTop(y - value.height() - 2 > plot.top() ? y - value.height() - 2 : y + 3);
    value.moveLeft(plot.left() + Gap + value.width() >= x ? x + Gap : plot.left() + Gap);
    if (value.intersects(time))
        value.moveBottom(time.top() - 2);
    DrawTag(canvas, time, readOut.TimeText);
    DrawTag(canvas, value, readOut.ValueText);
}

} // namespace dv::results
