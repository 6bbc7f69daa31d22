#pragma once

#include "common/Configuration.h"
#include "formats/Result.h"
#include "results/ChromatogramView.h"

/// Decides which range a view shows and where its ticks are. Arithmetic only: nothing is drawn or reported.
/// Limits that the user types (`ScalingLimits`, a channel's `TimeMin` and `TimeMax`) are in the unit that the axis
/// shows.
namespace dv::results {

enum class Scaling {
    Done,
    /// The zoom box was empty or magnified more than 1000 times, and the whole range is shown. Worth a beep.
    ZoomRefused,
    /// The view shows a method that has no lines, and no data. It is left as it was.
    NothingToShow,
};

/// The view's place in `Configuration::ScalingLimits`; 0 for one that has no fixed limits.
int GetScalingSet(ViewMode mode);

/// For the views of stored runs and the editor: over all shown channels, or with `channel` over that one alone.
/// Fixed limits that are unusable are switched back to automatic in `config`. Fails for a range without height or
/// width.
Result<Scaling> ScaleGrafic(ViewMode mode, ChromatogramView& view, Configuration& config, int channel = 0);

/// For a channel's live window: ranges, factor, offset and captions come from the channel's settings. The values of
/// `view.Auto` are kept while the channel scales automatically; start them at its `YMin` and `YMax`.
Result<Scaling> ScaleAnalysisGrafic(ChromatogramView& view, Configuration& config, int channel);

} // namespace dv::results
