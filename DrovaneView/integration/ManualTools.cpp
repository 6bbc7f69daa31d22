#include "integration/ManualTools.h"

#include "integration/PeakEdits.h"
#include "results/ReadOut.h"

namespace dv::integration {
namespace {

using results::Canvas;
using results::ChartMouse;
using results::ChartPoint;

/// In pixels. A marker is grabbed from a little further than it is drawn.
constexpr double MarkerRadius = 4.5, GrabDistance = 7;
constexpr QColor MarkerColour{0x2f, 0xa0, 0x5a};

QPointF DistanceTo(ChartPoint point, const ChartMouse& mouse)
{
    const QPointF way = mouse.Pixel - mouse.Scale.ToPixel(point);
    return {std::abs(way.x()), std::abs(way.y())};
}

bool IsOver(ChartPoint marker, const ChartMouse& mouse)
{
    const QPointF distance = DistanceTo(marker, mouse);
    return distance.x() < GrabDistance && distance.y() < GrabDistance;
}

void DrawMarker(const Canvas& canvas, ChartPoint point, bool filled)
{
    canvas.Painter().setPen(QPen(MarkerColour, 1.8));
    canvas.Painter().setBrush(filled ? MarkerColour : canvas.Background());
    canvas.Painter().drawEllipse(canvas.Scale().ToPixel(point), MarkerRadius, MarkerRadius);
}

void DrawLine(const Canvas& canvas, ChartPoint from, ChartPoint to)
{
    canvas.Hairline(canvas.Scale().ToPixel(from), canvas.Scale().ToPixel(to), canvas.Ink());
}

} // namespace

const results::LoadedChannel* ManualTool::Channel() const
{
    const std::vector<int> shown = view.ShowChannel.Channels();
    return shown.empty() ? nullptr : run.Channel(shown.front());
}

std::optional<ChartPoint> ManualTool::CurvePointUnder(const ChartMouse& mouse) const
{
    return Channel() ? results::CurvePointAt(view, run, Channel()->Number(), mouse.Time()) : std::nullopt;
}

void ManualBaselineTool::Restart()
{
    step = Step::Waiting;
    overStart = overEnd = false;
}

std::optional<std::pair<float, float>> ManualBaselineTool::Baseline() const
{
    if (step < Step::Fixed)
        return std::nullopt;
    return std::pair(view.MinutesAt(std::min(start.Time, end.Time)), view.MinutesAt(std::max(start.Time, end.Time)));
}

void ManualBaselineTool::Hover(const ChartMouse& mouse)
{
    const std::optional<ChartPoint> point = CurvePointUnder(mouse);
    if (!point)
        return;
    switch (step) {
    case Step::Waiting: step = Step::PlacingStart; [[fallthrough]];
    case Step::PlacingStart: start = end = *point; break;
    case Step::DraggingStart: start = *point; break;
    case Step::PlacingEnd:
    case Step::DraggingEnd: end = *point; break;
    case Step::Fixed: break;
    }
    overStart = step == Step::Fixed && IsOver(start, mouse);
    overEnd = step == Step::Fixed && IsOver(end, mouse);
}

void ManualBaselineTool::Press(const ChartMouse&)
{
    if (step == Step::PlacingStart)
        step = Step::PlacingEnd;
    else if (step == Step::PlacingEnd)
        step = Step::Fixed;
    else if (overStart || overEnd)
        step = overStart ? Step::DraggingStart : Step::DraggingEnd;
}

void ManualBaselineTool::Cancel()
{
    step = std::min(step, Step::Fixed);
}

void ManualBaselineTool::Paint(const Canvas& canvas) const
{
    if (step == Step::Waiting)
        return;
    DrawLine(canvas, start, end);
    DrawMarker(canvas, end, overEnd);
    DrawMarker(canvas, start, overStart);
}

Qt::CursorShape ManualBaselineTool::Cursor() const
{
    if (step < Step::Fixed)
        return Qt::CrossCursor;
    return step > Step::Fixed || overStart || overEnd ? Qt::SizeHorCursor : Qt::ArrowCursor;
}

void ManualDropTool::Restart()
{
    step = Step::Waiting;
    dropValid = overLine = false;
}

std::optional<float> ManualDropTool::Drop() const
{
    return step >= Step::Fixed && dropValid ? std::optional(view.MinutesAt(onCurve.Time)) : std::nullopt;
}

void ManualDropTool::Hover(const ChartMouse& mouse)
{
    overLine = step == Step::Fixed && DistanceTo(onCurve, mouse).x() < GrabDistance;
    const std::optional<ChartPoint> point = CurvePointUnder(mouse);
    if (!point || step == Step::Fixed)
        return;
    const float minute = view.MinutesAt(point->Time);
    const std::optional<PeakGroup> group = PeakGroupAt(*Channel(), minute);
    dropValid = group.has_value();
    if (step == Step::Dragging && !group)
        return;
    step = std::max(step, Step::Placing);
    onCurve = onBaseline = *point;
    if (group)
        onBaseline.Value = Channel()->Scaled(BaselineValueAt(*Channel(), *group, minute));
}

void ManualDropTool::Press(const ChartMouse&)
{
    if (step == Step::Placing)
        step = Step::Fixed;
    else if (overLine)
        step = Step::Dragging;
}

void ManualDropTool::Cancel()
{
    step = std::min(step, Step::Fixed);
}

void ManualDropTool::Paint(const Canvas& canvas) const
{
    if (step == Step::Waiting)
        return;
    DrawLine(canvas, onCurve, onBaseline);
    DrawMarker(canvas, onBaseline, overLine);
    DrawMarker(canvas, onCurve, overLine);
}

Qt::CursorShape ManualDropTool::Cursor() const
{
    if (step < Step::Fixed)
        return Qt::CrossCursor;
    return step == Step::Dragging || overLine ? Qt::SizeHorCursor : Qt::ArrowCursor;
}

} // namespace dv::integration
