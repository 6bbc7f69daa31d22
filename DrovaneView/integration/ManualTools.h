#pragma once

#include "results/ChartTool.h"
#include "results/StoredRun.h"

namespace dv::integration {

/// What the two tools of manual integration share: markers that ride on the curve of the view's one channel.
class ManualTool : public results::ChartTool {
public:
    ManualTool(const results::ChromatogramView& view, const results::StoredRun& run) : view(view), run(run) {}

    void Release(const results::ChartMouse&) override { Cancel(); }
    bool RightClick(const results::ChartMouse&) override { return true; }

protected:
    /// Null while no channel is shown.
    const results::LoadedChannel* Channel() const;
    /// Beyond the curve's ends it is its first or last point.
    std::optional<results::ChartPoint> CurvePointUnder(const results::ChartMouse& mouse) const;

    const results::ChromatogramView& view;
    const results::StoredRun& run;
};

/// Two clicks lay a baseline between two points of the curve. Afterwards either end can be dragged.
class ManualBaselineTool : public ManualTool {
public:
    using ManualTool::ManualTool;

    void Restart();
    /// Its two ends in minutes of the run, the earlier first; nothing until both are fixed.
    std::optional<std::pair<float, float>> Baseline() const;

    void Hover(const results::ChartMouse& mouse) override;
    void Press(const results::ChartMouse& mouse) override;
    void Drag(const results::ChartMouse& mouse) override { Hover(mouse); }
    void Cancel() override;
    void Paint(const results::Canvas& canvas) const override;
    Qt::CursorShape Cursor() const override;

private:
    enum class Step { Waiting, PlacingStart, PlacingEnd, Fixed, DraggingStart, DraggingEnd };

    Step step = Step::Waiting;
    results::ChartPoint start, end;
    bool overStart = false, overEnd = false;
};

/// A click drops a line from the curve to the baseline of the peaks under it. Afterwards it can be dragged sideways.
class ManualDropTool : public ManualTool {
public:
    using ManualTool::ManualTool;

    void Restart();
    /// Its minute of the run; nothing unless it is fixed within a group of peaks.
    std::optional<float> Drop() const;

    void Hover(const results::ChartMouse& mouse) override;
    void Press(const results::ChartMouse& mouse) override;
    void Drag(const results::ChartMouse& mouse) override { Hover(mouse); }
    void Cancel() override;
    void Paint(const results::Canvas& canvas) const override;
    Qt::CursorShape Cursor() const override;

private:
    enum class Step { Waiting, Placing, Fixed, Dragging };

    Step step = Step::Waiting;
    results::ChartPoint onCurve, onBaseline;
    bool dropValid = false;
    bool overLine = false;
};

} // namespace dv::integration
