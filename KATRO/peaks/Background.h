#pragma once

#include "KATRO/peaks/Trace.h"

#include <unordered_map>

namespace dv::katro {

/// What a signal does where it has no peaks: its noise and its drift. Both are taken from its quietest parts.
class Background {
public:
    Background(Signal signal, double secondsPerPoint);

    /// The deviation of the mean of `width` samples. It is measured at that width, because a detector's own filter
    /// makes neighbouring samples alike, and once for each width: the rules ask again and again.
    double Noise(int width) const;
    /// The smallest step of a digitised signal; next to nothing for any other.
    double Resolution() const { return resolution; }
    /// The baseline's slope per point.
    double Drift(int point) const { return drifts[std::min<std::size_t>(point / pointsPerDrift, drifts.size() - 1)]; }
    /// How many points behind this one share its drift.
    int PointsOfSameDrift(int point) const { return pointsPerDrift - 1 - point % pointsPerDrift; }

private:
    double MeasureNoise(int width) const;
    double NoiseOnce(int width) const;
    void MeasureResolution();
    void MeasureDrift(double secondsPerPoint);

    Signal signal;
    int points;
    /// The noise at this width in points bounds that of all wider means.
    int memory;
    double noiseOfPoints = 0;
    double noiseAtMemory = 0;
    double resolution = 0;
    int pointsPerDrift = 1;
    std::vector<double> drifts;
    /// By width.
    mutable std::unordered_map<int, double> noises;
};

} // namespace dv::katro
