#include "editor/ui/PeakDiagram.h"

#include "editor/ui/Controls.h"

namespace dv::editor {
namespace {

constexpr int LampSize = 22;
constexpr int Margin = 8;
const QColor LitLamp(0x27, 0xae, 0x60);

QColor Faint(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

class LampButton : public QAbstractButton {
public:
    LampButton(const PeakDiagram::Lamp& lamp, QWidget* parent) : QAbstractButton(parent)
    {
        setObjectName(lamp.Name);
        setToolTip(lamp.ToolTip);
        setAccessibleName(lamp.ToolTip);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setFixedSize(LampSize, LampSize);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool pointedAt = underMouse() || hasFocus();
        painter.setPen(pointedAt ? QPen(palette().highlight(), 2) : QPen(palette().text(), 1));
        painter.setBrush(isChecked() ? QBrush(LitLamp) : palette().button());
        painter.drawEllipse(QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5));
    }
};

} // namespace

double Bell(double x, double centre, double width)
{
    return std::exp(-std::pow((x - centre) / width, 2) / 2);
}

PeakDiagram::PeakDiagram(Sketch drawn, const QString& settingsName, const QString& settingsCaption)
    : sketch(std::move(drawn))
{
    auto* settings = Named<QToolButton>(settingsName, this);
    settings->setText(settingsCaption);
    settings->setCheckable(true);
    settings->move(Margin, Margin);
    selectors.addButton(settings, Settings);
    for (const Lamp& lamp : sketch.Lamps)
        selectors.addButton(new LampButton(lamp, this), lamp.Id);
    SetChosen(Settings);

    connect(&selectors, &QButtonGroup::idClicked, this, [this](int id) {
        SetChosen(chosen);
        emit Chosen(id);
    });
    setMinimumSize(PeakDiagram::sizeHint());
    setMaximumHeight(PeakDiagram::sizeHint().width());
}

void PeakDiagram::SetChosen(int id)
{
    chosen = id;
    ChooseOption(selectors, id);
}

void PeakDiagram::ShowLevel(std::optional<double> newLevel, std::optional<double> newDelayEnd)
{
    level = newLevel;
    delayEnd = newDelayEnd;
    update();
}

QSize PeakDiagram::sizeHint() const
{
    return {fontMetrics().averageCharWidth() * 46, fontMetrics().height() * 11};
}

QPointF PeakDiagram::At(QPointF place) const
{
    const int top = selectors.button(Settings)->sizeHint().height() + 2 * Margin + LampSize / 2;
    const QRectF plot = QRectF(rect()).adjusted(Margin, top, -Margin, -fontMetrics().height() - LampSize / 2.0 - 2);
    return {plot.left() + place.x() * plot.width(), plot.bottom() - place.y() * plot.height()};
}

QPolygonF PeakDiagram::Outline(double from, double to, double floor) const
{
    constexpr int Steps = 150;
    QPolygonF outline{At({from, floor})};
    for (int step = 0; step <= Steps; ++step) {
        const double x = std::lerp(from, to, static_cast<double>(step) / Steps);
        outline << At({x, std::max(sketch.Curve(x), floor)});
    }
    return outline << At({to, floor});
}

void PeakDiagram::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().mid().color());
    painter.setBrush(palette().base());
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);

    const QColor accent = palette().highlight().color();
    painter.fillRect(QRectF(At({sketch.From, 1}), At({sketch.To, 0})), Faint(accent, 28));
    painter.setPen(QPen(accent, 1, Qt::DashLine));
    for (const double edge : {sketch.From, sketch.To})
        painter.drawLine(At({edge, 0}), At({edge, 1}));

    PaintLevel(painter);
    painter.setPen(QPen(accent, 2));
    painter.drawPolyline(Outline(0, 1, 0));
    PaintCaptions(painter);
}

void PeakDiagram::PaintLevel(QPainter& painter) const
{
    if (!level)
        return;
    if (delayEnd) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Faint(palette().highlight().color(), 130));
        painter.drawPolygon(Outline(sketch.From, *delayEnd, *level));
    }
    painter.setPen(QPen(palette().text(), 1, Qt::DashLine));
    painter.drawLine(At({sketch.From, *level}), At({sketch.To, *level}));
}

void PeakDiagram::PaintCaptions(QPainter& painter) const
{
    painter.setPen(palette().text().color());
    for (const Lamp& lamp : sketch.Lamps) {
        QRectF caption({}, QSizeF(fontMetrics().size(0, lamp.Caption)));
        const QPointF clearance((caption.width() + LampSize) / 2, (caption.height() + LampSize) / 2 - 2);
        QPointF centre = At(lamp.Place);
        switch (lamp.CaptionSide) {
        case Qt::AlignLeft: centre += {-clearance.x(), -caption.height() / 2}; break;
        case Qt::AlignRight: centre += {clearance.x(), -caption.height() / 2}; break;
        default: centre += {0, clearance.y()};
        }
        caption.moveCenter(centre);
        painter.drawText(caption, Qt::AlignCenter, lamp.Caption);
    }
}

void PeakDiagram::resizeEvent(QResizeEvent*)
{
    for (const Lamp& lamp : sketch.Lamps)
        selectors.button(lamp.Id)->move(At(lamp.Place).toPoint() - QPoint(LampSize / 2, LampSize / 2));
}

void PeakDiagram::mousePressEvent(QMouseEvent*)
{
    emit Chosen(Settings);
}

} // namespace dv::editor
