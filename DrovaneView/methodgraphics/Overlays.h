#pragma once

#include "common/Configuration.h"
#include "results/Canvas.h"
#include "results/StoredRun.h"

#include <span>

/// What a method lays under the curves. Whatever has its entry of `ProgramColours` switched off is left out.
namespace dv::methodgraphics {

/// Opaque boxes over the plot's full height, so they come first. On paper they are light red.
void DrawPeakWindows(const results::Canvas& canvas, std::span<const formats::PeakWindow> windows,
                     const Configuration& config);

/// The shares of the major pump's solvents, 0 to 100 % over the plot's height, each with its letter at the right.
void DrawGradient(const results::Canvas& canvas, std::span<const formats::TimeTableLine> lines,
                  const Configuration& config);

/// The whole picture of a stored run, as far as the view shows it: peak windows, gradient, curves and marks.
void DrawReconstruction(const results::Canvas& canvas, const results::StoredRun& run, const Configuration& config);

} // namespace dv::methodgraphics
