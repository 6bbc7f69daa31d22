#include "setup/ui/ChannelsPage.h"

#include "setup/ui/Controls.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

namespace dv::setup {
namespace {

class CellEditor : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        QLineEdit* box =
            MakeTextBox("txtGrdInput", index.column() == ChannelTableModel::Dimension ? UnitLength : NameLength);
        box->setParent(parent);
        if (index.column() >= ChannelTableModel::Offset)
            box->setAlignment(Qt::AlignCenter);
        return box;
    }
};

} // namespace

ChannelsPage::ChannelsPage(Configuration& config) : channels(config), grid(MakeGrid("grdChannelProps", &channels))
{
    grid->setItemDelegate(new CellEditor(grid));
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid->verticalHeader()->show();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->verticalHeader()->setHighlightSections(false);
    QHeaderView* header = grid->horizontalHeader();
    header->setStretchLastSection(false);
    header->setDefaultSectionSize(160);
    header->setSectionResizeMode(ChannelTableModel::Description, QHeaderView::Stretch);
    connect(grid, &QTableView::clicked, grid, qOverload<const QModelIndex&>(&QTableView::edit));

    auto* column = new QVBoxLayout;
    column->addWidget(grid);
    SetContent(*this, column);
}

void ChannelsPage::FinishTyping()
{
    // Leaving a cell takes over its editor's text.
    grid->setCurrentIndex({});
}

} // namespace dv::setup
