#include "results/ZoomTool.h"

namespace dv::results {

void ZoomTool::Press(const ChartMouse& mouse)
{
    pressed = mouse.Pixel;
    corner = mouse.Point();
    opposite.reset();
}

void ZoomTool::Drag(const ChartMouse& mouse)
{
    if (opposite || mouse.LeftPlaceOf(pressed))
        opposite = mouse.Point();
}

void ZoomTool::Release(const ChartMouse& mouse)
{
    if (std::exchange(opposite, std::nullopt))
        chosen(corner, mouse.Point());
}

void ZoomTool::Paint(const Canvas& canvas) const
{
    if (opposite)
        canvas.RubberBand({canvas.Scale().ToPixel(corner), canvas.Scale().ToPixel(*opposite)});
}

} // namespace dv::results
