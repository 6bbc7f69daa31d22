#include "common/TextTable.h"

namespace dv {

TextTable::TextTable(std::vector<Column> columns, CellText cellText, QObject* parent)
    : QAbstractTableModel(parent), columns(std::move(columns)), cellText(std::move(cellText))
{}

TextTable::TextTable(std::vector<Column> columns, QObject* parent)
    : TextTable(
          std::move(columns), [this](int row, int column) { return ownTexts[row].value(column); }, parent)
{}

void TextTable::SetRowCount(int count)
{
    const int old = rows;
    if (count > old) {
        beginInsertRows({}, old, count - 1);
        rows = count;
        endInsertRows();
    } else if (count < old) {
        // The owner's rows are gone already, so a view that is told of the removal must not be given them.
        const CellText text = std::exchange(cellText, [](int, int) { return QString(); });
        const CellRole role = std::exchange(cellRole, {});
        beginRemoveRows({}, count, old - 1);
        rows = count;
        cellText = text;
        cellRole = role;
        endRemoveRows();
    }
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
}

void TextTable::SetRows(std::vector<QStringList> texts)
{
    ownTexts = std::move(texts);
    SetRowCount(static_cast<int>(ownTexts.size()));
}

void TextTable::SetColumns(std::vector<Column> newColumns)
{
    if (newColumns.size() == columns.size()) {
        columns = std::move(newColumns);
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        return;
    }
    beginResetModel();
    columns = std::move(newColumns);
    endResetModel();
}

int TextTable::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows;
}

int TextTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns.size());
}

QVariant TextTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows)
        return {};
    if (role == Qt::DisplayRole)
        return cellText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return AlignmentOf(index.column());
    return cellRole ? cellRole(index.row(), index.column(), role) : QVariant();
}

QVariant TextTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return columns[section].Title;
    return role == Qt::TextAlignmentRole ? AlignmentOf(section) : QVariant();
}

QVariant TextTable::AlignmentOf(int column) const
{
    return (columns[column].Alignment | Qt::AlignVCenter).toInt();
}

} // namespace dv
