#pragma once

#include "common/Configuration.h"
#include "common/PageFurniture.h"
#include "results/ChromatogramView.h"
#include "results/StoredRun.h"

namespace dv::reports {

class ReportPages;

/// The report of one stored run: charts, peaks, synthesis results and the three tables of its protocol.
class RunReport {
public:
    /// `view` has been loaded with the run; it tells which channels are shown, and whether with their event marks.
    RunReport(const results::StoredRun& run, const results::ChromatogramView& view,
              const formats::PrintoutSettings& printout, Configuration& config);

    /// Of the first page. Only charts are printed in landscape.
    QPageLayout::Orientation Orientation() const;
    Status Paint(Page& page, const Letterhead& letterhead) const;

private:
    struct ChartSlot;

    Status PrintCharts(Page& page, ReportPages& pages) const;
    Status PrintChart(Page& page, const PageFrame& frame, const ChartSlot& slot, int channel) const;
    bool HasTables() const;
    void PrintTables(ReportPages& pages) const;

    const results::StoredRun& run;
    const results::ChromatogramView& view;
    const formats::PrintoutSettings& printout;
    Configuration& config;
    std::vector<int> chartChannels;
};

} // namespace dv::reports
