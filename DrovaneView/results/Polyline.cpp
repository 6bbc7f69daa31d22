#include "results/Polyline.h"

namespace dv::results {
namespace {

/// Where the copies of a one-dot line lie that together make a line of the wanted width, in dots.
std::vector<QPointF> PassesFor(double dots)
{
    if (dots < 1.5)
        return {{-0.12, -0.12}, {0.12, 0.12}};
    const double reach = (dots - 1) / 2;
    return {{-reach, 0}, {reach, 0}, {0, -reach}, {0, reach}};
}

} // namespace

void StrokeCurve(const Canvas& canvas, const QPolygonF& points, const QColor& colour, LineWeight weight)
{
    QPainter& painter = canvas.Painter();
    if (canvas.OnPaper()) {
        painter.setPen(QPen(colour, canvas.CurveWidth(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(points);
        return;
    }
    // Qt fills the outline of any pen wider than a dot, which takes seconds for a noisy signal.
    painter.setPen(QPen(colour, 0));
    if (weight == LineWeight::Fine)
        return painter.drawPolyline(points);
    for (const QPointF offset : PassesFor(canvas.CurveWidth() * canvas.Density()))
        painter.drawPolyline(points.translated(offset / canvas.Density()));
}

void Polyline::Add(QPointF pixel)
{
    if (!std::isfinite(pixel.x() + pixel.y()))
        return;
    // A line towards a point this far out is upright to the eye, and printers stay within their number range.
    constexpr double Reach = 30000;
    pixel.setY(std::clamp(pixel.y(), canvas.Plot().top() - Reach, canvas.Plot().bottom() + Reach));

    const double dot = std::floor(pixel.x() * canvas.Density());
    if (column != dot) {
        CloseColumn();
        column = dot;
        highest = lowest = pixel;
    } else if (pixel.y() < highest.y()) {
        highest = pixel;
        highestFirst = false;
    } else if (pixel.y() > lowest.y()) {
        lowest = pixel;
        highestFirst = true;
    }
}

void Polyline::Stroke(const QColor& colour, LineWeight weight)
{
    CloseColumn();
    StrokeCurve(canvas, points, colour, weight);
    points.clear();
}

void Polyline::CloseColumn()
{
    if (!std::exchange(column, std::nullopt))
        return;
    points << (highestFirst ? highest : lowest);
    if (highest != lowest)
        points << (highestFirst ? lowest : highest);
}

} // namespace dv::results
