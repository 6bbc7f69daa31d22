#include "reports/RunReport.h"

#include "common/Text.h"
#include "reports/ReportPages.h"
#include "results/AxisScaling.h"
#include "results/Curves.h"
#include "results/PrintedPlot.h"

namespace dv::reports {
namespace {

using formats::ReportSection;

std::vector<PrintedColumn> IntegrationColumns()
{
    return {{"Channel", 0.18, 0.27, Align::Centre},   {"No", 0.295, 0.32, Align::Centre},
            {"Name", 0.40, 0.48, Align::Centre},      {"Ret. Time", 0.535, 0.59, Align::Centre},
            {"Height", 0.645, 0.70, Align::Centre},   {"Abs. Area", 0.755, 0.81, Align::Centre},
            {"Rel. Area", 0.865, 0.92, Align::Centre}};
}

std::vector<PrintedColumn> SynthesisColumns()
{
    return {{"No", 0.125, 0.15, Align::Centre},
            {"Name", 0.26, 0.37, Align::Centre},
            {"Ret. UV", 0.43, 0.485, Align::Centre},
            {"Area UV", 0.545, 0.60, Align::Centre},
            {"Ret. Activity", 0.66, 0.715, Align::Centre},
            {"Area Activity", 0.775, 0.83, Align::Centre},
            {"Amount", 0.875, 0.92, Align::Centre}};
}

std::vector<PrintedColumn> ProtocolColumns(const QString& heading)
{
    return {{"Time", 0.15, 0.2, Align::Centre}, {heading, 0.23, 0.92}};
}

/// A zoom stays. One that was drawn over several channels is in raw values, and the chart is in the channel's unit.
results::ChromatogramView ViewOfChannel(results::ChromatogramView view, int channel)
{
    if (view.Zooming && view.PeakValueChannel == 0) {
        const results::ViewChannel& source = view.Channels[channel];
        const auto converted = [&](float raw) {
            return raw * (source.Factor != 0 ? source.Factor : 1) + source.Offset;
        };
        const float one = converted(view.Shown.ValueMin), other = converted(view.Shown.ValueMax);
        std::tie(view.Shown.ValueMin, view.Shown.ValueMax) = std::minmax(one, other);
    }
    view.ShowChannel = {channel};
    view.ZoomPending = false;
    return view;
}

} // namespace

struct RunReport::ChartSlot {
    double TitleTop;
    /// Of the grey box.
    double Top, Bottom;
    QRectF Plot;
};

RunReport::RunReport(const results::StoredRun& run, const results::ChromatogramView& view,
                     const formats::PrintoutSettings& printout, Configuration& config)
    : run(run), view(view), printout(printout), config(config)
{
    if (printout.Has(ReportSection::Chromatogram))
        chartChannels = view.ShowChannel.Channels();
    std::erase_if(chartChannels, [&](int channel) { return !run.Channel(channel); });
}

QPageLayout::Orientation RunReport::Orientation() const
{
    const bool landscape = !chartChannels.empty() && printout.Orientation == formats::PageOrientation::Landscape;
    return landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

Status RunReport::Paint(Page& page, const Letterhead& letterhead) const
{
    ReportPages pages(page, run, letterhead, Trim(ToQString(printout.Headline)));
    if (const Status charts = PrintCharts(page, pages); !charts)
        return charts;
    if (!chartChannels.empty() && HasTables()) {
        if (Orientation() == QPageLayout::Portrait && chartChannels.size() % 2 == 1)
            pages.ContinueBelowChart();
        else
            pages.NewPage();
    }
    PrintTables(pages);
    return pages.Finish();
}

Status RunReport::PrintCharts(Page& page, ReportPages& pages) const
{
    static constexpr ChartSlot Upright[] = {{0.14, 0.165, 0.515, {0.1606, 0.1943, 0.73, 0.2857}},
                                            {0.525, 0.55, BodyBottom, {0.1606, 0.5793, 0.73, 0.2857}}};
    static constexpr ChartSlot Sideways[] = {{0.226, 0.26, BodyBottom, {0.0952, 0.3105, 0.7937, 0.5263}}};
    using Slots = std::span<const ChartSlot>;
    const Slots onPage = Orientation() == QPageLayout::Landscape ? Slots(Sideways) : Slots(Upright);

    for (std::size_t chart = 0; chart < chartChannels.size(); ++chart) {
        const std::size_t place = chart % onPage.size();
        if (chart > 0 && place == 0)
            pages.NewPage(Orientation());
        if (const Status printed = PrintChart(page, pages.Frame(), onPage[place], chartChannels[chart]); !printed)
            return printed;
    }
    return {};
}

Status RunReport::PrintChart(Page& page, const PageFrame& frame, const ChartSlot& slot, int channel) const
{
    results::ChromatogramView chart = ViewOfChannel(view, channel);
    if (const auto scaled = results::ScaleGrafic(results::ViewMode::Print, chart, config, channel); !scaled)
        return scaled.Error();

    page.SetFont(HeadingPoints, true);
    page.PrintTextAt(Align::Centre, frame.Centre(), slot.TitleTop, "Chromatogram " + run.Channel(channel)->Name(),
                     Qt::black, slot.Plot.width());
    frame.Band(page, slot.Top, slot.Bottom);
    const results::Canvas canvas(page, results::PrintedPlot(page, slot.Plot, frame.Left, chart), chart, printout);
    results::PrintAxes(canvas);
    results::PlotChromatogram(canvas, run, config);
    if (chart.ShowEventMarks)
        results::DrawPeakNames(canvas, run.EventMarks, Qt::black);
    return {};
}

bool RunReport::HasTables() const
{
    using enum ReportSection;
    return std::ranges::any_of(
        std::array{IntegrationResults, SynthesisResults, Checklist, ManualOperations, RunProtocol},
        [this](ReportSection section) { return printout.Has(section); });
}

void RunReport::PrintTables(ReportPages& pages) const
{
    if (const ReportTable peaks = IntegrationRows(run, view.ShowChannel);
        printout.Has(ReportSection::IntegrationResults) && !peaks.Rows.empty())
        pages.PrintTable("Integration Results", IntegrationColumns(), peaks);

    const SynthesisTable synthesis = MatchQuantification(run);
    if (const std::vector<SummaryRow> summary = ActivitySummary(run, synthesis);
        printout.Has(ReportSection::SynthesisResults) && !(synthesis.Lines.empty() && summary.empty()))
        pages.PrintSynthesis(SynthesisColumns(), SynthesisRows(synthesis), summary);

    if (const ReportTable items = ChecklistRows(run); printout.Has(ReportSection::Checklist) && !items.Rows.empty())
        pages.PrintTable("Checklist", ProtocolColumns("Item"), items);
    if (printout.Has(ReportSection::ManualOperations))
        pages.PrintTable("Manual Operations", ProtocolColumns("Operation"), ManualOperationRows(run),
                         "No Manual Operations");
    if (printout.Has(ReportSection::RunProtocol))
        pages.PrintTable("Run Protocol", ProtocolColumns("Event"), RunProtocolRows(run));
}

} // namespace dv::reports
