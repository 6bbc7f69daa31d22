#pragma once

#include "common/Configuration.h"
#include "results/Canvas.h"
#include "results/StoredRun.h"

#include <span>

/// Draws stored runs, and the labels of event marks. Growing curves are in results/LiveTrace.h.
namespace dv::results {

struct PlotOptions {
    /// Only this one, whether or not the view shows it; 0 is all that it shows.
    int Channel = 0;
    /// The reference of a live window: in the channel's `LastColor` and without baselines.
    bool LastTrace = false;
};

/// The curves in their channels' colours, each with its baselines and drop lines.
void PlotChromatogram(const Canvas& canvas, const StoredRun& run, const Configuration& config,
                      const PlotOptions& options = {});

/// The shown channels of compared runs, each run in the colour of its place in the list and `shift` pixels (right and
/// UP) from the one before it. On the screen the first run lies on top, on paper the last.
void PlotComparison(const Canvas& canvas, std::span<const StoredRun> runs, const Configuration& config, QPointF shift);

/// Each label reads upwards from its mark's point on the curve, or with several channels shown from the bottom.
/// Labels that would cover each other step aside.
void DrawPeakNames(const Canvas& canvas, std::span<const formats::EventMark> marks, const QColor& colour);

} // namespace dv::results
