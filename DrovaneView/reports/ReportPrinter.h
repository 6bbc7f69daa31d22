#pragma once

#include "common/Configuration.h"
#include "common/PageFurniture.h"
#include "results/ChromatogramView.h"
#include "results/StoredRun.h"

namespace dv {
class Clock;
class ErrorLog;
class Printer;
} // namespace dv

namespace dv::integration {
class Comparison;
}

namespace dv::results {
class ResultReader;
}

namespace dv::reports {

/// Prints the reports of stored runs, each as one job on the printer chosen last. A failure is reported, and nothing
/// of that job is printed.
class ReportPrinter {
public:
    ReportPrinter(Configuration& config, const Settings& settings, const Clock& clock, Printer& printer,
                  results::ResultReader& reader, ErrorLog& errors)
        : config(config), settings(settings), clock(clock), printer(printer), reader(reader), errors(errors)
    {}

    /// For `RunSignals::ReportDue`: every channel of the file, with the settings of the method that ran.
    void PrintAfterRun(const QString& resultPath, const formats::PrintoutSettings& printout);

    /// The channels that `view` shows of the run that it was loaded with.
    void PrintReport(const results::StoredRun& run, const results::ChromatogramView& view,
                     const formats::PrintoutSettings& printout);

    /// The compare window's chart and the list of its files.
    void PrintReconstruction(const integration::Comparison& comparison);

    /// The settings of the run report printed last, empty before the first. The method listing takes its logo there.
    const formats::PrintoutSettings& ReportPrintout() const { return reportPrintout; }

private:
    Letterhead LetterheadOf(const formats::PrintoutSettings& printout) const;

    Configuration& config;
    const Settings& settings;
    const Clock& clock;
    Printer& printer;
    results::ResultReader& reader;
    ErrorLog& errors;
    formats::PrintoutSettings reportPrintout;
};

} // namespace dv::reports
