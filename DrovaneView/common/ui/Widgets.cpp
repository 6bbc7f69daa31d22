#include "common/ui/Widgets.h"

#include "common/ui/Look.h"

#include <QHeaderView>

namespace dv {

QString Indexed(const QString& name, int index)
{
    return name + '(' + QString::number(index) + ')';
}

QPushButton* MakeButton(const QString& name, const QString& caption, const QString& icon, std::function<void()> clicked)
{
    auto* button = Named<QPushButton>(name, caption);
    if (!icon.isEmpty())
        button->setIcon(Icon(icon));
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, button, std::move(clicked));
    return button;
}

QLabel* MakeHeading(const QString& text)
{
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel* MakePlainLabel(const QString& name, const QString& text)
{
    auto* label = Named<QLabel>(name, text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QFrame* MakeRule(Qt::Orientation orientation)
{
    auto* rule = new QFrame;
    rule->setFrameStyle((orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine) | QFrame::Plain);
    rule->setForegroundRole(QPalette::Mid);
    return rule;
}

QHBoxLayout* MakeButtonRow(std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* button : buttons)
        row->addWidget(button);
    return row;
}

QTableView* MakeGrid(const QString& name, QAbstractItemModel* model)
{
    auto* grid = Named<QTableView>(name);
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->setShowGrid(false);
    grid->setWordWrap(false);
    grid->setTabKeyNavigation(false);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setResizeContentsPrecision(100);
    return grid;
}

void SelectGridRow(QTableView& grid, int row)
{
    const QModelIndex index = grid.model()->index(row, 0);
    grid.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grid.scrollTo(index);
}

int SelectedRow(const QTableView& grid)
{
    const QModelIndexList selected = grid.selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void SelectAllText(QLineEdit& box)
{
    if (!box.isVisible() || !box.isEnabled())
        return;
    box.setFocus();
    box.selectAll();
}

void BringUp(QWidget& window)
{
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace dv
