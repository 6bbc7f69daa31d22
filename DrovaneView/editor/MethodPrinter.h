#pragma once

#include "common/Printer.h"
#include "editor/EditorDocument.h"
#include "results/ChromatogramView.h"
#include "results/StoredRun.h"

namespace dv::editor {

/// Lets the user choose a printer, and prints the edited method as it was when asked for, saved or not.
class MethodPrinter {
public:
    /// `window` waits while the printer is being chosen. The listing's logo is that of `reportPrintout`, the settings
    /// of the run report printed last.
    MethodPrinter(const EditorDocument& document, const Configuration& config, const Settings& settings,
                  const formats::PrintoutSettings& reportPrintout, const Clock& clock, Printer& printer,
                  ErrorLog& errors, QObject& window)
        : document(document), config(config), settings(settings), reportPrintout(reportPrintout), clock(clock),
          printer(printer), errors(errors), window(window)
    {}

    void PrintListing();
    /// In the ranges of the graphic's scaled `view`. Without a reference chromatogram pass an empty run.
    void PrintPlot(const results::ChromatogramView& view, const results::StoredRun& reference);

private:
    void Print(PrintJob job, const QString& procedure);

    const EditorDocument& document;
    const Configuration& config;
    const Settings& settings;
    const formats::PrintoutSettings& reportPrintout;
    const Clock& clock;
    Printer& printer;
    ErrorLog& errors;
    QObject& window;
};

} // namespace dv::editor
