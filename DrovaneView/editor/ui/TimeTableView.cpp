#include "editor/ui/TimeTableView.h"

#include "common/ui/Look.h"
#include "common/ui/NumberEdit.h"
#include "common/ui/RowDragger.h"
#include "editor/ui/RecordFields.h"
#include "method/Units.h"

#include <QScopedValueRollback>
#include <QScrollBar>
#include <QShortcut>

namespace dv::editor {
namespace {

enum Column { NumberColumn, PositionColumn, FunctionColumn, ParameterColumn };

std::vector<TextTable::Column> ColumnsFor(const TimeTableHeader& header)
{
    return {{"No", Qt::AlignRight},
            {method::GetUnitCaption(0, header, method::UnitCaptionStyle::UnitColumnCaption), Qt::AlignRight},
            {" Function"},
            {" Parameter"}};
}

} // namespace

TimeTableView::TimeTableView(EditorDocument& document, const Simulation& simulation, const method::Descriptions& words,
                             Operator& user)
    : document(document), simulation(simulation), words(words), user(user),
      table(new TextTable(
          ColumnsFor(document.Header()), [this](int line, int column) { return CellText(line, column); }, this)),
      grid(MakeGrid("grdTimeTable", table))
{
    table->SetRoles([this](int line, int column, int role) { return CellRole(line, column, role); });
    grid->setColumnWidth(NumberColumn, fontMetrics().horizontalAdvance("2000") + 14);
    grid->setColumnWidth(FunctionColumn, fontMetrics().horizontalAdvance("Restart Time Control File") + 24);
    grid->setIconSize({12, 12});
    // Room for the four columns, with the parameters of the widest composition, as the grid words them.
    const method::TimeTableLine composition =
        method::MakeLine(0, method::TimeTableFunction::CompositionMajorPump,
                         method::CompositionLine{.Shares = {88.8f, 88.8f, 88.8f, 88.8f}});
    const int parameters =
        fontMetrics().horizontalAdvance(words.DescribeFunctionLine(composition, document.Header())) + 12;
    grid->setMinimumWidth(grid->columnWidth(NumberColumn) + grid->columnWidth(PositionColumn) +
                          grid->columnWidth(FunctionColumn) + parameters +
                          grid->verticalScrollBar()->sizeHint().width() + 2 * grid->frameWidth());
    BuildTimePanel();
    setLayout(InColumn({grid, timePanel}));
    layout()->setContentsMargins({});
    timePanel->hide();

    ConnectGrid();
    ConnectDragging();
    KeepFilled(document, this, [this] {
        timePanel->hide();
        FillTimeTableGrid();
        grid->scrollToTop();
    });
    for (const auto changed :
         {&EditorDocument::LinesChanged, &EditorDocument::UnitsChanged, &EditorDocument::HeaderChanged})
        connect(&document, changed, this, &TimeTableView::FillTimeTableGrid);
    connect(&document, &EditorDocument::LineSelected, this, &TimeTableView::Highlight);
    connect(&simulation, &Simulation::Switched, this, &TimeTableView::FillTimeTableGrid);
}

QString TimeTableView::CellText(int line, int column) const
{
    if (line >= std::ssize(document.Lines()))
        return {};
    const TimeTableLine& shown = document.Lines()[line];
    switch (column) {
    case NumberColumn: return QString::number(line + 1);
    case PositionColumn:
        return method::GetUnitCaption(shown.Position, document.Header(), method::UnitCaptionStyle::UnitValue);
    case FunctionColumn: return " " + words.FunctionText(shown);
    default: return words.DescribeFunctionLine(shown, document.Header());
    }
}

QVariant TimeTableView::CellRole(int line, int column, int role) const
{
    if (role == Qt::ToolTipRole && column >= FunctionColumn)
        return Trim(CellText(line, column));
    if (role == Qt::DecorationRole && column == PositionColumn && simulation.IsOn() && line == document.SelectedLine())
        return Icon("media-playback-start");
    return {};
}

void TimeTableView::FillTimeTableGrid()
{
    const QScopedValueRollback guard(following, true);
    const std::vector<TextTable::Column> columns = ColumnsFor(document.Header());
    table->SetColumns(columns);
    table->SetRowCount(static_cast<int>(document.Lines().size()));
    grid->setColumnWidth(PositionColumn, fontMetrics().horizontalAdvance(columns[PositionColumn].Title) + 16);
    amountUnit->setText(document.Header().ProgrammingMode == method::ProgrammingMode::Time ? "min" : "ml");
    if (SelectedRow(*grid) != document.SelectedLine())
        Highlight(document.SelectedLine());
}

void TimeTableView::Highlight(int line)
{
    const QScopedValueRollback guard(following, true);
    SelectGridRow(*grid, line);
}

void TimeTableView::ConnectGrid()
{
    const auto select = [this] {
        if (!following)
            document.SelectLine(SelectedRow(*grid));
    };
    connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, select);
    connect(grid, &QTableView::clicked, this, select);

    auto* menu = Named<QMenu>("MPopUp2", this);
    menu->addAction("&Cut / Insert Time", this, &TimeTableView::OpenTimePanel)->setObjectName("MCutInsertTime");
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this, [this, menu](QPoint at) {
        if (!document.Lines().empty())
            menu->popup(grid->viewport()->mapToGlobal(at));
    });
}

void TimeTableView::ConnectDragging()
{
    auto* dragger = new RowDragger(*grid, [this](int from, int to) {
        const auto& lines = document.Lines();
        return std::max(from, to) < std::ssize(lines) && lines[from].Position == lines[to].Position;
    });
    connect(dragger, &RowDragger::Dropped, &document, &EditorDocument::MoveLine);
    connect(dragger, &RowDragger::DroppedOutside, this, [this] { user.Beep(); });
    connect(dragger, &RowDragger::PressedBelowRows, this, [this] {
        document.SelectLine(table->rowCount() - 1);
        user.Beep();
    });
}

void TimeTableView::BuildTimePanel()
{
    amount = Named<NumberEdit>("txtCutInsertTime");
    amount->setText("0.00");
    amount->setToolTip("Moves the selected line and all later ones; a negative amount cuts");
    amountUnit = Named<QLabel>("lblCutInsertUnit");
    QBoxLayout* row = InRow({new QLabel("Cut / Insert Time"), amount, amountUnit,
                             MakeButton("cmdOK", "Ok", "dialog-ok-apply", [this] { CutInsertTime(); })});
    row->insertStretch(3);
    timePanel = Holding(row, "TimePanel");
    connect(amount, &QLineEdit::returnPressed, this, &TimeTableView::CutInsertTime);
    new QShortcut(
        QKeySequence::Cancel, timePanel, [this] { timePanel->hide(); }, Qt::WidgetWithChildrenShortcut);
}

void TimeTableView::OpenTimePanel()
{
    timePanel->show();
    SelectAllText(*amount);
}

void TimeTableView::CutInsertTime()
{
    if (document.CutInsertTime(ParseNumber(amount->text()))) {
        grid->setFocus();
        timePanel->hide();
        return;
    }
    user.ShowMessageBox({.Text = "The new function time will be negative !"});
    SelectAllText(*amount);
}

} // namespace dv::editor
