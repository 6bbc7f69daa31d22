#pragma once

#include "common/TextTable.h"

#include <QTableView>

/// What the table of users and the audit trail have in common: a last column whose texts can be long.
namespace dv::security {

/// Gives the other columns the width of their texts and some air.
inline void FitColumns(QTableView& grid)
{
    constexpr int Air = 16;
    for (int column = 0; column + 1 < grid.model()->columnCount(); ++column) {
        grid.resizeColumnToContents(column);
        grid.setColumnWidth(column, grid.columnWidth(column) + Air);
    }
}

inline void ShowCellsAsToolTips(TextTable& table)
{
    table.SetRoles([&table](int row, int column, int role) {
        return role == Qt::ToolTipRole ? table.index(row, column).data() : QVariant();
    });
}

} // namespace dv::security
