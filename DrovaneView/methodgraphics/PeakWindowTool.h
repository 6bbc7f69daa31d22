#pragma once

#include "results/ChartTool.h"

#include <QObject>

namespace dv {
class Operator;
}

namespace dv::methodgraphics {

/// "Peakwindow No 2 :   1.50 Min - 3.00 Min  ( Product )"; `index` counts from 0.
QString PeakWindowText(int index, const formats::PeakWindow& window);

/// Moves peak windows by their middle, resizes them by their first or last tenth, and drags out new ones. It changes
/// the list that it was given when the button is released; until then it only shows where the window will be.
/// Windows count from 0.
class PeakWindowTool : public QObject, public results::ChartTool {
    Q_OBJECT
public:
    enum class NewWindows { Allowed, NotAllowed };

    /// `windows` is a member of the owner's method or run, so it may be filled anew at any time.
    PeakWindowTool(std::vector<formats::PeakWindow>& windows, Operator& user,
                   NewWindows newWindows = NewWindows::Allowed);

    /// Where the window that had an index before the last `Edited` is now.
    int PlaceOf(int formerIndex) const;

    void Hover(const results::ChartMouse& mouse) override;
    void Press(const results::ChartMouse& mouse) override;
    void Drag(const results::ChartMouse& mouse) override;
    void Release(const results::ChartMouse& mouse) override;
    void Cancel() override;
    bool RightClick(const results::ChartMouse& mouse) override;
    void Leave() override;
    void Paint(const results::Canvas& canvas) const override;
    Qt::CursorShape Cursor() const override;

signals:
    /// The `PeakWindowText` of the window under the mouse or being dragged; empty when there is none.
    void StatusChanged(const QString& text);
    /// A window was resized, or moved and the list sorted by start; `index` is where it is now. Redraw the chart.
    void Edited(int index);
    /// A box was dragged out that is wide enough, and the list has room. The owner adds the window and has it named.
    void Drawn(float start, float end);
    /// The right button on a window; the menu belongs at `QCursor::pos()`. With `NotAllowed` it never comes, and the
    /// click undoes the zoom.
    void MenuRequested(int index);

private:
    enum class EditPart { None, Start, Whole, End };
    struct Span {
        float Start = 0, End = 0;

        bool operator==(const Span&) const = default;
    };

    bool HasWindow() const;
    void FinishNewWindow(Span span, float shownTime);
    void FinishEdit(Span span);
    void SortByStart();

    std::vector<formats::PeakWindow>& windows;
    Operator& user;
    NewWindows newWindows;
    EditPart part = EditPart::None;
    int index = -1;
    Span grabbed;
    float pressedAt = 0;
    QPointF pressedPixel;
    std::optional<Span> dragged;
    std::vector<int> formerIndexes;
};

} // namespace dv::methodgraphics
