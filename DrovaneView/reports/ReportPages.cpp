#include "reports/ReportPages.h"

#include "common/Text.h"

namespace dv::reports {
namespace {

constexpr PageFrame Upright;
constexpr PageFrame Sideways{.Left = 0.04, .Top = 0.1, .TitleLeft = 0.24, .TitleRight = 0.66};

constexpr double BodyTop = 0.155;
constexpr int FirstRow = 1, RowBelowChart = 26, LastRow = 48;
/// A title stands on the two rows above a section's first, and the band of headings takes two.
constexpr int TitleRows = 2, HeadingRows = 2;
constexpr double BandHeight = 0.025, HalfRow = 0.008, TotalsDrop = 0.005;
constexpr double LabelIndent = 0.02, ColonX = 0.332, ValueX = 0.36, ValueEnd = 0.915;
constexpr double FileBlockHeight = 0.075;

QRectF ValueCell(double top, double bottom)
{
    return {QPointF(ValueX, top), QPointF(ValueEnd, bottom)};
}

} // namespace

ReportPages::ReportPages(Page& page, const results::StoredRun& run, Letterhead letterhead, QString headline)
    : page(page), run(run), letterhead(std::move(letterhead)), headline(std::move(headline))
{
    PrintHeader();
}

const PageFrame& ReportPages::Frame() const
{
    return page.Orientation() == QPageLayout::Landscape ? Sideways : Upright;
}

void ReportPages::NewPage(QPageLayout::Orientation orientation)
{
    PrintFooter(page, Frame(), Footer::MoreFollows);
    page.NewPage(orientation);
    PrintHeader();
}

void ReportPages::ContinueBelowChart()
{
    lineCounter = RowBelowChart;
}

void ReportPages::PrintTable(const QString& title, std::vector<PrintedColumn> layout, const ReportTable& table,
                             const QString& whenEmpty)
{
    const PrintedColumns columns(page, Upright.Left, std::move(layout));
    if (lineCounter + HeadingRows > LastRow)
        NewPage();
    PrintTitle(title);
    double top = PrintHeadings(columns);
    const auto makeRoom = [&](int rows) {
        if (lineCounter + rows - 1 <= LastRow)
            return;
        CloseTable(columns, top, BodyBottom);
        NewPage();
        PrintTitle(title);
        top = PrintHeadings(columns);
    };

    for (const ReportRow& row : table.Rows) {
        const int rows = columns.RowsFor(row.Cells, row.Emphasis);
        makeRoom(rows);
        columns.PrintCells(RowTop(), row.Cells, row.Emphasis);
        lineCounter += rows;
        if (row.EndsGroup) {
            Upright.Rule(page, RowTop() + RowPitch / 2);
            ++lineCounter;
        }
    }
    if (table.OpenEnded)
        makeRoom(1);
    if (table.Rows.empty() && !whenEmpty.isEmpty()) {
        page.SetFont(BodyPoints);
        page.PrintTextAt(Align::Centre, Upright.Centre(), RowTop() + TotalsDrop, whenEmpty);
        lineCounter += 2;
    }
    CloseTable(columns, top, std::min(RowTop(), BodyBottom));
    lineCounter += TitleRows;
}

void ReportPages::PrintSynthesis(std::vector<PrintedColumn> layout, const std::vector<QStringList>& rows,
                                 const std::vector<SummaryRow>& summary)
{
    const PrintedColumns columns(page, Upright.Left, std::move(layout));
    int height = (rows.empty() ? 0 : HeadingRows) + (summary.empty() ? 0 : 1 + static_cast<int>(summary.size()));
    for (const QStringList& cells : rows)
        height += columns.RowsFor(cells);
    if (lineCounter + height - 1 > LastRow)
        NewPage();

    PrintTitle("Synthesis Results");
    Upright.Rule(page, RowTop());
    if (!rows.empty())
        PrintSynthesisTable(columns, rows);
    ++lineCounter;
    if (!summary.empty())
        PrintSummary(summary);
    lineCounter += TitleRows;
}

Status ReportPages::Finish()
{
    PrintFooter(page, Frame(), Footer::EndOfDocument);
    return logoStatus;
}

void ReportPages::PrintHeader()
{
    lineCounter = FirstRow;
    logoStatus = PrintFrame(page, Frame(), letterhead, headline);
    PrintFileBlock();
}

void ReportPages::PrintFileBlock()
{
    struct Entry {
        QString Label, Value;
        bool Bold = false;
    };
    const Entry entries[] = {
        {"Filename ", run.Title() + (run.Header.Reintegrated ? " (Reintegrated)" : "")},
        {"Method ", run.MethodFileTitle, true},
        {"Synthesis started ", FormatDateEnglish(run.Header.StartTime, "dddd, dd.mm.yyyy , hh:mm:ss")},
        {"Additional Information ", run.SampleInformation.simplified()},
    };
    // A sheet that lies on its side is too low for rows at the usual share of its height.
    const bool upright = &Frame() == &Upright;
    const double pitch = upright ? RowPitch : 0.0175;
    const double bottom = Frame().StripBottom() + FileBlockHeight;
    double y = Frame().StripBottom() + (upright ? 0.01 : 0.003);
    for (const Entry& entry : entries) {
        const bool last = &entry == std::end(entries) - 1;
        PrintLabel(page, Frame().Left + LabelIndent, ColonX, y, entry.Label);
        PrintInCell(page, ValueCell(y, last ? bottom : y + pitch), Align::Left, entry.Value, BodyPoints, entry.Bold);
        y += pitch;
    }
    Frame().Rule(page, bottom);
}

void ReportPages::PrintTitle(const QString& title)
{
    page.SetFont(HeadingPoints, true);
    page.PrintTextAt(Align::Centre, Upright.Centre(), RowTop() - TitleRows * RowPitch + HalfRow, title);
}

double ReportPages::PrintHeadings(const PrintedColumns& columns)
{
    const double top = RowTop();
    Upright.Band(page, top, top + BandHeight);
    columns.PrintHeadings(top + HalfRow);
    lineCounter += HeadingRows;
    return top;
}

void ReportPages::CloseTable(const PrintedColumns& columns, double top, double bottom)
{
    columns.PrintDividers(top, bottom);
    Upright.Rule(page, bottom);
}

void ReportPages::PrintSynthesisTable(const PrintedColumns& columns, const std::vector<QStringList>& rows)
{
    const double top = PrintHeadings(columns);
    for (const QStringList& cells : rows) {
        const bool totals = &cells == &rows.back();
        if (totals)
            Upright.Rule(page, RowTop());
        columns.PrintCells(RowTop() + (totals ? TotalsDrop : 0), cells);
        lineCounter += columns.RowsFor(cells);
    }
    CloseTable(columns, top, RowTop() + TotalsDrop);
}

void ReportPages::PrintSummary(const std::vector<SummaryRow>& summary)
{
    for (const SummaryRow& row : summary) {
        PrintLabel(page, Upright.Left + LabelIndent, ColonX, RowTop(), row.Label);
        PrintInCell(page, ValueCell(RowTop(), RowTop() + RowPitch), Align::Left, row.Value, BodyPoints);
        ++lineCounter;
    }
    ++lineCounter;
    Upright.Rule(page, RowTop() - TotalsDrop);
}

double ReportPages::RowTop() const
{
    return BodyTop + lineCounter * RowPitch;
}

} // namespace dv::reports
