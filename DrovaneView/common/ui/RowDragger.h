#pragma once

#include <QTableView>

namespace dv {

/// Lets the user drag a row of a grid to another place. The selection stays on the pressed row, and a line shows where
/// it would land; moving it is up to whoever listens.
class RowDragger : public QObject {
    Q_OBJECT
public:
    /// `mayLand` decides where the line is shown; without it, everywhere.
    explicit RowDragger(QTableView& grid, std::function<bool(int from, int to)> mayLand = {});

signals:
    void Dropped(int from, int to);
    /// Above or below the rows that are on view.
    void DroppedOutside(int from, int nearestRow);
    void PressedBelowRows();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Press(int row);
    void Move(int row);
    bool Release(int row, int nearestRow);
    int NearestRow(int y) const;

    QTableView& grid;
    std::function<bool(int, int)> mayLand;
    QWidget* sortLine;
    int from = -1;
};

} // namespace dv
