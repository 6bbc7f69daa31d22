#pragma once

#include "common/Configuration.h"
#include "common/DisplayValues.h"

#include <vector>

namespace dv::mainwindow {

/// One item on the display panel.
struct Band {
    Display Item;
    bool NewRow = false;
    /// Pixels; 0 for as narrow as it can be.
    int Width = 0;

    bool operator==(const Band&) const = default;
};

/// The bands that `DisplayTable` asks for, in order. The panel ends at a gap in the positions, and of two items at
/// one position the lower number stays.
std::vector<Band> StoredBands(const Configuration& config);

/// Makes `DisplayTable` say that exactly these bands are shown.
void StoreDisplayLayout(Configuration& config, const std::vector<Band>& bands);

/// Pixels: no band of the item is narrower.
int MinimumWidth(Display item);

/// Takes the item's own band away, or appends one at its minimum width.
void ToggleDisplayItem(Configuration& config, Display item);

inline DisplayItem& EntryOf(Configuration& config, Display item)
{
    return config.DisplayTable[static_cast<std::size_t>(item)];
}

} // namespace dv::mainwindow
