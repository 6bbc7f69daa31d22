#pragma once

#include "common/TextTable.h"

#include <QWidget>

class QLabel;
class QTableView;

namespace dv::run {

/// A file's title above a table that is only watched. Its highlight is the run's: no click or key can move it.
class ProgressPanel : public QWidget {
public:
    struct Names {
        const char* Panel;
        const char* Title;
        const char* Grid;
        const char* Icon;
    };

    /// `cellText` is asked for the rows that are on view, at any time.
    ProgressPanel(const Names& names, std::vector<TextTable::Column> columns, TextTable::CellText cellText);

    /// An empty one leaves the title as it is.
    void SetTitle(const QString& text);
    /// Rows count from 1 here, and a `last` of 0 highlights nothing. When `last` has changed, the table follows it.
    void Highlight(int first, int last);

    TextTable& Table() { return *table; }
    QTableView& Grid() { return *grid; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QVariant LookOf(int row, int column, int role) const;
    void Follow(bool back);

    QLabel* title;
    TextTable* table;
    QTableView* grid;
    int firstRow = 0;
    int lastRow = 0;
};

} // namespace dv::run
