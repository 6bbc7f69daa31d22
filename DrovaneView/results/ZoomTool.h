#pragma once

#include "results/ChartTool.h"

#include <functional>

namespace dv::results {

/// Drags out a rectangle. A click without a drag is nothing.
class ZoomTool : public ChartTool {
public:
    /// `chosen` gets two opposite corners.
    explicit ZoomTool(std::function<void(ChartPoint, ChartPoint)> chosen) : chosen(std::move(chosen)) {}

    void Press(const ChartMouse& mouse) override;
    void Drag(const ChartMouse& mouse) override;
    void Release(const ChartMouse& mouse) override;
    void Cancel() override { opposite.reset(); }
    void Paint(const Canvas& canvas) const override;
    Qt::CursorShape Cursor() const override { return Qt::CrossCursor; }

private:
    std::function<void(ChartPoint, ChartPoint)> chosen;
    QPointF pressed;
    ChartPoint corner;
    std::optional<ChartPoint> opposite;
};

} // namespace dv::results
