#include "common/ui/RowDragger.h"

#include "common/Limits.h"

#include <QMouseEvent>

namespace dv {

RowDragger::RowDragger(QTableView& grid, std::function<bool(int, int)> mayLand)
    : QObject(&grid), grid(grid), mayLand(std::move(mayLand)), sortLine(new QWidget(grid.viewport()))
{
    sortLine->setObjectName("SortLine");
    sortLine->setAutoFillBackground(true);
    sortLine->setBackgroundRole(QPalette::Text);
    sortLine->hide();
    grid.viewport()->installEventFilter(this);
}

bool RowDragger::eventFilter(QObject*, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    const auto& mouse = static_cast<const QMouseEvent&>(*event);
    const int y = mouse.position().toPoint().y();
    const int row = InRange(y, 0, grid.viewport()->height()) ? grid.rowAt(y) : -1;
    if (type == QEvent::MouseMove && from >= 0) {
        Move(row);
        return true;
    }
    if (mouse.button() != Qt::LeftButton)
        return false;
    return type == QEvent::MouseButtonPress ? Press(row) : Release(row, NearestRow(y));
}

bool RowDragger::Press(int row)
{
    from = row;
    if (row < 0)
        emit PressedBelowRows();
    return row < 0;
}

void RowDragger::Move(int row)
{
    constexpr int Thickness = 2;
    if (row < 0)
        return;
    const int edge = grid.rowViewportPosition(row) + (row > from ? grid.rowHeight(row) - Thickness : 0);
    sortLine->setGeometry(0, edge, grid.viewport()->width(), Thickness);
    sortLine->setVisible(row != from && (!mayLand || mayLand(from, row)));
    grid.viewport()->setCursor(row == from ? Qt::ArrowCursor : Qt::ClosedHandCursor);
}

bool RowDragger::Release(int row, int nearestRow)
{
    sortLine->hide();
    grid.viewport()->unsetCursor();
    const int dragged = std::exchange(from, -1);
    if (dragged < 0 || dragged == row)
        return false;
    if (row < 0)
        emit DroppedOutside(dragged, nearestRow);
    else
        emit Dropped(dragged, row);
    return true;
}

int RowDragger::NearestRow(int y) const
{
    const int row = grid.rowAt(std::max(0, std::min(y, grid.viewport()->height() - 1)));
    return row >= 0 ? row : grid.model()->rowCount() - 1;
}

} // namespace dv
