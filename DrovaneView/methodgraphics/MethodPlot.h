#pragma once

#include "common/Configuration.h"
#include "common/Page.h"
#include "results/ChromatogramView.h"
#include "results/StoredRun.h"

namespace dv::methodgraphics {

/// What the editor's graphic shows.
struct MethodPlot {
    formats::Method Method;
    QString FileTitle;
    /// Scaled.
    results::ChromatogramView View;
    /// Empty without a reference chromatogram.
    results::StoredRun Reference;
};

/// The graphic on one landscape page. Fails for a view without width or height.
Status PrintEdGrafic(Page& page, const MethodPlot& plot, const Configuration& config, const Settings& settings,
                     formats::Date today);

} // namespace dv::methodgraphics
