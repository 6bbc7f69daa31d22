#pragma once

#include "KATRO/peaks/Baseline.h"
#include "KATRO/peaks/DetectionSettings.h"

namespace dv::katro {

/// The baselines of all peaks in a signal, in order, with a drop at every valley that does not come down to them.
std::vector<Baseline> FindBaselines(Signal signal, double secondsPerPoint, const DetectionSettings& settings);

} // namespace dv::katro
