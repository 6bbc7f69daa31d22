#pragma once

#include "common/Page.h"

namespace dv {

struct PrintedColumn {
    QString Heading;
    /// Where its texts begin, end or have their middle.
    double X = 0;
    /// Its right edge, which is the left edge of the next.
    double End = 0;
    Align Alignment = Align::Left;
};

/// The columns of a table on paper. No cell leaves its column or is cut: a text that is a little too wide is set
/// smaller, and a longer one takes several rows.
class PrintedColumns {
public:
    PrintedColumns(Page& page, double left, std::vector<PrintedColumn> columns)
        : page(page), left(left), columns(std::move(columns))
    {}

    void PrintHeadings(double y) const;
    /// The lines between the columns.
    void PrintDividers(double top, double bottom) const;

    /// How many rows of `RowPitch` the cells take. With `emphasis` the last of them is bold.
    int RowsFor(const QStringList& cells, bool emphasis = false) const;
    void PrintCells(double y, const QStringList& cells, bool emphasis = false) const;

private:
    double Room(int column) const;
    /// Also sets the cell's font.
    QStringList LinesOf(const QStringList& cells, int column, bool emphasis) const;

    Page& page;
    double left;
    std::vector<PrintedColumn> columns;
};

} // namespace dv
