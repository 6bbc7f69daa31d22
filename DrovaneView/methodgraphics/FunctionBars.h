#pragma once

#include "common/Configuration.h"
#include "results/Canvas.h"

#include <span>

/// A method's lines over a chart: a narrow bar in the lowest third of the plot for each, and for a threshold a band
/// at its level from start to end. Lines count from 0.
namespace dv::methodgraphics {

/// The function's place in `ProgramColours`; nothing for one that is never drawn.
std::optional<int> ColourEntryOf(formats::TimeTableFunction function);

struct FunctionBar {
    /// In pixels.
    QRectF Box;
    QColor Colour;
};

/// Nothing for a line whose colour is switched off, and for a threshold whose level is not among the shown values.
std::optional<FunctionBar> PlaceFunctionBar(const results::ChartScale& scale, const formats::TimeTableLine& line,
                                            const Configuration& config);

/// Later lines lie over earlier ones. To blink one, fill its `Box` with the canvas' background in the overlay.
void DisplayFunctionLines(const results::Canvas& canvas, std::span<const formats::TimeTableLine> lines,
                          const Configuration& config);

/// The line whose bar is at a pixel or within a few of it: the nearest, and of several as near `preferred` or else the
/// uppermost. `method::NoLine` when there is none.
int FunctionBarAt(const results::ChartScale& scale, std::span<const formats::TimeTableLine> lines,
                  const Configuration& config, QPointF pixel, int preferred = method::NoLine);

} // namespace dv::methodgraphics
