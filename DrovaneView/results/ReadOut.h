#pragma once

#include "results/Canvas.h"
#include "results/StoredRun.h"

namespace dv::results {

/// The point of a channel's curve at a position, which is first limited to the recording. The value is physical.
/// Nothing for a channel without points.
std::optional<ChartPoint> CurvePointAt(const ChromatogramView& view, const StoredRun& run, int channel, float position);

struct ReadOut {
    ChartPoint Point;
    /// "2.50 min"
    QString TimeText;
    /// "812.40 mV"
    QString ValueText;
};

/// What the cursor reads at a position; nothing unless the view shows exactly one channel.
std::optional<ReadOut> ShowPeakvalue(const ChromatogramView& view, const StoredRun& run, float position);

/// The cross-hair with its two labels.
void DrawReadOut(const Canvas& canvas, const ReadOut& readOut);

} // namespace dv::results
