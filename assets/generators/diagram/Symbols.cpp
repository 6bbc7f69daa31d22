#include "Symbols.h"

#include "Drawing.h"
#include "visualisation/Diagram.h"

namespace dv::drawing {
namespace {

constexpr int On = 2;
constexpr QSize ValveCell(64, 64), RotorCell(96, 96);

/// Anticlockwise from the right.
QPointF Polar(double radius, double degrees)
{
    return QLineF::fromPolar(radius, degrees).p2();
}

void Port(QPainter& painter, double degrees, const QColor& fill)
{
    Tube(painter, {Polar(22, degrees), Polar(34, degrees)});
    Outline(painter, fill);
    painter.drawPolygon(QPolygonF({QPointF(), Polar(26, degrees - 28), Polar(26, degrees + 28)}));
}

void Actuator(QPainter& painter, int state)
{
    Outline(painter, state == On ? Green : Qt::white);
    painter.drawLine(0, 0, 0, -18);
    painter.drawRoundedRect(QRectF(-8, -28, 16, 10), 2, 2);
}

Symbol ShutOffValve(const QString& name, int openState)
{
    return {name, ValveCell, 8, 2, [=](QPainter& painter, int state) {
                for (const double side : {0, 180})
                    Port(painter, side, state == openState ? Green : Qt::white);
                Actuator(painter, state);
            }};
}

Symbol ThreeWayValve(const QString& name, double common, double first, double second)
{
    return {name, ValveCell, 8, 2, [=](QPainter& painter, int state) {
                const QColor open = state == On ? Green : Blue;
                Port(painter, common, open);
                Port(painter, first, state == On ? Qt::white : open);
                Port(painter, second, state == On ? open : Qt::white);
                Actuator(painter, state);
            }};
}

void Stator(QPainter& painter, double radius)
{
    Outline(painter, Qt::white);
    painter.drawEllipse(QPointF(), radius, radius);
}

void Hole(QPainter& painter, QPointF at, const QColor& fill = Qt::white)
{
    painter.setPen(Pen(Ink, 1.5));
    painter.setBrush(fill);
    painter.drawEllipse(at, 4, 4);
}

void Groove(QPainter& painter, double radius, int from, int span, const QColor& colour)
{
    painter.setPen(Pen(colour, 6));
    painter.drawArc(QRectF(-radius, -radius, 2 * radius, 2 * radius), from * 16, span * 16);
}

/// Pump and column at the top, the loop across the middle, sample and overflow below.
void InjectionValve(QPainter& painter, int state)
{
    constexpr double Ports = 27.7;
    Stator(painter, 39);
    for (const double side : {-1, 1}) {
        Tube(painter, {{side * 14, -24}, {side * 50, -24}});
        Tube(painter, {{side * 14, 24}, {side * 14, 50}});
    }
    const QColor flow = state == On ? Green : Blue;
    painter.setPen(Pen(state == On ? flow : Amber, 2.5));
    painter.drawPolyline(QPolygonF({{-Ports, 0}, {-16, 0}, {-12, -8}, {-4, 8}, {4, -8}, {12, 8}, {16, 0}, {Ports, 0}}));
    for (int from = state == On ? 0 : 60; from < 360; from += 120)
        Groove(painter, Ports, from, 60, from < 180 ? flow : Amber);
    for (int degrees = 0; degrees < 360; degrees += 60)
        Hole(painter, Polar(Ports, degrees));
}

void CrossoverValve(QPainter& painter, int state)
{
    constexpr double Ports = 18;
    Stator(painter, 27);
    for (int degrees = 0; degrees < 360; degrees += 90)
        Tube(painter, {Polar(Ports, degrees), Polar(34, degrees)});
    for (int from = state == On ? 0 : 90; from < 360; from += 180)
        Groove(painter, Ports, from, 90, state == On ? Green : Blue);
    for (int degrees = 0; degrees < 360; degrees += 90)
        Hole(painter, Polar(Ports, degrees));
}

/// The ports go clockwise; a dispenser's leave room for its syringe below.
Symbol RotaryValve(const QString& name, int positions, bool hasSyringe)
{
    const auto angleOf = [=](int position) {
        const double span = positions > 4 ? 270 : 180;
        return hasSyringe ? 90 + span / 2 - span * (position - 1) / (positions - 1)
                          : 90 - 360.0 * (position - 1) / positions;
    };
    return {name + " ( " + QString::number(positions) + " Pos )", RotorCell, 1, positions,
            [=](QPainter& painter, int state) {
                for (int position = 1; position <= positions; ++position)
                    Tube(painter, {QPointF(), Polar(45, angleOf(position))});
                Stator(painter, 37);
                if (hasSyringe)
                    Tube(painter, {QPointF(), {0, 50}}, Blue);
                Tube(painter, {QPointF(), Polar(28, angleOf(state))}, Blue);
                for (int position = 1; position <= positions; ++position)
                    Hole(painter, Polar(28, angleOf(position)), position == state ? Blue : Qt::white);
                painter.setPen(Qt::NoPen);
                painter.setBrush(Blue);
                painter.drawEllipse(QPointF(), 14, 14);
                Text(painter, {}, QString::number(state), 16, Qt::white);
            }};
}

void Pump(QPainter& painter, int state)
{
    Tube(painter, {{-34, 0}, {34, 0}});
    Outline(painter, state == On ? Green : Qt::white);
    painter.drawEllipse(QPointF(), 27, 27);
    const QColor arrow = state == On ? Qt::white : Idle;
    painter.setPen(Pen(arrow, 3));
    painter.setBrush(arrow);
    painter.drawPolygon(QPolygonF({Polar(16, 0), Polar(16, 120), Polar(16, 240)}));
}

void Stirrer(QPainter& painter, int state)
{
    Outline(painter, state == On ? Green : Qt::white);
    painter.drawLine(0, -6, 0, 22);
    painter.drawEllipse(QPointF(0, -17), 12, 12);
    painter.drawEllipse(QPointF(-10, 22), 10, 5);
    painter.drawEllipse(QPointF(10, 22), 10, 5);
}

Symbol Lamp(const QString& name, int size, const QColor& off, const QColor& on)
{
    return {name, {size, size}, 1, 2, [=](QPainter& painter, int state) {
                Outline(painter, state == On ? on : off);
                painter.drawEllipse(QPointF(), size / 2.0 - 2, size / 2.0 - 2);
            }};
}

void Switch(QPainter& painter, int state)
{
    Outline(painter, state == On ? Green : Idle);
    painter.drawRoundedRect(QRectF(-22, -12, 44, 24), 12, 12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(state == On ? 10 : -10, 0), 8, 8);
}

Symbol Button(const QString& name, const QString& caption, int width = 88)
{
    return {name, {width, 28}, 1, 2, [=](QPainter& painter, int state) {
                painter.setPen(Pen(Blue, OutlineWidth));
                painter.setBrush(state == On ? Blue : Qt::white);
                painter.drawRoundedRect(QRectF(1 - width / 2.0, -13, width - 2, 26), 6, 6);
                Text(painter, {}, caption, 14, state == On ? Qt::white : Blue);
            }};
}

/// Only for the editor's preview: a label is painted from its style.
Symbol Label(const QString& name, const QString& sample, const QColor& fill, const QColor& text)
{
    return {name, {96, 22}, 1, 1, [=](QPainter& painter, int) {
                painter.setPen(Tubing);
                painter.setBrush(fill);
                painter.drawRoundedRect(QRectF(-47.5, -10.5, 95, 21), 3, 3);
                Text(painter, {}, sample, 13, text);
            }};
}

} // namespace

QImage Symbol::Bitmap() const
{
    QImage bitmap(Cell.width() * States, Cell.height() * Rows, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int row = 0; row < Rows; ++row) {
        for (int state = 1; state <= States; ++state) {
            const QRectF cell(QPointF((state - 1) * Cell.width(), row * Cell.height()), Cell);
            painter.save();
            painter.setClipRect(cell);
            painter.translate(cell.center());
            painter.rotate(90 * (row % 4));
            painter.scale(row < 4 ? 1 : -1, 1);
            Draw(painter, state);
            painter.restore();
        }
    }
    return bitmap;
}

std::vector<Symbol> Symbols()
{
    std::vector<Symbol> symbols{ShutOffValve("Shut-off Valve", 2),
                                ShutOffValve("Shut-off Valve, normally open", 1),
                                ThreeWayValve("3/2-way Valve, side first", 0, 270, 180),
                                ThreeWayValve("3/2-way Valve, straight first", 0, 180, 270),
                                ThreeWayValve("3/2-way Valve, left or right", 270, 180, 0),
                                {"Injection Valve", RotorCell, 8, 2, InjectionValve},
                                {"Crossover Valve", ValveCell, 4, 2, CrossoverValve}};
    for (const int positions : {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 16})
        symbols.push_back(RotaryValve("Rotary Valve", positions, false));
    for (const int positions : {2, 3, 4, 6, 8, 9})
        symbols.push_back(RotaryValve("Dispenser Valve", positions, true));
    symbols.push_back({"Pump", ValveCell, 8, 2, Pump});
    symbols.push_back({"Stirrer", ValveCell, 8, 2, Stirrer});
    for (const auto& [suffix, size] : {std::pair{"", 28}, {", small", 16}}) {
        symbols.push_back(Lamp(QString("Input Lamp") + suffix, size, Qt::white, Green));
        symbols.push_back(Lamp(QString("Output Lamp") + suffix, size, Qt::white, Blue));
        symbols.push_back(Lamp(QString("Heater Lamp") + suffix, size, Amber, Green));
        symbols.push_back(Lamp(QString("Alarm Lamp") + suffix, size, Qt::white, Red));
    }
    symbols.insert(symbols.end(), {{"Switch", {48, 28}, 1, 2, Switch},
                                   Button("Push Button", {}, 28),
                                   Button("Preset Button", "Preset"),
                                   Button("Autozero Button", "Autozero"),
                                   Button("Temperature Button", "Set °C"),
                                   Button("Voltage Button", "Set mV"),
                                   Button("Step Button", "Step"),
                                   Button("Home Button", "Home"),
                                   Label("Value Label", "4.00 ml", Qt::black, QColor(0x5CE68A))});

    using namespace visualisation;
    const auto putAt = [&](int kind, const Symbol& label) { symbols.insert(symbols.begin() + kind - 1, label); };
    putAt(NotificationKind, Label("Notification Label", "Notification", Qt::white, Qt::black));
    putAt(InformationKind, Label("Information Display", "Information", Qt::white, Qt::black));
    putAt(ValueLabel2Kind, Label("Value Label 2", "4.00 ml", Qt::white, Qt::black));
    return symbols;
}

} // namespace dv::drawing
