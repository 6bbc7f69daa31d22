#pragma once

#include "results/ChromatogramView.h"

#include <QRectF>

namespace dv::results {

/// Maps between a chart's positions and values and the pixels of its plot.
class ChartScale {
public:
    ChartScale(const QRectF& plot, const ChartRange& range) : plot(plot), range(range) {}

    const QRectF& Plot() const { return plot; }
    const ChartRange& Range() const { return range; }

    double X(double time) const { return plot.left() + (time - range.TimeMin) / range.TimeSpan() * plot.width(); }
    double Y(double value) const { return plot.top() + (range.ValueMax - value) / range.ValueSpan() * plot.height(); }
    QPointF ToPixel(ChartPoint point) const { return {X(point.Time), Y(point.Value)}; }
    /// The plot's full height between two positions, in either order.
    QRectF Band(float from, float to) const
    {
        return QRectF(QPointF(X(from), plot.top()), QPointF(X(to), plot.bottom())).normalized();
    }

    double TimePerPixel() const { return range.TimeSpan() / plot.width(); }
    double ValuePerPixel() const { return range.ValueSpan() / plot.height(); }
    float TimeAt(double x) const { return static_cast<float>(range.TimeMin + (x - plot.left()) * TimePerPixel()); }
    float ValueAt(double y) const { return static_cast<float>(range.ValueMax - (y - plot.top()) * ValuePerPixel()); }
    ChartPoint ToChart(QPointF pixel) const { return {TimeAt(pixel.x()), ValueAt(pixel.y())}; }

private:
    QRectF plot;
    ChartRange range;
};

} // namespace dv::results
