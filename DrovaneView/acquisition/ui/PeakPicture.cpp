#include "acquisition/ui/PeakPicture.h"

#include "common/Limits.h"
#include "common/ui/Lamp.h"
#include "common/ui/Widgets.h"

#include <QMouseEvent>
#include <QPainter>

namespace dv::acquisition {
namespace {

constexpr QSize PictureSize(460, 230);
constexpr int Baseline = 178, LampSize = 18, Gap = 5;
constexpr int WindowLamp = 0, FirstSituation = 1, LastSituation = 4;
/// The labels' background.
constexpr int Dark = 96, White = 255, FadeStep = 16;
constexpr QRgb Green = 0x35D06E, Amber = 0xFFC233, Red = 0xFF5A4F;

/// The drawn signal's row at a column.
double CurveAt(double x)
{
    const auto peak = [x](double apex, double width, double height) {
        return height * std::exp(-std::pow((x - apex) / width, 2) / 2);
    };
    return Baseline - peak(150, 26, 88) - peak(255, 26, 128) - peak(318, 25, 56);
}

struct Placing {
    int Number;
    const char* Caption;
    QRgb Colour;
    QPoint Led;
    /// The side of the lamp on which its label stands.
    Qt::Edge Side;
};

QPoint OnCurve(int x)
{
    return {x, qRound(CurveAt(x))};
}

std::vector<Placing> Placings()
{
    return {
        {WindowLamp, " No Peakwindow ", Amber, {22, 22}, Qt::RightEdge},
        {1, " Start", Green, OnCurve(74), Qt::BottomEdge},
        {2, " Valley", Amber, OnCurve(199), Qt::BottomEdge},
        {3, " Shoulder", Amber, OnCurve(316), Qt::RightEdge},
        {4, " End", Red, OnCurve(390), Qt::BottomEdge},
        {PeakPicture::PeakLamp, " Peak", Green, {PictureSize.width() - 22, 22}, Qt::LeftEdge},
    };
}

QPoint LabelCorner(const QRect& led, Qt::Edge side, QSize label)
{
    if (side == Qt::BottomEdge)
        return {led.center().x() - label.width() / 2, led.bottom() + Gap};
    const int left = side == Qt::RightEdge ? led.right() + 2 * Gap : led.left() - 2 * Gap - label.width();
    return {left, led.center().y() - label.height() / 2 + 1};
}

} // namespace

PeakPicture::PeakPicture()
{
    setFixedSize(PictureSize);
    for (const Placing& placing : Placings()) {
        auto* led = Named<Lamp>(Indexed("imgSituationLED", placing.Number), placing.Colour, LampSize, this);
        led->move(placing.Led - led->rect().center());
        auto* label = Named<QLabel>(Indexed("lblPeakSituation", placing.Number), placing.Caption, this);
        label->setTextFormat(Qt::PlainText);
        label->setAutoFillBackground(true);
        label->setContentsMargins(3, 2, placing.Number == WindowLamp ? 3 : 7, 2);
        label->adjustSize();
        label->move(LabelCorner(led->geometry(), placing.Side, label->size()));
        if (InRange(placing.Number, FirstSituation, LastSituation)) {
            label->setToolTip("Ctrl+click fires this situation by hand");
            label->installEventFilter(this);
        }
        indicators[placing.Number] = {led, label};
        Light(placing.Number, false);
    }
}

void PeakPicture::Light(int lamp, bool on)
{
    SetGrey(indicators.at(lamp), on ? White : Dark);
}

void PeakPicture::SetCaption(int lamp, const QString& caption)
{
    QLabel& label = *indicators.at(lamp).Label;
    const int room = indicators.at(PeakLamp).Label->x() - label.x() - 4 * Gap;
    label.setText(label.fontMetrics().elidedText(caption, Qt::ElideRight, room));
    label.adjustSize();
}

void PeakPicture::Dim()
{
    for (int lamp = FirstSituation; lamp <= LastSituation; ++lamp)
        SetGrey(indicators.at(lamp), std::max(Dark, indicators.at(lamp).Grey - FadeStep));
}

void PeakPicture::SetGrey(Indicator& indicator, int grey)
{
    constexpr int NeedsDarkText = 140;
    indicator.Grey = grey;
    indicator.Led->SetLit(grey > Dark);
    QPalette colours = indicator.Label->palette();
    colours.setColor(QPalette::Window, QColor(grey, grey, grey));
    colours.setColor(QPalette::WindowText, grey >= NeedsDarkText ? Qt::black : Qt::white);
    indicator.Label->setPalette(colours);
}

void PeakPicture::paintEvent(QPaintEvent*)
{
    constexpr int Margin = 14;
    const QColor trace(0x7FC4F2);
    QPolygonF curve;
    for (int x = Margin; x <= width() - Margin; ++x)
        curve << QPointF(x, CurveAt(x));

    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x20262D));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(trace.red(), trace.green(), trace.blue(), 36));
    painter.drawPolygon(curve);
    painter.setPen(QPen(trace, 2));
    painter.drawPolyline(curve);
}

bool PeakPicture::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress ||
        !static_cast<QMouseEvent*>(event)->modifiers().testFlag(Qt::ControlModifier))
        return false;
    for (const auto& [number, indicator] : indicators)
        if (indicator.Label == watched)
            emit Fired(static_cast<formats::PeakSituation>(number));
    return true;
}

} // namespace dv::acquisition
