#pragma once

#include "results/Axes.h"

namespace dv::results {

/// A plot on paper in twips, for a `Canvas`. `wanted` is in fractions of the sheet; its left edge gives way as far as
/// the labels and the unit of the value axis need to stay right of `frameLeft`.
QRectF PrintedPlot(Page& page, const QRectF& wanted, double frameLeft, const ChromatogramView& view,
                   const PrintedAxes& style = {});

} // namespace dv::results
