#include "acquisition/Tiling.h"

namespace dv::acquisition {
namespace {

/// In pixels.
constexpr int LowestTile = 140, NarrowestTile = 300, CascadeStep = 26;

/// Columns of tiles that are at least `lowest` high, if the area is.
std::vector<QRect> Stack(int count, QSize area, int lowest)
{
    const int mostRows = std::max(1, area.height() / lowest);
    const int columns = (count + mostRows - 1) / mostRows;
    std::vector<QRect> tiles;
    for (int column = 0; column < columns; ++column) {
        const int rows = count * (column + 1) / columns - count * column / columns;
        for (int row = 0; row < rows; ++row)
            tiles.emplace_back(QPoint(area.width() * column / columns, area.height() * row / rows),
                               QPoint(area.width() * (column + 1) / columns - 1, area.height() * (row + 1) / rows - 1));
    }
    return tiles;
}

std::vector<QRect> SideBySide(int count, QSize area)
{
    std::vector<QRect> tiles = Stack(count, area.transposed(), NarrowestTile);
    for (QRect& tile : tiles)
        tile = QRect(tile.topLeft().transposed(), tile.size().transposed());
    return tiles;
}

std::vector<QRect> Cascade(int count, QSize area)
{
    const int steps = std::max(count - 1, 1);
    const int step = std::min(CascadeStep, std::min(area.width(), area.height()) / 2 / steps);
    const QSize size = area - QSize(step, step) * (count - 1);
    std::vector<QRect> places;
    for (int behind = count - 1; behind >= 0; --behind)
        places.emplace_back(QPoint(step, step) * behind, size);
    return places;
}

} // namespace

std::vector<QRect> PlaceWindows(Arrangement arrangement, int count, QSize area)
{
    switch (arrangement) {
    case Arrangement::Cascade: return Cascade(count, area);
    case Arrangement::TileVertically: return SideBySide(count, area);
    default: return Stack(count, area, LowestTile);
    }
}

} // namespace dv::acquisition
