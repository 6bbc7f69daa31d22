#include "methodgraphics/PeakWindowTool.h"

#include "common/Operator.h"
#include "common/Text.h"

#include <numeric>

namespace dv::methodgraphics {
namespace {

/// The part of a window at either end that grabs its edge.
constexpr float EdgeShare = 0.1f;
/// A new window must be wider than this part of the shown time.
constexpr float NarrowestShare = 0.01f;

} // namespace

QString PeakWindowText(int index, const formats::PeakWindow& window)
{
    return "Peakwindow No " + QString::number(index + 1) + " :   " + FormatInvariant(window.StartPosition, "0.00") +
           " Min - " + FormatInvariant(window.EndPosition, "0.00") + " Min  ( " + Trim(ToQString(window.Name)) + " )";
}

PeakWindowTool::PeakWindowTool(std::vector<formats::PeakWindow>& windows, Operator& user, NewWindows newWindows)
    : windows(windows), user(user), newWindows(newWindows)
{}

int PeakWindowTool::PlaceOf(int formerIndex) const
{
    const auto found = std::ranges::find(formerIndexes, formerIndex);
    return found == formerIndexes.end() ? formerIndex : static_cast<int>(found - formerIndexes.begin());
}

void PeakWindowTool::Hover(const results::ChartMouse& mouse)
{
    const float time = mouse.Time();
    const auto found = std::ranges::find_if(
        windows, [&](const auto& window) { return window.StartPosition < time && time < window.EndPosition; });
    if (found == windows.end())
        return Leave();
    index = static_cast<int>(found - windows.begin());
    grabbed = {found->StartPosition, found->EndPosition};
    const float edge = EdgeShare * (grabbed.End - grabbed.Start);
    part = time < grabbed.Start + edge ? EditPart::Start : time <= grabbed.End - edge ? EditPart::Whole : EditPart::End;
    emit StatusChanged(PeakWindowText(index, *found));
}

void PeakWindowTool::Press(const results::ChartMouse& mouse)
{
    pressedAt = mouse.Time();
    pressedPixel = mouse.Pixel;
    dragged.reset();
}

void PeakWindowTool::Drag(const results::ChartMouse& mouse)
{
    if (!dragged && !mouse.LeftPlaceOf(pressedPixel))
        return;
    const float time = std::max(mouse.Time(), 0.0f);
    if (part == EditPart::None) {
        if (newWindows == NewWindows::Allowed)
            dragged = Span{std::min(pressedAt, time), std::max(pressedAt, time)};
        return;
    }
    if (!HasWindow())
        return Cancel();

    Span span = dragged.value_or(grabbed);
    if (part == EditPart::Whole) {
        const float shift = std::max(mouse.Time() - pressedAt, -grabbed.Start);
        span = {grabbed.Start + shift, grabbed.End + shift};
    } else if (part == EditPart::Start && time < span.End) {
        span.Start = time;
    } else if (part == EditPart::End && time > span.Start) {
        span.End = time;
    }
    dragged = span;
    emit StatusChanged(
        PeakWindowText(index, {.Name = windows[index].Name, .StartPosition = span.Start, .EndPosition = span.End}));
}

void PeakWindowTool::Release(const results::ChartMouse& mouse)
{
    Drag(mouse);
    const std::optional<Span> span = std::exchange(dragged, std::nullopt);
    if (span && part == EditPart::None)
        FinishNewWindow(*span, mouse.Scale.Range().TimeSpan());
    else if (span && *span != grabbed)
        FinishEdit(*span);
}

void PeakWindowTool::Cancel()
{
    dragged.reset();
}

bool PeakWindowTool::RightClick(const results::ChartMouse&)
{
    if (newWindows == NewWindows::NotAllowed)
        return false;
    if (HasWindow())
        emit MenuRequested(index);
    return true;
}

void PeakWindowTool::Leave()
{
    part = EditPart::None;
    index = -1;
    emit StatusChanged({});
}

void PeakWindowTool::Paint(const results::Canvas& canvas) const
{
    if (dragged)
        canvas.RubberBand(canvas.Scale().Band(dragged->Start, dragged->End));
}

Qt::CursorShape PeakWindowTool::Cursor() const
{
    if (part == EditPart::None)
        return newWindows == NewWindows::Allowed ? Qt::CrossCursor : Qt::ArrowCursor;
    return part == EditPart::Whole ? Qt::SizeAllCursor : Qt::SplitHCursor;
}

/// A run may load its next method in the middle of a drag, which must then not touch a window of the new one.
bool PeakWindowTool::HasWindow() const
{
    return index >= 0 && index < std::ssize(windows) &&
           grabbed == Span{windows[index].StartPosition, windows[index].EndPosition};
}

void PeakWindowTool::FinishNewWindow(Span span, float shownTime)
{
    if (std::ssize(windows) >= formats::MaxPeakWindows) {
        user.Beep();
        user.Notify(ErrorMessage("No more Peakwindows available !"));
    } else if ((span.End - span.Start) / shownTime <= NarrowestShare) {
        user.Beep();
    } else {
        emit Drawn(span.Start, span.End);
    }
}

void PeakWindowTool::FinishEdit(Span span)
{
    windows[index].StartPosition = span.Start;
    windows[index].EndPosition = span.End;
    grabbed = span;
    formerIndexes.clear();
    if (part == EditPart::Whole)
        SortByStart();
    index = PlaceOf(index);
    emit Edited(index);
}

void PeakWindowTool::SortByStart()
{
    formerIndexes.resize(windows.size());
    std::iota(formerIndexes.begin(), formerIndexes.end(), 0);
    std::ranges::stable_sort(formerIndexes, {}, [&](int former) { return windows[former].StartPosition; });
    const std::vector<formats::PeakWindow> unsorted = windows;
    std::ranges::transform(formerIndexes, windows.begin(), [&](int former) { return unsorted[former]; });
}

} // namespace dv::methodgraphics
