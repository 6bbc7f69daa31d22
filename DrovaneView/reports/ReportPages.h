#pragma once

#include "common/PageFurniture.h"
#include "common/PrintedColumns.h"
#include "reports/ReportRows.h"
#include "reports/Synthesis.h"

namespace dv::reports {

/// The pages of a run report: their header and footer, and the grid of rows on which the sections follow each other.
class ReportPages {
public:
    /// Prints the header of the first page.
    ReportPages(Page& page, const results::StoredRun& run, Letterhead letterhead, QString headline);

    const PageFrame& Frame() const;
    void NewPage(QPageLayout::Orientation orientation = QPageLayout::Portrait);
    /// The sections begin in the lower half of this page.
    void ContinueBelowChart();

    /// Goes on over as many pages as it needs, with title and headings on each. `whenEmpty` stands in place of rows.
    void PrintTable(const QString& title, std::vector<PrintedColumn> layout, const ReportTable& table,
                    const QString& whenEmpty = {});
    /// Whole, on one page. The last of `rows` has the totals.
    void PrintSynthesis(std::vector<PrintedColumn> layout, const std::vector<QStringList>& rows,
                        const std::vector<SummaryRow>& summary);

    /// The last footer. Fails when the logo could not be printed.
    Status Finish();

private:
    void PrintHeader();
    void PrintFileBlock();
    void PrintTitle(const QString& title);
    /// Returns the top of the band.
    double PrintHeadings(const PrintedColumns& columns);
    void CloseTable(const PrintedColumns& columns, double top, double bottom);
    void PrintSynthesisTable(const PrintedColumns& columns, const std::vector<QStringList>& rows);
    void PrintSummary(const std::vector<SummaryRow>& summary);
    double RowTop() const;

    Page& page;
    const results::StoredRun& run;
    Letterhead letterhead;
    QString headline;
    Status logoStatus;
    /// The first free row.
    int lineCounter = 1;
};

} // namespace dv::reports
