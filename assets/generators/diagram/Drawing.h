#pragma once

#include <QPainter>
#include <QPainterPath>

/// The pens and colours that symbols and background share, so that their tubes meet.
namespace dv::drawing {

inline const QColor Paper(0xF7F9FB), Ink(0x2B3A48), Muted(0x5C6B79), Idle(0xB4BFC9), Tubing(0x74879A);
inline const QColor Blue(0x1E7FD0), Green(0x24A05A), Amber(0xF0A020), Red(0xD63A32);
inline constexpr double TubeWidth = 4, OutlineWidth = 2;

inline QPen Pen(const QColor& colour, double width)
{
    return {colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
}

inline void Outline(QPainter& painter, const QBrush& fill)
{
    painter.setPen(Pen(Ink, OutlineWidth));
    painter.setBrush(fill);
}

/// Through the points, with rounded bends.
inline void Tube(QPainter& painter, const QList<QPointF>& points, const QColor& colour = Tubing)
{
    constexpr double Bend = 8;
    QPainterPath path(points.first());
    for (qsizetype index = 1; index + 1 < points.size(); ++index) {
        const auto towards = [&](QPointF other) {
            QLineF leg(points[index], other);
            leg.setLength(Bend);
            return leg.p2();
        };
        path.lineTo(towards(points[index - 1]));
        path.quadTo(points[index], towards(points[index + 1]));
    }
    path.lineTo(points.last());
    painter.strokePath(path, Pen(colour, TubeWidth));
}

/// Centred on the point.
inline void Text(QPainter& painter, QPointF at, const QString& text, int pixels, const QColor& colour = Ink,
                 bool bold = true)
{
    QFont font("Arial");
    font.setPixelSize(pixels);
    font.setBold(bold);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRectF(at, QSizeF()), Qt::AlignCenter | Qt::TextDontClip, text);
}

} // namespace dv::drawing
