#include "manualcontrol/ui/DispenserPictures.h"

#include "common/Limits.h"
#include "common/Text.h"
#include "manualcontrol/ui/Controls.h"

#include <numbers>

namespace dv::manualcontrol {
namespace {

constexpr int PictureWidth = 150;
constexpr double TubeWidth = 6;

void DrawCentred(QPainter& painter, QPointF centre, const QString& text)
{
    painter.drawText(QRectF(centre - QPointF(20, 20), QSizeF(40, 40)), Qt::AlignCenter, text);
}

} // namespace

ValvePicture::ValvePicture()
{
    setFixedSize(PictureWidth, 124);
}

void ValvePicture::Show(int shownDispenser, int shownPorts, int shownPosition)
{
    if (std::tie(dispenser, ports, position) == std::tie(shownDispenser, shownPorts, shownPosition))
        return;
    std::tie(dispenser, ports, position) = std::tie(shownDispenser, shownPorts, shownPosition);
    setProperty("position", position);
    update();
}

void ValvePicture::paintEvent(QPaintEvent*)
{
    constexpr double BodyRadius = 59, PortCircle = 44, PortRadius = 11, HubRadius = 14;
    if (ports == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, BodyRadius + 1);
    const QColor outline = palette().color(QPalette::Dark);
    // Clockwise, leaving a gap at the bottom for the syringe.
    const auto placeOf = [&](int port) {
        const double angle = 2 * std::numbers::pi * port / (ports + 1);
        return QPointF(-std::sin(angle), std::cos(angle)) * PortCircle;
    };

    painter.setPen(QPen(outline, 1.5));
    painter.setBrush(palette().base());
    painter.drawEllipse(QPointF(), BodyRadius, BodyRadius);
    painter.setPen(QPen(LiquidColour, TubeWidth));
    painter.drawLine(QPointF(), QPointF(0, height()));
    if (InRange(position, 1, ports))
        painter.drawLine(QPointF(), placeOf(position));

    const auto drawDisc = [&](QPointF centre, double radius, int number, bool filled) {
        painter.setPen(filled ? LiquidColour.darker(130) : outline);
        painter.setBrush(filled ? LiquidColour : palette().window());
        painter.drawEllipse(centre, radius, radius);
        painter.setPen(filled ? Qt::black : palette().color(QPalette::WindowText));
        DrawCentred(painter, centre, QString::number(number));
    };
    for (int port = 1; port <= ports; ++port)
        drawDisc(placeOf(port), PortRadius, port, port == position);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    drawDisc({}, HubRadius, dispenser, false);
}

SyringePicture::SyringePicture()
{
    setFixedWidth(PictureWidth);
    setMinimumHeight(220);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void SyringePicture::Show(int gauge, float shownVolume)
{
    if (property("value") == gauge && volume == shownVolume)
        return;
    setProperty("value", gauge);
    volume = shownVolume;
    update();
}

void SyringePicture::paintEvent(QPaintEvent*)
{
    constexpr double BarrelWidth = 40, Neck = 12, SealHeight = 9, Handle = 16;
    constexpr int Ticks = 20, TicksPerFigure = 5;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double middle = width() / 2.0;
    const QRectF barrel(middle - BarrelWidth / 2, Neck, BarrelWidth, height() - Neck - Handle);
    const double stroke = barrel.height() - SealHeight - 2;
    const double seal = barrel.top() + stroke * std::max(property("value").toInt() - 1, 0) / 99;
    const QColor ink = palette().color(QPalette::WindowText), metal(150, 156, 163);

    painter.fillRect(barrel, palette().base());
    painter.fillRect(QRectF(middle - TubeWidth / 2, 0, TubeWidth, Neck), LiquidColour);
    painter.fillRect(QRectF(barrel.topLeft(), QPointF(barrel.right(), seal)), LiquidColour);
    painter.fillRect(QRectF(QPointF(middle - 4, seal), QPointF(middle + 4, height())), metal);
    painter.fillRect(QRectF(middle - 16, height() - 5, 32, 5), metal);
    painter.fillRect(QRectF(barrel.left(), seal, BarrelWidth, SealHeight), metal.darker(170));
    painter.setPen(QPen(palette().color(QPalette::Dark), 1.5));
    painter.drawRoundedRect(barrel, 2, 2);

    painter.setPen(ink);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    painter.setFont(small);
    for (int tick = 0; tick <= Ticks; ++tick) {
        const QPointF edge(barrel.right(), barrel.top() + stroke * tick / Ticks);
        const bool figured = tick % TicksPerFigure == 0;
        painter.drawLine(edge, edge + QPointF(figured ? 7 : 4, 0));
        if (figured)
            painter.drawText(QRectF(edge + QPointF(10, -10), QSizeF(50, 20)), Qt::AlignVCenter,
                             tick == 0 ? "0 µl" : FormatInvariant(volume * static_cast<float>(tick) / Ticks));
    }
}

} // namespace dv::manualcontrol
