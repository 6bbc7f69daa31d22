#include "manualcontrol/ui/ContainerPicture.h"

#include "manualcontrol/ui/Controls.h"

namespace dv::manualcontrol {
namespace {

constexpr double CapHeight = 10, ShoulderHeight = 34;

/// `body` is the part that holds liquid; the shoulder and the neck stand on it.
QPainterPath Outline(const QRectF& body, const QRectF& cap)
{
    constexpr double Foot = 8;
    const double left = cap.left() + 2, right = cap.right() - 2, neckEnd = cap.bottom() + 10;
    QPainterPath path({left, cap.bottom()});
    path.lineTo(left, neckEnd);
    path.quadTo(body.left(), neckEnd + 4, body.left(), body.top());
    path.lineTo(body.left(), body.bottom() - Foot);
    path.quadTo(body.bottomLeft(), body.bottomLeft() + QPointF(Foot, 0));
    path.lineTo(body.right() - Foot, body.bottom());
    path.quadTo(body.bottomRight(), body.bottomRight() - QPointF(0, Foot));
    path.lineTo(body.topRight());
    path.quadTo(body.right(), neckEnd + 4, right, neckEnd);
    path.lineTo(right, cap.bottom());
    return path;
}

void DrawLiquid(QPainter& painter, const QPainterPath& outline, const QRectF& body, int percent)
{
    QRectF liquid = body;
    liquid.setTop(body.bottom() - body.height() * std::clamp(percent, 0, 100) / 100);
    QLinearGradient shade(body.topLeft(), body.topRight());
    shade.setStops({{0, LiquidColour}, {0.3, LiquidColour.lighter(125)}, {1, LiquidColour.darker(115)}});
    QPainterPath filled;
    filled.addRect(liquid);
    painter.fillPath(outline.intersected(filled), shade);
}

void DrawExclamationMark(QPainter& painter, QPointF centre)
{
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(AlarmColour);
    painter.drawRoundedRect(QRectF(centre + QPointF(-5, -30), QSizeF(10, 40)), 5, 5);
    painter.drawEllipse(centre + QPointF(0, 21), 6, 6);
}

} // namespace

ContainerPicture::ContainerPicture(Shape shape) : shape(shape)
{
    setFixedWidth(shape == Shape::Bottle ? 76 : 108);
    setMinimumHeight(220);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void ContainerPicture::Show(const Look& newLook)
{
    if (std::exchange(look, newLook) != newLook)
        update();
}

void ContainerPicture::paintEvent(QPaintEvent*)
{
    constexpr int Margin = 8;
    const int line = fontMetrics().height();
    const QRectF body = QRectF(rect()).adjusted(Margin, CapHeight + ShoulderHeight, -Margin, -2 * line - Margin);
    const double capWidth = body.width() * 0.45;
    const QRectF cap(body.center().x() - capWidth / 2, 1, capWidth, CapHeight);
    const QPainterPath outline = Outline(body, cap);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(outline, palette().base());
    DrawLiquid(painter, outline, body, look.Percent);
    painter.strokePath(outline, QPen(palette().color(QPalette::Dark), 1.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shape == Shape::Bottle ? LiquidColour.darker(170) : QColor(110, 116, 123));
    painter.drawRoundedRect(cap, 2, 2);
    if (look.Alarmed)
        DrawExclamationMark(painter, body.center());

    painter.setPen(palette().color(QPalette::WindowText));
    const QRect caption(0, height() - 2 * line, width(), line);
    painter.drawText(caption, Qt::AlignCenter, fontMetrics().elidedText(look.Name, Qt::ElideRight, width()));
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(caption.translated(0, line), Qt::AlignCenter, QString::number(look.Percent) + " %");
}

} // namespace dv::manualcontrol
