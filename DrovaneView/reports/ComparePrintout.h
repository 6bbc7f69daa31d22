#pragma once

#include "common/Configuration.h"
#include "common/PageFurniture.h"

namespace dv::integration {
class Comparison;
}

namespace dv::reports {

/// What the compare window shows: a page in landscape with the chart as it is scaled there, then the list of the files
/// with their colours. The page must begin in landscape.
Status PrintComparison(Page& page, const integration::Comparison& comparison, const Configuration& config,
                       const Letterhead& letterhead);

} // namespace dv::reports
