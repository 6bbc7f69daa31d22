#pragma once

#include "results/Canvas.h"

namespace dv::results {

/// `Fine` is one dot of the screen wide, which keeps a crowd of curves readable and quick. Paper makes no difference.
enum class LineWeight { Normal, Fine };

/// A smooth line of the canvas' curve width through pixels, which may lie far outside the plot.
void StrokeCurve(const Canvas& canvas, const QPolygonF& points, const QColor& colour,
                 LineWeight weight = LineWeight::Normal);

/// Collects a curve from left to right. Of the points that fall into one column of the device it keeps the highest and
/// the lowest, so the line looks the same and its cost is bound by the plot's width.
class Polyline {
public:
    explicit Polyline(const Canvas& canvas) : canvas(canvas) {}

    /// A point that is not finite is left out.
    void Add(QPointF pixel);
    /// Draws what was added and begins a new line.
    void Stroke(const QColor& colour, LineWeight weight = LineWeight::Normal);

private:
    void CloseColumn();

    const Canvas& canvas;
    QPolygonF points;
    std::optional<double> column;
    QPointF highest, lowest;
    bool highestFirst = false;
};

} // namespace dv::results
