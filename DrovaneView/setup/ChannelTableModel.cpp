#include "setup/ChannelTableModel.h"

#include "common/Text.h"
#include "setup/SetupLists.h"

namespace dv::setup {

void ChannelTableModel::Refresh()
{
    emit dataChanged(index(0, 0), index(MaxChannels - 1, ColumnCount - 1));
}

void ChannelTableModel::FillBlanks()
{
    for (int channel = 1; channel <= MaxChannels; ++channel) {
        config.ChannelTable[channel].Name = CellText(channel, Description);
        config.ChannelTable[channel].Dimension = CellText(channel, Dimension);
    }
}

QString ChannelTableModel::CellText(int number, int column) const
{
    const ChannelProperties& channel = config.ChannelTable[number];
    if (column == Description)
        return channel.Name.isEmpty() ? "Channel " + QString::number(number) : channel.Name;
    if (column == Dimension)
        return channel.Dimension.isEmpty() ? "mV" : channel.Dimension;
    return FormatRegional(column == Offset ? channel.Offset : channel.Factor, " 0.0000e+00");
}

QVariant ChannelTableModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return CellText(index.row() + 1, index.column());
    if (role == Qt::TextAlignmentRole && index.column() >= Offset)
        return Qt::AlignCenter;
    return {};
}

QVariant ChannelTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole && orientation == Qt::Horizontal && section < Offset)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return role == Qt::TextAlignmentRole ? QVariant(Qt::AlignCenter) : QVariant();
    if (orientation == Qt::Horizontal)
        return QStringList{"Description", "Dimen.", "Offset", "Factor"}.value(section);
    return section + 1 == UserChannelNumber ? " User" : QString::number(section + 1);
}

Qt::ItemFlags ChannelTableModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool ChannelTableModel::setData(const QModelIndex& index, const QVariant& value, int)
{
    const QString text = value.toString();
    if (text == CellText(index.row() + 1, index.column()))
        return false;
    ChannelProperties& channel = config.ChannelTable[index.row() + 1];
    if (index.column() == Description)
        channel.Name = Trim(text);
    else if (index.column() == Dimension)
        channel.Dimension = Trim(text);
    else
        (index.column() == Offset ? channel.Offset : channel.Factor) = ParseNumber(text);
    emit dataChanged(index, index);
    return true;
}

} // namespace dv::setup
