#include "methodgraphics/MethodPlot.h"

#include "common/PageFurniture.h"
#include "common/Paths.h"
#include "methodgraphics/LineMarkers.h"
#include "methodgraphics/Overlays.h"
#include "results/Curves.h"
#include "results/PrintedPlot.h"

namespace dv::methodgraphics {
namespace {

constexpr PageFrame Frame{.Left = 0.06,
                          .Top = 0.1,
                          .Right = 0.93,
                          .Bottom = 0.925,
                          .TitleLeft = 0.28,
                          .TitleRight = 0.72,
                          .StripHeight = 0.05,
                          .DateInset = 0.06};
constexpr double PlotBackgroundTop = 0.19;
constexpr QRectF DataArea{QPointF(0.112, 0.2129), QPointF(0.912, 0.8581)};
constexpr results::PrintedAxes Axes{.FontPoints = BodyPoints, .Bold = false, .Units = false};

void PrintFileNames(Page& page, const MethodPlot& plot)
{
    constexpr double Divider = 0.5, Y = 0.16, Room = 0.24;
    page.Line(Divider, Frame.StripBottom(), Divider, PlotBackgroundTop);
    page.SetFont(BodyPoints, true);
    page.PrintTextAt(Align::Left, 0.08, Y, "Time Control File :");
    page.PrintTextAt(Align::Left, 0.52, Y, "Chromatogram File :");
    page.SetFont(BodyPoints);
    page.PrintTextAt(Align::Centre, 0.3, Y, Trim(plot.FileTitle), Qt::black, Room);
    page.PrintTextAt(Align::Centre, 0.75, Y, plot.Reference.Title(), Qt::black, Room);
}

/// Returns the number of captions that found no room.
int PrintGraphic(Page& page, const MethodPlot& plot, const Configuration& config, const Settings& settings)
{
    const QRectF area = results::PrintedPlot(page, DataArea, Frame.Left, plot.View, Axes);
    const results::Canvas canvas(page, area, plot.View, config.PrintOptions);
    results::PrintAxes(canvas, Axes);
    DrawPeakWindows(canvas, plot.Method.PeakWindows, config);
    if (!plot.View.Zooming)
        DrawGradient(canvas, plot.Method.Lines, config);
    results::PlotChromatogram(canvas, plot.Reference, config);
    results::DrawPeakNames(canvas, plot.Reference.EventMarks, Qt::black);
    const int leftOut =
        PrintLineMarkers(canvas, plot.Method.Lines, PrintedLineTexts(config, settings, plot.Method.Header), config);
    results::DrawFrame(canvas);
    return leftOut;
}

void PrintCaptionsLeftOut(Page& page, int count)
{
    constexpr double Points = 7, Y = 0.907;
    page.SetFont(Points, false, true);
    page.PrintTextAt(Align::Right, DataArea.right(), Y,
                     "Lines without room for their caption: " + QString::number(count));
}

} // namespace

Status PrintEdGrafic(Page& page, const MethodPlot& plot, const Configuration& config, const Settings& settings,
                     formats::Date today)
{
    if (!(plot.View.Shown.TimeSpan() > 0 && plot.View.Shown.ValueSpan() > 0))
        return Failure{"Division by zero"};
    Frame.Band(page, PlotBackgroundTop, Frame.Bottom);
    if (const Status framed = PrintFrame(page, Frame, {today, {}, settings.Company}, ExeName() + " Time Control Plot");
        !framed)
        return framed;
    PrintFileNames(page, plot);
    if (const int leftOut = PrintGraphic(page, plot, config, settings); leftOut > 0)
        PrintCaptionsLeftOut(page, leftOut);
    return {};
}

} // namespace dv::methodgraphics
