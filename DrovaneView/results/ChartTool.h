#pragma once

#include "results/Canvas.h"

namespace dv::results {

/// Where the mouse is. During a drag that may be outside the plot.
struct ChartMouse {
    ChartScale Scale;
    QPointF Pixel;

    float Time() const { return Scale.TimeAt(Pixel.x()); }
    float Value() const { return Scale.ValueAt(Pixel.y()); }
    ChartPoint Point() const { return Scale.ToChart(Pixel); }
    /// It is further from a pixel than a hand shakes during a click.
    bool LeftPlaceOf(QPointF pressed) const { return (Pixel - pressed).manhattanLength() > 2; }
};

/// What the mouse does on a chart: a state machine that knows no widget. After each call the chart paints the tool
/// anew over its kept picture, which is cheap; a tool that changes the picture itself tells its owner.
class ChartTool {
public:
    virtual ~ChartTool() = default;

    /// Over the plot without a drag. Also comes before every `Press` and `RightClick`.
    virtual void Hover(const ChartMouse&) {}
    /// The left button went down on the plot. Any number of `Drag`s and then one `Release` or `Cancel` follow.
    virtual void Press(const ChartMouse&) {}
    virtual void Drag(const ChartMouse&) {}
    virtual void Release(const ChartMouse&) {}
    /// The drag ends without a release, because the chart was given another tool or was hidden.
    virtual void Cancel() {}
    /// False leaves the click to the chart, which then shows its whole range again.
    virtual bool RightClick(const ChartMouse&) { return false; }
    /// The mouse has left the plot.
    virtual void Leave() {}

    virtual void Paint(const Canvas&) const {}
    virtual Qt::CursorShape Cursor() const { return Qt::ArrowCursor; }
};

} // namespace dv::results
