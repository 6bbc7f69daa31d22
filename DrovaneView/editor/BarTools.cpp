#include "editor/BarTools.h"

#include "common/Operator.h"
#include "common/Settings.h"
#include "method/LineParameters.h"
#include "method/Units.h"
#include "methodgraphics/FunctionBars.h"
#include "methodgraphics/FunctionLineTexts.h"

namespace dv::editor {
namespace {

using method::ThresholdLine;
using method::TimeTableFunction;
using results::ChartMouse;

/// The share of the visible range that a bar keeps from its right end.
constexpr float RightMargin = 0.004f;

bool IsThreshold(const TimeTableLine& line)
{
    return line.Function == TimeTableFunction::Threshold;
}

/// A gradient has to begin somewhere.
bool IsFixed(const TimeTableLine& line)
{
    return line.Position == 0 && (line.Function == TimeTableFunction::CompositionMajorPump ||
                                  line.Function == TimeTableFunction::CompositionMinorPump);
}

void PaintOutline(const results::Canvas& canvas, const TimeTableLine& line, const Configuration& config)
{
    if (const auto bar = methodgraphics::PlaceFunctionBar(canvas.Scale(), line, config))
        canvas.Fill(bar->Box, canvas.Ink());
}

} // namespace

void BarPointer::Hover(const ChartMouse& mouse)
{
    overBar = methodgraphics::FunctionBarAt(mouse.Scale, document.Lines(), config, mouse.Pixel) != NoLine;
}

void SingleMoving::Hover(const ChartMouse& mouse)
{
    line = methodgraphics::FunctionBarAt(mouse.Scale, document.Lines(), config, mouse.Pixel, document.SelectedLine());
    grab = GrabAt(mouse);
}

SingleMoving::Grab SingleMoving::GrabAt(const ChartMouse& mouse) const
{
    if (line == NoLine || IsFixed(document.Lines()[line]))
        return Grab::Nothing;
    const TimeTableLine& hovered = document.Lines()[line];
    if (!IsThreshold(hovered))
        return Grab::Whole;
    const auto bar = methodgraphics::PlaceFunctionBar(mouse.Scale, hovered, config);
    if (!bar)
        return Grab::Whole;
    const QRectF box = bar->Box;
    const double share = (mouse.Pixel.x() - box.left()) / box.width();
    return share < 0.1 ? Grab::Whole : share > 0.9 ? Grab::End : Grab::Level;
}

void SingleMoving::Press(const ChartMouse& mouse)
{
    // Selecting the bar may have stored a field, and with that changed the lines since the hover.
    Hover(mouse);
    pressedAt = mouse.Pixel;
    revision = document.Revision();
}

void SingleMoving::Drag(const ChartMouse& mouse)
{
    if (grab == Grab::Nothing || revision != document.Revision() || !(dragged || mouse.LeftPlaceOf(pressedAt)))
        return;
    dragged = MovedTo(mouse);
    ShowStatus(*dragged);
}

TimeTableLine SingleMoving::MovedTo(const ChartMouse& mouse) const
{
    const results::ChartRange& shown = mouse.Scale.Range();
    TimeTableLine moved = document.Lines()[line];
    if (grab == Grab::Whole) {
        const float position = std::max(
            0.0f, std::min(std::max(mouse.Time(), shown.TimeMin), shown.TimeMax - RightMargin * shown.TimeSpan()));
        method::ShiftLine(moved, position - moved.Position);
        moved.Position = position;
    } else if (grab == Grab::End) {
        if (mouse.Time() <= moved.Position)
            return dragged.value_or(moved);
        method::SetThresholdEnd(moved, mouse.Time());
    } else {
        method::SetThresholdLevel(moved, std::max(shown.ValueMin, std::min(mouse.Value(), shown.ValueMax)));
    }
    return moved;
}

void SingleMoving::ShowStatus(const TimeTableLine& shown)
{
    if (!IsThreshold(shown)) {
        emit StatusChanged(methodgraphics::FunctionLineTexts(config, settings).LineText(shown, document.Header()));
        return;
    }
    const auto threshold = method::ParametersOf<ThresholdLine>(shown);
    if (!threshold.HasLevel())
        return;
    const auto caption = [this](float position) {
        return method::GetUnitCaption(position, document.Header(), method::UnitCaptionStyle::UnitValueWithUnit);
    };
    const QString level =
        threshold.Source.Kind == method::SignalKind::Pressure
            ? FormatInvariant(threshold.Level, "0 ") + settings.PressureUnit
            : FormatInvariant(threshold.Level, "0.00 ") + config.ChannelTable[threshold.Source.Number].Dimension;
    emit StatusChanged(caption(shown.Position) + " :  Threshold  ( " + caption(threshold.End) + "  /  " + level);
}

void SingleMoving::Release(const ChartMouse& mouse)
{
    Drag(mouse);
    if (const auto moved = std::exchange(dragged, std::nullopt); moved && revision == document.Revision())
        document.EditLines([&](std::vector<TimeTableLine>& lines) { lines[line] = *moved; });
}

void SingleMoving::Paint(const results::Canvas& canvas) const
{
    if (!dragged)
        return;
    PaintOutline(canvas, *dragged, config);
    if (!IsThreshold(*dragged))
        canvas.VerticalLine(dragged->Position, canvas.Ink(0.5), Qt::DashLine);
}

Qt::CursorShape SingleMoving::Cursor() const
{
    switch (grab) {
    case Grab::Whole: return Qt::SizeAllCursor;
    case Grab::End: return Qt::SizeHorCursor;
    case Grab::Level: return Qt::SizeVerCursor;
    case Grab::Nothing: break;
    }
    return Qt::ArrowCursor;
}

void MultiMoving::Hover(const ChartMouse& mouse)
{
    if (revision != document.Revision())
        state = State::Idle;
    overGroup = state == State::Selected && mouse.Time() > groupLeft && mouse.Time() < groupRight;
}

void MultiMoving::Press(const ChartMouse& mouse)
{
    state = overGroup ? State::Moving : State::Pressed;
    pressedPixel = mouse.Pixel;
    pressedAt = mouse.Time();
    offset = 0;
    revision = document.Revision();
}

void MultiMoving::Drag(const ChartMouse& mouse)
{
    if (revision != document.Revision())
        state = State::Idle;
    if (state == State::Pressed && mouse.LeftPlaceOf(pressedPixel))
        state = State::Marking;
    if (state == State::Marking) {
        groupLeft = std::min(pressedAt, mouse.Time());
        groupRight = std::max(pressedAt, mouse.Time());
    } else if (state == State::Moving && (offset != 0 || mouse.LeftPlaceOf(pressedPixel))) {
        const float first = std::ranges::find_if(document.Lines(), [this](const TimeTableLine& line) {
                                return InGroup(line);
                            })->Position;
        offset = std::max(mouse.Time() - pressedAt, -first);
        emit StatusChanged("Moving :  " + method::GetUnitCaption(offset, document.Header(),
                                                                 method::UnitCaptionStyle::UnitValueWithUnit));
    }
}

void MultiMoving::Release(const ChartMouse& mouse)
{
    Drag(mouse);
    const State was = std::exchange(state, State::Idle);
    overGroup = false;
    if (was == State::Marking) {
        Select();
    } else if (was == State::Moving) {
        document.EditLines([this](std::vector<TimeTableLine>& lines) {
            for (TimeTableLine& line : lines) {
                if (InGroup(line))
                    method::ShiftLine(line, offset);
            }
        });
    }
}

void MultiMoving::Select()
{
    if (std::ranges::any_of(document.Lines(), [this](const TimeTableLine& line) { return InGroup(line); })) {
        state = State::Selected;
        return;
    }
    user.Beep();
    user.Notify(ErrorMessage("No Functions selected !"));
}

void MultiMoving::Paint(const results::Canvas& canvas) const
{
    if (state == State::Idle || state == State::Pressed || revision != document.Revision())
        return;
    canvas.RubberBand(canvas.Scale().Band(groupLeft + offset, groupRight + offset));
    if (offset == 0)
        return;
    for (const TimeTableLine& line : document.Lines()) {
        if (InGroup(line)) {
            TimeTableLine moved = line;
            method::ShiftLine(moved, offset);
            PaintOutline(canvas, moved, config);
        }
    }
}

Qt::CursorShape MultiMoving::Cursor() const
{
    return overGroup ? Qt::SizeAllCursor : Qt::CrossCursor;
}

} // namespace dv::editor
