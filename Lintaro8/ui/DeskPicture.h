#pragma once

#include "Lintaro8/ChannelAssignment.h"

#include <QPainter>

namespace dv::lintaro {

QSize DeskPictureSize();
/// Where a tile at this place is in the picture.
QRect TileRect(Place place);
/// The place that lies this many pixels away.
Place Shifted(Place place, QPoint pixels);

/// Everything under the tiles: their homes, the slots, and the slot that would catch the tile being dragged.
void PaintDesk(QPainter& painter, const ChannelAssignment& assignment, std::optional<int> targetChannel);
void PaintTile(QPainter& painter, const QRect& rect, const Tile& tile, bool emphasised);

} // namespace dv::lintaro
