#include "run/ui/ProgressPanel.h"

#include "common/Limits.h"
#include "common/ui/Look.h"
#include "common/ui/Widgets.h"

#include <QBoxLayout>
#include <QScrollBar>

namespace dv::run {
namespace {

constexpr int IconSize = 22;
/// How many rows stay on view above the last highlighted one.
constexpr int RowsOfHistory = 5;
constexpr int TintOpacity = 60;

} // namespace

ProgressPanel::ProgressPanel(const Names& names, std::vector<TextTable::Column> columns, TextTable::CellText cellText)
    : title(MakeHeading({})), table(new TextTable(std::move(columns), std::move(cellText), this)),
      grid(MakeGrid(names.Grid, table))
{
    setObjectName(names.Panel);
    title->setObjectName(names.Title);
    title->setTextFormat(Qt::PlainText);
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    table->SetRoles([this](int row, int column, int role) { return LookOf(row, column, role); });
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setAutoScroll(false);
    grid->setAlternatingRowColors(false);
    grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

    auto* picture = new QLabel;
    picture->setPixmap(Icon(names.Icon).pixmap(IconSize));
    auto* heading = new QHBoxLayout;
    heading->addWidget(picture);
    heading->addWidget(title, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addLayout(heading);
    layout->addWidget(grid);
}

void ProgressPanel::SetTitle(const QString& text)
{
    if (!text.isEmpty())
        title->setText(text);
}

void ProgressPanel::Highlight(int first, int last)
{
    firstRow = first;
    if (const int before = std::exchange(lastRow, last); before != last)
        Follow(last < before);
    grid->viewport()->update();
}

void ProgressPanel::showEvent(QShowEvent*)
{
    Follow(true);
}

QVariant ProgressPanel::LookOf(int row, int column, int role) const
{
    if (role == Qt::ToolTipRole) {
        const QString text = table->index(row, column).data().toString();
        const bool clipped = fontMetrics().horizontalAdvance(text + "  ") > grid->columnWidth(column);
        return clipped ? "<qt>" + text.toHtmlEscaped() + "</qt>" : QVariant();
    }
    if (role != Qt::BackgroundRole || !InRange(row + 1, firstRow, lastRow))
        return {};
    QColor tint = palette().color(QPalette::Active, QPalette::Highlight);
    tint.setAlpha(TintOpacity);
    return tint;
}

void ProgressPanel::Follow(bool back)
{
    // Rows that have just come are not in the scroll bar's range yet.
    grid->doItemsLayout();
    QScrollBar& bar = *grid->verticalScrollBar();
    const int history = std::min(RowsOfHistory, bar.pageStep() / 2);
    const int top = lastRow - 1 - history;
    if (back || top > bar.value())
        bar.setValue(top);
}

} // namespace dv::run
