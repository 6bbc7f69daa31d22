#include "common/PrintedColumns.h"

#include "common/PageFurniture.h"

namespace dv {

void PrintedColumns::PrintHeadings(double y) const
{
    page.SetFont(BodyPoints, true);
    for (int index = 0; index < std::ssize(columns); ++index) {
        const PrintedColumn& column = columns[index];
        page.PrintTextAt(column.Alignment, column.X, y, column.Heading, Qt::black, Room(index));
    }
}

void PrintedColumns::PrintDividers(double top, double bottom) const
{
    for (int index = 0; index + 1 < std::ssize(columns); ++index)
        page.Line(columns[index].End, top, columns[index].End, bottom);
}

int PrintedColumns::RowsFor(const QStringList& cells, bool emphasis) const
{
    qsizetype rows = 1;
    for (int index = 0; index < cells.size(); ++index)
        rows = std::max(rows, LinesOf(cells, index, emphasis).size());
    return static_cast<int>(rows);
}

void PrintedColumns::PrintCells(double y, const QStringList& cells, bool emphasis) const
{
    for (int index = 0; index < cells.size(); ++index) {
        const PrintedColumn& column = columns[index];
        for (int row = 0; const QString& line : LinesOf(cells, index, emphasis))
            page.PrintTextAt(column.Alignment, column.X, y + RowPitch * row++, line, Qt::black, Room(index));
    }
}

double PrintedColumns::Room(int index) const
{
    constexpr double Gap = 0.003;
    const PrintedColumn& column = columns[index];
    const double before = column.X - (index == 0 ? left : columns[index - 1].End) - Gap;
    const double behind = column.End - column.X - Gap;
    if (column.Alignment == Align::Centre)
        return 2 * std::min(before, behind);
    return column.Alignment == Align::Left ? behind : before;
}

QStringList PrintedColumns::LinesOf(const QStringList& cells, int column, bool emphasis) const
{
    constexpr double MostOverflow = 1.3;
    page.SetFont(BodyPoints, emphasis && column + 1 == cells.size());
    const QString& text = cells[column];
    return page.TextWidth(text) <= Room(column) * MostOverflow ? QStringList{text} : page.Wrap(text, Room(column));
}

} // namespace dv
