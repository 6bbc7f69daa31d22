#include "run/ui/frmTTVisualisation.h"

#include "method/Units.h"
#include "run/RunningLineText.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>

namespace dv::run {
namespace {

using method::UnitCaptionStyle;

enum LineColumn { NumberColumn, PositionColumn, FunctionColumn, ParameterColumn };
enum EntryColumn { TitleColumn, RuntimeColumn };

constexpr QSize FirstSize{620, 520};
constexpr int RowsWithoutMethod = 12;
constexpr int MostEntriesOnView = 6;
constexpr int PanelSpacing = 12;

constexpr std::pair<Qt::Key, QScrollBar::SliderAction> ScrollKeys[] = {
    {Qt::Key_Up, QScrollBar::SliderSingleStepSub},   {Qt::Key_Down, QScrollBar::SliderSingleStepAdd},
    {Qt::Key_PageUp, QScrollBar::SliderPageStepSub}, {Qt::Key_PageDown, QScrollBar::SliderPageStepAdd},
    {Qt::Key_Home, QScrollBar::SliderToMinimum},     {Qt::Key_End, QScrollBar::SliderToMaximum},
};

/// Columns are as wide as the longest text that they are made for, so that nothing jumps during a run.
void FitColumn(QTableView& grid, int column, const QString& longest)
{
    constexpr int Padding = 20;
    grid.setColumnWidth(column, grid.fontMetrics().horizontalAdvance(longest) + Padding);
}

} // namespace

frmTTVisualisation::frmTTVisualisation(const results::RunSnapshot& snapshot, const LoadedRun& loaded,
                                       const RunSignals& tell, method::Descriptions descriptions)
    : snapshot(snapshot), loaded(loaded), descriptions(descriptions),
      sequence(new ProgressPanel({"SequencePanel", "lblTCSRunFileTitle", "SequenceGrid", "sequence-editor"},
                                 {{"Time Control File"}, {"Runtime", Qt::AlignHCenter}},
                                 [this](int row, int column) { return EntryCell(row, column); })),
      timeTable(new ProgressPanel({"TTPanel", "lblTCFRunFileTitle", "TTVisuGrid", "window-running-table"},
                                  LineColumns(), [this](int row, int column) { return LineCell(row, column); }))
{
    setObjectName("frmTTVisualisation");
    setWindowTitle("Control File Visualisation");
    resize(FirstSize);

    FitColumn(timeTable->Grid(), NumberColumn, "2000");
    FitColumn(timeTable->Grid(), PositionColumn, "Volume [CV]");
    FitColumn(timeTable->Grid(), FunctionColumn, "Composition Major Pump ");
    sequence->Grid().horizontalHeader()->setStretchLastSection(false);
    sequence->Grid().horizontalHeader()->setSectionResizeMode(TitleColumn, QHeaderView::Stretch);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(PanelSpacing);
    layout->addWidget(sequence);
    layout->addWidget(timeTable, 1);

    for (const auto changed : {&RunSignals::MethodLoaded, &RunSignals::Reset, &RunSignals::Started,
                               &RunSignals::Stopped, &RunSignals::TimesShifted, &RunSignals::SequenceAdvanced})
        connect(&tell, changed, this, &frmTTVisualisation::Refresh);
    connect(&tell, &RunSignals::LineExecuted, this, &frmTTVisualisation::HighlightDoneTTRows);
}

void frmTTVisualisation::Refresh()
{
    if (!isVisible())
        return;
    ShowSequenceTable();
    ShowTimeTable();
}

void frmTTVisualisation::showEvent(QShowEvent*)
{
    Refresh();
}

void frmTTVisualisation::keyPressEvent(QKeyEvent* event)
{
    for (const auto& [key, action] : ScrollKeys) {
        if (event->key() == key)
            return timeTable->Grid().verticalScrollBar()->triggerAction(action);
    }
    QWidget::keyPressEvent(event);
}

void frmTTVisualisation::ShowTimeTable()
{
    const auto lines = static_cast<int>(snapshot.Method.Lines.size());
    timeTable->SetTitle(Trim(snapshot.RunFileTitle));
    timeTable->Table().SetColumns(LineColumns());
    timeTable->Table().SetRowCount(lines > 0 ? lines : RowsWithoutMethod);
    HighlightDoneTTRows(loaded.ExecutedLines());
}

void frmTTVisualisation::ShowSequenceTable()
{
    const auto entries = static_cast<int>(loaded.RunSequence.size());
    QTableView& grid = sequence->Grid();
    sequence->SetTitle(loaded.SequenceTitle());
    sequence->Table().SetRowCount(entries);
    grid.setFixedHeight(grid.horizontalHeader()->sizeHint().height() + 2 * grid.frameWidth() +
                        std::min(entries, MostEntriesOnView) * grid.verticalHeader()->defaultSectionSize());
    sequence->setVisible(loaded.IsSequence());
    layout()->activate();
    sequence->Highlight(loaded.SequenceIndex, loaded.SequenceIndex);
}

void frmTTVisualisation::HighlightDoneTTRows(int lineNo)
{
    if (isVisible())
        timeTable->Highlight(1, lineNo);
}

std::vector<TextTable::Column> frmTTVisualisation::LineColumns() const
{
    return {{"No", Qt::AlignHCenter},
            {method::GetUnitCaption(0, snapshot.Method.Header, UnitCaptionStyle::UnitColumnCaption), Qt::AlignHCenter},
            {" Function"},
            {" Parameter"}};
}

QString frmTTVisualisation::LineCell(int row, int column) const
{
    const method::Method& running = snapshot.Method;
    if (row >= std::ssize(running.Lines))
        return {};
    const method::TimeTableLine& line = running.Lines[row];
    switch (column) {
    case NumberColumn: return QString::number(row + 1);
    case PositionColumn: return method::GetUnitCaption(line.Position, running.Header, UnitCaptionStyle::UnitValue);
    case FunctionColumn: return descriptions.FunctionText(line);
    default: return RunningLineText(line, running.Header, loaded, descriptions);
    }
}

QString frmTTVisualisation::EntryCell(int row, int column) const
{
    if (row >= std::ssize(loaded.RunSequence))
        return {};
    const formats::SequenceEntry& entry = loaded.RunSequence[row];
    return column == RuntimeColumn ? FormatInvariant(entry.Runtime, "0.00") : Trim(ToQString(entry.Title));
}

} // namespace dv::run
