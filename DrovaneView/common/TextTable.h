#pragma once

#include <QAbstractTableModel>

#include <functional>
#include <vector>

namespace dv {

/// A read-only table model that asks its owner for each cell when the cell is shown, so a long table costs nothing.
class TextTable : public QAbstractTableModel {
public:
    struct Column {
        QString Title;
        Qt::AlignmentFlag Alignment = Qt::AlignLeft;
    };
    /// Rows and columns count from 0.
    using CellText = std::function<QString(int row, int column)>;
    /// For colours, fonts, icons and tool tips; an empty QVariant leaves the default.
    using CellRole = std::function<QVariant(int row, int column, int role)>;

    TextTable(std::vector<Column> columns, CellText cellText, QObject* parent);
    /// A table that keeps its texts itself; fill it with SetRows.
    TextTable(std::vector<Column> columns, QObject* parent);

    /// The owner's data have changed. Selection and scroll position stay as far as their rows do.
    void SetRowCount(int count);
    void SetRows(std::vector<QStringList> texts);
    void SetColumns(std::vector<Column> newColumns);
    void SetRoles(CellRole roles) { cellRole = std::move(roles); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVariant AlignmentOf(int column) const;

    std::vector<Column> columns;
    CellText cellText;
    CellRole cellRole;
    std::vector<QStringList> ownTexts;
    int rows = 0;
};

} // namespace dv
