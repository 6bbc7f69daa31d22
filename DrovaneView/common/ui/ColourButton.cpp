#include "common/ui/ColourButton.h"

#include <QPainter>

namespace dv {

ColourButton::ColourButton(Operator& user, QWidget* parent) : QToolButton(parent)
{
    setIconSize({32, 14});
    setToolTip("Change the color");
    SetColour(Qt::black);
    connect(this, &QToolButton::clicked, this, [this, &user] {
        user.ChooseColour(colour, this, [this](const QColor& chosen) {
            SetColour(chosen);
            emit ColourChosen(chosen);
        });
    });
}

void ColourButton::SetColour(const QColor& newColour)
{
    colour = newColour;
    QPixmap swatch(iconSize() * 2);
    swatch.fill(Qt::gray);
    QPainter(&swatch).fillRect(swatch.rect().adjusted(2, 2, -2, -2), colour);
    setIcon(swatch);
}

} // namespace dv
