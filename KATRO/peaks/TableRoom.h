#pragma once

#include "KATRO/peaks/Baseline.h"

namespace dv::katro {

/// Makes the baselines fit a table of `peakRoom` peaks and `eventRoom` events: while they do not, the peak with the
/// least area is left out whole, with the riders it holds. Its neighbours keep their own areas: a line parts around a
/// peak that leaves it, and a rider that leaves its parent still takes nothing from it. So a run full of small peaks
/// keeps every large one, whichever line it lies on. Returns how many peaks were left out.
int FitTable(std::vector<Baseline>& baselines, Signal signal, int peakRoom, int eventRoom);

} // namespace dv::katro
