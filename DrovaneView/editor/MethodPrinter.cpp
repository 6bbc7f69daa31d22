#include "editor/MethodPrinter.h"

#include "common/ErrorLog.h"
#include "methodgraphics/MethodListing.h"
#include "methodgraphics/MethodPlot.h"

namespace dv::editor {

using namespace methodgraphics;

void MethodPrinter::PrintListing()
{
    const auto paint = [this, listing = ListMethod(document.Current(), document.Title(), document.IsModified(), config,
                                                   settings)](Page& page) {
        return PrintTimeTable(page, listing, {clock.Now(), ToQString(reportPrintout.HeaderLogo), settings.Company});
    };
    Print({Trim("Time Control File " + document.Title()), paint}, "ModTTEditor - PrintTimeTable");
}

void MethodPrinter::PrintPlot(const results::ChromatogramView& view, const results::StoredRun& reference)
{
    const auto paint = [this, plot = MethodPlot{document.Current(), document.Title(), view, reference}](Page& page) {
        return PrintEdGrafic(page, plot, config, settings, clock.Now());
    };
    Print({Trim("Time Control Plot " + document.Title()), paint, QPageLayout::Landscape},
          "ModTTEditor - PrintEdGrafic");
}

void MethodPrinter::Print(PrintJob job, const QString& procedure)
{
    printer.SelectPrinter(&window, [this, job = std::move(job), procedure] {
        if (const Status printed = printer.Print(job); !printed)
            errors.Report("Printer Error", procedure, printed.Error());
    });
}

} // namespace dv::editor
