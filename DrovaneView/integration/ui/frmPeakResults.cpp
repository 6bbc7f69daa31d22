#include "integration/ui/frmPeakResults.h"

#include "common/TextTable.h"
#include "common/ui/Widgets.h"
#include "common/ui/WindowPlacements.h"
#include "results/PeakResults.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QStatusBar>

namespace dv::integration {
namespace {

constexpr QSize SmallestSize{520, 80};
constexpr int FirstWidth = 760;

struct PeakColumn {
    const char* Title;
    /// Of the grid's width. The last column takes what is left.
    double Share;
};

constexpr PeakColumn Columns[] = {{"Channel", 0.2}, {"No", 0.05},        {"Name", 0.2},       {"Ret. Time", 0.11},
                                  {"Height", 0.11}, {"Abs. Area", 0.11}, {"Rel. Area", 0.11}, {"Amount", 0}};

TextTable* MakeTable(QObject* parent)
{
    std::vector<TextTable::Column> columns;
    for (const PeakColumn& column : Columns)
        columns.push_back({column.Title, Qt::AlignHCenter});
    return new TextTable(std::move(columns), parent);
}

} // namespace

frmPeakResults::frmPeakResults(QWidget* parent)
    : QWidget(parent, Qt::Window), peaks(MakeTable(this)), grdPeakResults(MakeGrid("grdPeakResults", peaks)),
      statusBar(Named<QStatusBar>("StatusBar")), lblView(Named<QLabel>("lblView", "Reconstruction")),
      lblPath(MakePlainLabel("lblPath", "No Chromatogram loaded"))
{
    setObjectName("frmPeakResults");
    setWindowTitle("Peak Results");
    setMinimumSize(SmallestSize);
    resize(FirstWidth, SmallestSize.height());

    grdPeakResults->horizontalHeader()->setMinimumSectionSize(0);
    grdPeakResults->installEventFilter(this);
    grdPeakResults->viewport()->installEventFilter(this);

    lblPath->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblPath->setIndent(fontMetrics().height());
    statusBar->addWidget(lblView);
    statusBar->addWidget(lblPath, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(grdPeakResults);
    layout->addWidget(statusBar);
}

void frmPeakResults::ShowPeakResults(Showing showing, Source source, const results::StoredRun& run,
                                     formats::ChannelSet shown)
{
    if (showing == Showing::OnlyIfOpen && !isVisible())
        return;
    if (showing == Showing::Always)
        BringUp(*this);
    lblView->setText(source == Source::Reconstruction ? "Reconstruction" : "Integration");
    lblPath->setText(run.IsLoaded() ? run.Path : "No Chromatogram loaded");
    lblPath->setToolTip(run.Path);
    const std::vector<QStringList> rows = results::PeakResultRows(run, shown);
    peaks->SetRows(rows);
    SpanNotes(rows);
    FitHeightToRows();
}

void frmPeakResults::SpanNotes(const std::vector<QStringList>& rows)
{
    constexpr int NoteColumn = 2;
    grdPeakResults->clearSpans();
    for (int row = 0; row < std::ssize(rows); ++row) {
        if (rows[row][1].isEmpty())
            grdPeakResults->setSpan(row, NoteColumn, 1, std::ssize(Columns) - NoteColumn);
    }
}

bool frmPeakResults::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdPeakResults->viewport() && event->type() == QEvent::Resize)
        ShareOutColumns();
    // The grid would take Ctrl with an arrow key for itself.
    return event->type() == QEvent::KeyPress && MoveFormByKey(static_cast<QKeyEvent&>(*event), *this);
}

void frmPeakResults::ShareOutColumns()
{
    for (int column = 0; column + 1 < std::ssize(Columns); ++column)
        grdPeakResults->setColumnWidth(column, qRound(grdPeakResults->viewport()->width() * Columns[column].Share));
    grdPeakResults->setColumnWidth(std::ssize(Columns) - 1, 1);
}

void frmPeakResults::FitHeightToRows()
{
    if (isMinimized() || isMaximized())
        return;
    const int gridHeight = grdPeakResults->horizontalHeader()->sizeHint().height() +
                           grdPeakResults->verticalHeader()->length() + 2 * grdPeakResults->frameWidth();
    const int roomOnScreen = screen()->availableGeometry().bottom() - geometry().top();
    resize(width(), std::min(gridHeight + statusBar->sizeHint().height(), roomOnScreen));
}

} // namespace dv::integration
