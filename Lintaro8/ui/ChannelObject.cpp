#include "Lintaro8/ui/ChannelObject.h"

#include "Lintaro8/ui/DeskPicture.h"

#include <QKeyEvent>
#include <QMenu>

namespace dv::lintaro {

ChannelObject::ChannelObject(int number, QWidget* desk) : QWidget(desk), tile(TileOf(number))
{
    setObjectName(QString("ChannelObject(%1)").arg(number));
    setToolTip(QString("Physical Channel %1").arg(number));
    setAccessibleName(QString(tile.Caption).simplified());
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::OpenHandCursor);
}

void ChannelObject::MoveTo(Place newPlace)
{
    place = newPlace;
    setGeometry(TileRect(place));
}

void ChannelObject::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintTile(painter, rect(), tile, hasFocus() || underMouse());
}

void ChannelObject::mousePressEvent(QMouseEvent* event)
{
    dragOffset = event->pos();
    raise();
}

void ChannelObject::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::LeftButton)
        return;
    MoveTo(KeepOnDesk(Shifted(place, event->pos() - dragOffset)));
    emit Dragged(ChannelAt(place));
}

void ChannelObject::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit Dropped(ChannelAt(place));
}

void ChannelObject::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        OfferChannels();
    else
        QWidget::keyPressEvent(event);
}

void ChannelObject::OfferChannels()
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction("No channel", this, [this] { emit Dropped(std::nullopt); });
    menu->addSeparator();
    for (int channel = 1; channel <= ChannelCount; ++channel)
        menu->addAction(QString("Channel %1").arg(channel), this, [this, channel] { emit Dropped(channel); });
    menu->popup(mapToGlobal(rect().center()));
}

} // namespace dv::lintaro
