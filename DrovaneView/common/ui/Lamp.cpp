#include "common/ui/Lamp.h"

#include <QPainter>

namespace dv {

Lamp::Lamp(const QColor& colour, int diameter, QWidget* parent) : QWidget(parent), colour(colour)
{
    setFixedSize(diameter, diameter);
    setProperty("lit", false);
}

void Lamp::SetLit(bool lit)
{
    Light(lit ? colour : QColor());
}

void Lamp::Light(const QColor& newColour)
{
    if (newColour == shown)
        return;
    shown = newColour;
    setProperty("lit", IsLit());
    update();
}

void Lamp::paintEvent(QPaintEvent*)
{
    const QColor glass = IsLit() ? shown : QColor(0x4A5058);
    QRadialGradient shine(width() * 0.4, height() * 0.35, width() * 0.6);
    shine.setColorAt(0, glass.lighter(IsLit() ? 150 : 115));
    shine.setColorAt(1, glass);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(IsLit() ? glass.darker(130) : glass.lighter(160));
    painter.setBrush(shine);
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
}

} // namespace dv
