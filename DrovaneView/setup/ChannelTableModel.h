#pragma once

#include "common/Configuration.h"

#include <QAbstractTableModel>

namespace dv::setup {

/// Name, unit, offset and factor of the 18 channels. An edited cell is in the records at once, and no other is touched.
class ChannelTableModel : public QAbstractTableModel {
public:
    enum Column { Description, Dimension, Offset, Factor, ColumnCount };

    explicit ChannelTableModel(Configuration& config) : config(config) {}

    void Refresh();
    /// Stores what the table shows for a blank name or unit.
    void FillBlanks();

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : MaxChannels; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    QString CellText(int channel, int column) const;

    Configuration& config;
};

} // namespace dv::setup
