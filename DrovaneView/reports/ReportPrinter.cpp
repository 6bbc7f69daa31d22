#include "reports/ReportPrinter.h"

#include "common/ErrorLog.h"
#include "common/Printer.h"
#include "common/Text.h"
#include "reports/ComparePrintout.h"
#include "reports/RunReport.h"
#include "results/ResultReader.h"
#include "results/ViewLoading.h"

namespace dv::reports {

void ReportPrinter::PrintAfterRun(const QString& resultPath, const formats::PrintoutSettings& printout)
{
    const std::optional<results::StoredRun> run = reader.Load(resultPath);
    if (!run)
        return;
    results::ChromatogramView view;
    results::LoadView(results::ViewMode::Print, view, *run);
    PrintReport(*run, view, printout);
}

void ReportPrinter::PrintReport(const results::StoredRun& run, const results::ChromatogramView& view,
                                const formats::PrintoutSettings& printout)
{
    reportPrintout = printout;
    const RunReport report(run, view, printout, config);
    const auto paint = [&](Page& page) { return report.Paint(page, LetterheadOf(printout)); };
    if (const Status printed = printer.Print({run.Title(), paint, report.Orientation()}); !printed)
        errors.Report("Printer Error", "ModResultFile - PrintReport", printed.Error());
}

void ReportPrinter::PrintReconstruction(const integration::Comparison& comparison)
{
    const auto paint = [&](Page& page) {
        return PrintComparison(page, comparison, config, LetterheadOf(config.PrintOptions));
    };
    if (const Status printed = printer.Print({"Chromatogram Compare", paint, QPageLayout::Landscape}); !printed)
        errors.Report("Printer Error", "ModResultFile - PrintReconstruction", printed.Error());
}

Letterhead ReportPrinter::LetterheadOf(const formats::PrintoutSettings& printout) const
{
    return {clock.Now(), ToQString(printout.HeaderLogo), settings.Company};
}

} // namespace dv::reports
