#pragma once

#include "common/Configuration.h"

namespace dv::acquisition {

/// Where `count` windows go in an area. Tiles fill it without gaps: horizontal ones lie above each other and vertical
/// ones side by side, as long as that leaves them room, and then go on in a further column or row. In a cascade the
/// first window is the one in front.
std::vector<QRect> PlaceWindows(Arrangement arrangement, int count, QSize area);

} // namespace dv::acquisition
