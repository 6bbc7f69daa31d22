#pragma once

#include "Lintaro8/Tiles.h"

#include <QWidget>

namespace dv::lintaro {

/// The tile of one physical input. It is dragged with the left button; Space or Enter offers the channels in a menu.
class ChannelObject : public QWidget {
    Q_OBJECT

public:
    ChannelObject(int tile, QWidget* desk);

    void MoveTo(Place newPlace);

signals:
    /// Both tell the channel whose slot catches the tile, if any.
    void Dragged(std::optional<int> channel);
    void Dropped(std::optional<int> channel);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OfferChannels();

    const Tile& tile;
    Place place;
    /// Where in the tile the pointer took hold of it.
    QPoint dragOffset;
};

} // namespace dv::lintaro
