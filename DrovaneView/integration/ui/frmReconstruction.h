#pragma once

#include "integration/ui/StoredChartWindow.h"

namespace dv::integration {

class Reconstruction;

/// One stored run with its overlays, the zoom and the read-out cursor.
class frmReconstruction : public StoredChartWindow {
public:
    frmReconstruction(Reconstruction& shown, Configuration& config, Operator& user, ErrorLog& errors);

private:
    /// Until the mouse comes over the plot, the read-out stands at the channel's start.
    bool cursorPlaced = false;
};

} // namespace dv::integration
