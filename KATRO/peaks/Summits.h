#pragma once

#include "KATRO/peaks/Background.h"
#include "KATRO/peaks/DetectionSettings.h"

namespace dv::katro {

/// One flank of a summit, as far as it is beyond doubt.
struct Side {
    /// Where the signal has come most of the way down.
    int Foot = 0;
    /// The points from the apex to half height.
    int HalfWidth = 1;
    /// Where its own flank has run out at the latest: the foot, or nearer the apex where the signal falls on down a
    /// hump of the baseline. The walk down the flank sets out from there.
    int RunOut = 0;
};

/// A maximum that the detector has found in a stored signal.
struct Summit {
    int Apex = 0;
    /// Smoothed.
    double Level = 0;
    /// Above the lower of its two flanks' ends.
    double Height = 0;
    Side Front;
    Side Tail;
};

struct Summits {
    /// In order; no summit's front begins before the end of the tail before it.
    std::vector<Summit> Found;
    /// The width in points over which the signal was smoothed.
    int Smoothing = 1;
};

/// Runs the detector over a signal, on bunches of points if the noise demands it and the narrowest peak allows it.
Summits FindSummits(Signal signal, double secondsPerPoint, const Background& background,
                    const DetectionSettings& settings);

} // namespace dv::katro
