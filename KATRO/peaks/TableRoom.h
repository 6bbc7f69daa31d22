#pragma once

#include "KATRO/peaks/Baseline.h"

namespace dv::katro {

/// Makes the baselines fit a table of `peakRoom` peaks and `eventRoom` events: while they do not, the peak with the
/// least area goes. A rider goes back into its parent, a peak alone on its line goes with the line, and a peak among
/// others joins the smaller of its neighbours, since the drop between them goes. So a run full of small peaks keeps
/// every large one, whichever line it lies on, and the areas of a group still add up to its whole.
void FitTable(std::vector<Baseline>& baselines, Signal signal, int peakRoom, int eventRoom);

} // namespace dv::katro
