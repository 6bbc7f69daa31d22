#include "results/Canvas.h"

#include "common/Page.h"
#include "common/Text.h"

namespace dv::results {
namespace {

/// About 400 dots to the inch.
constexpr double PaperDensity = 4;
/// In pixels, for a printout's line width of 1.
constexpr double PaperCurveWidth = 0.75;

QRectF InPixels(const QRectF& twips)
{
    return {twips.topLeft() / TwipsPerPixel, twips.size() / TwipsPerPixel};
}

} // namespace

QColor InkOn(const QColor& background)
{
    constexpr int MiddleGrey = 128;
    return qGray(background.rgb()) >= MiddleGrey ? QColor(0x1F2933) : QColor(0xEEF2F6);
}

QFont ChartFont(QFont font, double points, bool bold)
{
    constexpr double PixelsPerPoint = 96.0 / 72;
    font.setPixelSize(qRound(points * PixelsPerPoint));
    font.setBold(bold);
    font.setItalic(false);
    return font;
}

Canvas::Canvas(QPainter& painter, const QRectF& plot, const ChromatogramView& view, const QColor& background)
    : painter(painter), view(view), scale(plot, view.Shown), background(background),
      density(painter.device()->devicePixelRatioF())
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(plot.toRect());
}

Canvas::Canvas(Page& page, const QRectF& plot, const ChromatogramView& view, const formats::PrintoutSettings& printout)
    : painter(page.Painter()), view(view), scale(InPixels(plot), view.Shown), background(Qt::white), onPaper(true),
      monochrome(printout.Has(formats::ReportOption::Monochrome)),
      curveWidth(PaperCurveWidth * (printout.DrawWidth > 0 ? std::min(printout.DrawWidth, 10.0f) : 1)),
      density(PaperDensity)
{
    painter.save();
    painter.scale(TwipsPerPixel, TwipsPerPixel);
    painter.setClipRect(Plot());
    SetFont(9);
}

Canvas::~Canvas()
{
    painter.restore();
}

QColor Canvas::Ink(double opacity) const
{
    QColor ink = onPaper ? QColor(Qt::black) : InkOn(background);
    ink.setAlphaF(static_cast<float>(opacity));
    return ink;
}

void Canvas::SetFont(double points, bool bold) const
{
    painter.setFont(ChartFont(painter.font(), points, bold));
}

void Canvas::VerticalLine(float time, const QColor& colour, Qt::PenStyle style) const
{
    const double x = scale.X(time);
    if (x >= Plot().left() && x <= Plot().right())
        Hairline({x, Plot().top()}, {x, Plot().bottom()}, colour, style);
}

void Canvas::Hairline(QPointF from, QPointF to, const QColor& colour, Qt::PenStyle style) const
{
    const double width = onPaper ? Page::ThinLine / TwipsPerPixel : std::max(1.0, std::floor(density)) / density;
    if (!onPaper && from.x() == to.x())
        from.rx() = to.rx() = OnDot(from.x() - width / 2) + width / 2;
    if (!onPaper && from.y() == to.y())
        from.ry() = to.ry() = OnDot(from.y() - width / 2) + width / 2;
    painter.setPen(QPen(colour, width, style, Qt::FlatCap));
    painter.drawLine(from, to);
}

void Canvas::Fill(const QRectF& box, const QColor& colour) const
{
    // Far enough out to be clipped, and near enough for the painter's whole numbers.
    constexpr double Reach = 200;
    const QRectF limit = Plot().adjusted(-Reach, -Reach, Reach, Reach);
    const auto x = [&](double pixel) { return OnDot(std::clamp(pixel, limit.left(), limit.right())); };
    const auto y = [&](double pixel) { return OnDot(std::clamp(pixel, limit.top(), limit.bottom())); };
    const QRectF shown(QPointF(x(box.left()), y(box.top())), QPointF(x(box.right()), y(box.bottom())));
    if (std::isfinite(shown.width() + shown.height()))
        painter.fillRect(QRectF(shown.topLeft(), shown.size().expandedTo(QSizeF(1, 1) / density)), colour);
}

void Canvas::RubberBand(const QRectF& box) const
{
    const QRectF band = box.normalized();
    const QColor outline = Ink(0.7);
    Fill(band, Ink(0.08));
    Hairline(band.topLeft(), band.topRight(), outline);
    Hairline(band.bottomLeft(), band.bottomRight(), outline);
    Hairline(band.topLeft(), band.bottomLeft(), outline);
    Hairline(band.topRight(), band.bottomRight(), outline);
}

double Canvas::OnDot(double pixel) const
{
    return onPaper ? pixel : std::floor(pixel * density + 0.5) / density;
}

} // namespace dv::results
