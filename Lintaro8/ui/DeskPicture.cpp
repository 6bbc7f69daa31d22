#include "Lintaro8/ui/DeskPicture.h"

namespace dv::lintaro {
namespace {

constexpr double UnitsPerPixel = 14;
/// Leaves room for the panels' borders and titles.
constexpr QPoint Origin(8, 28);
constexpr int BottomMargin = 6;
constexpr int PanelPadding = 9;
constexpr int TitleHeight = 20;
constexpr double CornerRadius = 5;

constexpr int TitlePixels = 12;
constexpr int TextPixels = 11;

// The desk is a picture with colours of its own, the same in a light and a dark theme.
constexpr QColor Ground(192, 192, 192);
constexpr QColor Panel(244, 245, 247);
constexpr QColor Hollow(230, 232, 236);
constexpr QColor Outline(160, 166, 175);
constexpr QColor Ink(30, 36, 44);
constexpr QColor FaintInk(96, 104, 115);
constexpr QColor Accent(21, 101, 192);
constexpr QColor AccentGround(208, 227, 250);

struct Group {
    const char* Title;
    int FirstTile;
    int LastTile;
};

constexpr Group Groups[] = {
    {"Counters", 1, 6},
    {"Temperature and analog inputs", 7, 16},
    {"Further temperature and analog inputs", 17, 26},
    {"Detector", 27, 27},
    {"Further counters", 28, 31},
};

QColor ColourOf(InputKind kind)
{
    switch (kind) {
    case InputKind::Counter: return {46, 125, 50};
    case InputKind::Temperature: return {216, 96, 20};
    case InputKind::Analog: return Accent;
    case InputKind::Detector: return {123, 63, 178};
    }
    return Ink;
}

int Pixels(int units)
{
    return qRound(units / UnitsPerPixel);
}

void PaintBox(QPainter& painter, const QRect& rect, const QPen& border, const QColor& fill)
{
    const double inset = border.widthF() / 2;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(border);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect).adjusted(inset, inset, -inset, -inset), CornerRadius, CornerRadius);
}

/// Narrows the type where the desktop's font is too wide for the room.
void PaintText(QPainter& painter, const QRect& rect, int alignment, const QString& text, const QColor& colour,
               int pixels = TextPixels, QFont::Weight weight = QFont::Normal)
{
    QFont font = painter.font();
    font.setWeight(weight);
    do
        font.setPixelSize(pixels);
    while (QFontMetrics(font).size(0, text).width() > rect.width() && --pixels > 0);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(rect, alignment, text);
}

void PaintPanel(QPainter& painter, const QRect& content, const QString& title)
{
    const QRect titleRect(content.left(), content.top() - TitleHeight - 2, content.width(), TitleHeight);
    const QRect panel =
        content.united(titleRect).adjusted(-PanelPadding, -PanelPadding + 2, PanelPadding, PanelPadding - 2);
    PaintBox(painter, panel, QPen(Panel), Panel);
    PaintText(painter, titleRect, Qt::AlignLeft | Qt::AlignVCenter, title, Ink, TitlePixels, QFont::DemiBold);
}

void PaintHomes(QPainter& painter)
{
    const QRect lowerRow = TileRect(TileOf(TileCount).Home);
    for (const Group& group : Groups) {
        QRect content = TileRect(TileOf(group.FirstTile).Home).united(TileRect(TileOf(group.LastTile).Home));
        content.setBottom(lowerRow.bottom());
        PaintPanel(painter, content, group.Title);
    }
    for (int tile = 1; tile <= TileCount; ++tile) {
        const QRect home = TileRect(TileOf(tile).Home);
        PaintBox(painter, home, QPen(Hollow), Hollow);
        PaintText(painter, home.adjusted(2, 0, -2, 0), Qt::AlignCenter, TileOf(tile).Caption, Outline);
    }
}

void PaintSlot(QPainter& painter, int channel, int input, bool isTarget)
{
    const QRect slot = TileRect(SlotOf(channel));
    PaintText(painter, QRect(slot.left(), slot.top() - TitleHeight, slot.width(), TitleHeight), Qt::AlignCenter,
              QString("Channel %1").arg(channel), isTarget ? Accent : Ink, TextPixels - 1);
    if (isTarget)
        PaintBox(painter, slot.adjusted(-2, -2, 2, 2), QPen(Accent, 2), AccentGround);
    else
        PaintBox(painter, slot, QPen(Outline, 1, Qt::DashLine), Hollow);
    // Seen only where no tile covers it: the file may name an input twice, or one that has no tile.
    PaintText(painter, slot, Qt::AlignCenter, input ? QString("Input\n%1").arg(input) : "free", FaintInk);
}

void PaintSlotRow(QPainter& painter, const ChannelAssignment& assignment, std::optional<int> targetChannel)
{
    const QRect lastSlot = TileRect(SlotOf(ChannelCount));
    QRect note = lastSlot;
    note.setLeft(lastSlot.right() + 2 * PanelPadding);
    note.setRight(TileRect(TileOf(TileCount).Home).right());

    // The slots' captions take the place of the panel's title.
    PaintPanel(painter, TileRect(SlotOf(1)).united(note), {});
    for (int channel = 1; channel <= ChannelCount; ++channel)
        PaintSlot(painter, channel, assignment.InputOf(channel), channel == targetChannel);

    const QString count = QString("%1 of %2 assigned").arg(assignment.DefinedCount()).arg(ChannelCount);
    const char* hint = assignment.FirstUndefined() ? "Drag an input onto\neach channel." : "Close the window\nto save.";
    PaintText(painter, note, Qt::AlignLeft | Qt::AlignTop, count, Ink, TitlePixels + 2, QFont::DemiBold);
    PaintText(painter, note, Qt::AlignLeft | Qt::AlignBottom, hint, FaintInk, TitlePixels);
}

} // namespace

QSize DeskPictureSize()
{
    return {Pixels(DeskWidth) + 2 * Origin.x(), Pixels(DeskHeight) + Origin.y() + BottomMargin};
}

QRect TileRect(Place place)
{
    return {Origin + QPoint(Pixels(place.Left), Pixels(place.Top)), QSize(Pixels(TileSize), Pixels(TileSize))};
}

Place Shifted(Place place, QPoint pixels)
{
    return {place.Left + qRound(pixels.x() * UnitsPerPixel), place.Top + qRound(pixels.y() * UnitsPerPixel)};
}

void PaintDesk(QPainter& painter, const ChannelAssignment& assignment, std::optional<int> targetChannel)
{
    painter.fillRect(QRect(QPoint(), DeskPictureSize()), Ground);
    PaintHomes(painter);
    PaintSlotRow(painter, assignment, targetChannel);
}

void PaintTile(QPainter& painter, const QRect& rect, const Tile& tile, bool emphasised)
{
    constexpr int BandHeight = 7;
    const QColor colour = ColourOf(tile.Kind);
    const QPen border(colour, emphasised ? 2 : 1);
    PaintBox(painter, rect, border, Qt::white);
    painter.setClipRect(rect.left(), rect.top(), rect.width(), BandHeight);
    PaintBox(painter, rect, border, colour);
    painter.setClipping(false);
    PaintText(painter, rect.adjusted(2, BandHeight, -2, 0), Qt::AlignCenter, tile.Caption, Ink);
}

} // namespace dv::lintaro
