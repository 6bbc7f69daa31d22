#include "visualisation/SceneItem.h"

#include "common/DeviceStates.h"
#include "common/Text.h"

#include <QFontMetricsF>
#include <QPainter>

namespace dv::visualisation {
namespace {

constexpr double PixelsPerPoint = 96.0 / 72;
constexpr int ValueCharacterWidth = 8, ValueHeight = 21, ValueFontSize = 10;
constexpr double SmallestBoldZoom = 0.7;
constexpr QSizeF TextMargins(10, 4), MissingPictureSize(32, 32);
constexpr double CornerRadius = 3;
constexpr QRgb BorderColour = 0x8593A1;

QString Lines(QString caption)
{
    return caption.replace("\r\n", "\n");
}

void MakeValueLabel(SceneItem& item, const DeviceEntry& entry, const QColor& background)
{
    const bool plain = entry.DeviceType == VisualisationDeviceType::Value2;
    item.Caption = entry.ValueText;
    item.FixedSize = QSizeF(ValueCharacterWidth * static_cast<double>(entry.ValueText.size()), ValueHeight);
    item.Style = {.ForeColor = plain ? QColor(Qt::black) : entry.ValueColor, .FontSize = ValueFontSize, .Bold = true};
    item.Background = plain ? QColor(Qt::white) : background;
}

void PaintLabel(const SceneItem& item, QPainter& painter, const QRect& box, double zoom)
{
    painter.setPen(item.Style.Border ? QPen(BorderColour) : Qt::NoPen);
    painter.setBrush(item.Style.Opaque ? QBrush(item.Background) : Qt::NoBrush);
    painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), CornerRadius * zoom, CornerRadius * zoom);

    QFont font = FontOf(item.Style);
    if (item.Class == ObjectClass::ValueLabel && zoom < SmallestBoldZoom)
        font.setBold(false);
    // A value longer than its sample shrinks: cut off, it would read as another number.
    const QString text = Lines(item.Caption);
    const double needed = QFontMetricsF(font).size(0, text).width() + 2;
    const double scale = std::min(zoom, box.width() / needed);
    painter.setFont(font);
    painter.setPen(item.Style.ForeColor);
    painter.translate(box.topLeft());
    painter.scale(scale, scale);
    painter.drawText(QRectF({}, QSizeF(box.size()) / scale),
                     static_cast<int>(item.Alignment.toInt()) | Qt::TextDontClip, text);
}

} // namespace

void SceneItem::ShowState(int state)
{
    if (Class == ObjectClass::NotificationLabel)
        Visible = state == StateOn;
    else if (Cells)
        Shown = Picture(Cells->Cell(state + CellOffset - 1));
}

QRectF SceneItem::Bounds() const
{
    switch (Class) {
    case ObjectClass::Picture: return {Position, Cells ? Cells->CellSize() : MissingPictureSize};
    case ObjectClass::ValueLabel: return {Position, FixedSize};
    default: return {Position, QFontMetricsF(FontOf(Style)).size(0, Lines(Caption)) + TextMargins};
    }
}

void SceneItem::Paint(QPainter& painter, double zoom) const
{
    const QRectF bounds = Bounds();
    const QRectF box(bounds.topLeft() * zoom, bounds.size() * zoom);
    if (box.toRect().isEmpty())
        return;
    painter.save();
    if (Class != ObjectClass::Picture) {
        PaintLabel(*this, painter, box.toRect(), zoom);
    } else if (Cells) {
        Shown.Paint(painter, box);
    } else {
        painter.setPen(QPen(Qt::red, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
    }
    painter.restore();
}

SceneItem MakeItem(const DeviceEntry& entry, const DiagramObject& object, const QColor& valueBackground)
{
    SceneItem item{.Class = entry.ClassOf(object),
                   .Key = entry.Key,
                   .ToolTip = ' ' + entry.DisplayName + ' ',
                   .Position = QPointF(object.Position) / TwipsPerPixel,
                   .ObjectKind = object.ObjectKind,
                   .CellOffset = object.CellOffset,
                   .Caption = object.Style.Text,
                   .Style = object.Style};
    switch (item.Class) {
    case ObjectClass::Picture: break;
    case ObjectClass::ValueLabel: MakeValueLabel(item, entry, valueBackground); break;
    case ObjectClass::NotificationLabel:
        item.ToolTip = " Notification Label linked to \"" + entry.DisplayName + '"';
        item.Visible = false;
        break;
    case ObjectClass::InformationDisplay:
        item.ToolTip = " Information Display ";
        item.Visible = false;
        break;
    }
    return item;
}

QFont FontOf(const LabelStyle& style)
{
    QFont font(style.FontName.isEmpty() ? LabelStyle().FontName : style.FontName);
    font.setPixelSize(std::max(1, qRound(style.FontSize * PixelsPerPoint)));
    font.setBold(style.Bold);
    font.setItalic(style.Italic);
    return font;
}

} // namespace dv::visualisation
