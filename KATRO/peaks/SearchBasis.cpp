#include "KATRO/peaks/SearchBasis.h"

#include "KATRO/peaks/BaselineRules.h"

#include <cmath>

namespace dv::katro {

SearchBasis::SearchBasis(Signal signal, double secondsPerPoint, const DetectionSettings& settings)
    : signal(signal), lastPoint(static_cast<int>(signal.size()) - 1), background(signal, secondsPerPoint),
      summits(FindSummits(signal, secondsPerPoint, background, settings)),
      noise(background.Noise(summits.Smoothing) * std::sqrt(summits.Smoothing)),
      noiseOfLeastMean(background.Noise(rules::LeastValleyWidth + 1))
{}

FlankWalk SearchBasis::Walk(const Summit& summit, const Side& side, int limit) const
{
    // A neighbour's flank may have moved the foot nearer still.
    const bool nearer = std::abs(side.RunOut - summit.Apex) < std::abs(side.Foot - summit.Apex);
    return {summit.Apex, nearer ? side.RunOut : side.Foot, limit, side.HalfWidth, summit.Height, noise};
}

} // namespace dv::katro
