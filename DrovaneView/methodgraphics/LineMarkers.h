#pragma once

#include "common/Configuration.h"
#include "methodgraphics/PrintedLineTexts.h"
#include "results/Canvas.h"

#include <span>

namespace dv::methodgraphics {

/// For paper: a marker and a caption for each line in the shown range whose colour is switched on. Captions that would
/// cover each other step aside. Returns the number of those for which no room was left.
int PrintLineMarkers(const results::Canvas& canvas, std::span<const formats::TimeTableLine> lines,
                     const PrintedLineTexts& texts, const Configuration& config);

} // namespace dv::methodgraphics
