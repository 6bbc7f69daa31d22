#pragma once

#include "common/PageFurniture.h"
#include "methodgraphics/ListingRows.h"

namespace dv::methodgraphics {

/// The listing on as many upright pages as it needs. Fails for a logo that is no picture.
Status PrintTimeTable(Page& page, const Listing& listing, const Letterhead& letterhead);

} // namespace dv::methodgraphics
