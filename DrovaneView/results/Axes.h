#pragma once

#include "results/Canvas.h"

namespace dv::results {

/// The plot of a picture on the screen: what its axes and their labels leave of it.
QRectF PlotWithin(const QRectF& picture, const ChromatogramView& view, const QFont& font);

/// For the screen: a faint grid on the plot, and around it ticks, labels and units. Before everything else.
void DrawAxes(const Canvas& canvas);

struct PrintedAxes {
    double FontPoints = 7;
    bool Bold = true;
    /// "[ min ]" below the right end and "[ mV ]" above the left.
    bool Units = true;
};

/// For paper: the white plot with its frame, and around it ticks, labels and units. Before everything else.
/// They reach 7 % of the plot's height and a line of text below it, and 3 % of its width and a label to its left.
void PrintAxes(const Canvas& canvas, const PrintedAxes& style = {});

/// The line round the plot; again at the end, if something opaque was drawn up to it.
void DrawFrame(const Canvas& canvas);

} // namespace dv::results
