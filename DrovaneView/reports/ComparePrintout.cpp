#include "reports/ComparePrintout.h"

#include "common/Paths.h"
#include "integration/Comparison.h"
#include "results/Curves.h"
#include "results/PrintedPlot.h"

namespace dv::reports {
namespace {

/// Its titles are centred on the sheet, not in their cell, and its page number stands below them.
constexpr PageFrame ChartFrame{
    .Left = 0.04, .Top = 0.1, .TitleLeft = 0.24, .TitleRight = 0.71, .TitleCentre = 0.5, .NumberCentre = 0.51};
constexpr double ChartTop = 0.19;
constexpr QRectF ChartPlot{0.0952, 0.2353, 0.7937, 0.5882};

constexpr PageFrame ListFrame{.TitleRight = 0.77};
constexpr double ListBandTop = 0.09, ListTop = 0.12, ListPitch = 0.02;
constexpr double SwatchRight = 0.17, NameLeft = 0.2, NameRight = 0.915;
constexpr int FilesOnPage = 39;

/// The page's title stands between the strip and `bodyTop`.
Status PrintHeader(Page& page, const PageFrame& frame, const Letterhead& letterhead, const QString& title,
                   double bodyTop)
{
    const Status framed = PrintFrame(page, frame, letterhead, ExeName() + " Report");
    const Span span = frame.TitleSpan();
    PrintInCell(page, {QPointF(span.From, frame.StripBottom()), QPointF(span.To, bodyTop)}, Align::Centre, title,
                HeadingPoints, true);
    return framed;
}

void PrintChart(Page& page, const integration::Comparison& comparison, const Configuration& config)
{
    const results::ChromatogramView& view = comparison.CompareView;
    ChartFrame.Band(page, ChartTop, BodyBottom);
    const results::Canvas canvas(page, results::PrintedPlot(page, ChartPlot, ChartFrame.Left, view), view,
                                 config.PrintOptions);
    results::PrintAxes(canvas);
    results::PlotComparison(canvas, comparison.Runs(), config, comparison.ShiftOn(canvas.Plot().size()));
}

void PrintFileRow(Page& page, int row, const QColor& colour, const QString& name, int channel)
{
    const double top = ListTop + row * ListPitch, bottom = top + ListPitch;
    page.Fill(ListFrame.Left, top, SwatchRight, bottom, colour);
    page.Frame(ListFrame.Left, top, SwatchRight, bottom);
    ListFrame.Rule(page, bottom);

    page.SetFont(BodyPoints);
    const QString text = name + "   (Channel " + QString::number(channel) + ")";
    const bool oneLine = page.TextWidth(text) <= NameRight - NameLeft;
    const double textTop = oneLine ? top + (ListPitch - page.TextHeight()) / 2 : top;
    PrintInCell(page, {QPointF(NameLeft, textTop), QPointF(NameRight, bottom)}, Align::Left, text, BodyPoints);
}

} // namespace

Status PrintComparison(Page& page, const integration::Comparison& comparison, const Configuration& config,
                       const Letterhead& letterhead)
{
    if (const Status header = PrintHeader(page, ChartFrame, letterhead, "Chromatogram Compare", ChartTop); !header)
        return header;
    PrintChart(page, comparison, config);
    PrintFooter(page, ChartFrame, Footer::MoreFollows);

    const int count = comparison.CompareFileCount();
    // A full page is never the last.
    for (int first = 0; first <= count; first += FilesOnPage) {
        page.NewPage(QPageLayout::Portrait);
        if (const Status header = PrintHeader(page, ListFrame, letterhead, "Chromatogram History", ListBandTop);
            !header)
            return header;
        ListFrame.Band(page, ListBandTop, ListTop);
        for (int file = first; file < std::min(first + FilesOnPage, count); ++file) {
            PrintFileRow(page, file - first, config.CompareColors[file + 1].PrinterColor,
                         FileNameOf(comparison.CompareFiles()[file]), comparison.CompareView.PeakValueChannel);
        }
        PrintFooter(page, ListFrame, first + FilesOnPage > count ? Footer::EndOfDocument : Footer::MoreFollows);
    }
    return {};
}

} // namespace dv::reports
