#pragma once

#include "KATRO/peaks/Background.h"
#include "KATRO/peaks/FlankWalk.h"
#include "KATRO/peaks/Summits.h"

#include <span>

namespace dv::katro {

/// What the rules of the baseline search look at: the signal, what it does between peaks, and the summits in it.
struct SearchBasis {
    SearchBasis(Signal signal, double secondsPerPoint, const DetectionSettings& settings);

    /// The walk down one flank of a summit, no further than `limit`.
    FlankWalk Walk(const Summit& summit, const Side& side, int limit) const;

    Signal signal;
    int lastPoint;
    Background background;
    Summits summits;
    /// Of one sample.
    double noise;
    /// Of the mean of the fewest samples that a valley or a line's end is measured on.
    double noiseOfLeastMean;
};

/// Neighbouring summits, in order.
using Group = std::span<const Summit>;

} // namespace dv::katro
