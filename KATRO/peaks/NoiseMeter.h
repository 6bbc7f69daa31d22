#pragma once

#include <algorithm>
#include <cmath>

namespace dv::katro {

/// The variance of a signal's point-to-point noise, as it is now.
///
/// Noise bends up and down by turns, whereas a peak keeps bending one way for many points. So only pairs of second
/// differences with opposite signs count, and a clean peak, however steep, adds next to nothing.
class NoiseMeter {
public:
    /// How many points the variance is averaged over. Counting noise grows with the signal, so a peak needs it sooner.
    static constexpr int BaselineMemory = 64;
    static constexpr int PeakMemory = 16;

    /// A variance too small to matter. A spike or an edge cannot lift the reading far above it at once.
    void SetNegligible(double value) { negligible = value; }

    template <int Memory>
    void Add(double point)
    {
        const double step = point - lastPoint;
        const double bend = step - lastStep;
        const double product = bend * lastBend;
        const double sample = (std::abs(product) - product) * (0.5 / WhiteNoiseProduct);
        lastPoint = point;
        lastStep = step;
        lastBend = bend;

        if (unpaired > 0) {
            --unpaired;
            return;
        }
        const double taken = std::min(sample, Outlier * variance + negligible);
        sinceOutlier = taken < sample ? 0 : std::min(sinceOutlier + 1, CalmPoints);
        samples = std::min(samples + 1, BaselineMemory);
        const double weight = samples < Memory ? 1.0 / samples : 1.0 / Memory;
        // The last term keeps the variance of a silent signal from fading into the slow subnormal numbers.
        variance = variance * (1 - weight) + (taken * weight + 1e-100);
    }

    /// The next point does not follow on from the last.
    void Interrupt() { unpaired = PointsBeforeProduct; }

    /// A young reading is still climbing towards a loud noise.
    bool IsCatchingUp() const { return samples < BaselineMemory && sinceOutlier < CalmPoints; }
    /// Generous as long as few points have been seen.
    double Variance() const
    {
        return samples < BaselineMemory ? variance * (1 + EarlyDoubt / std::max(samples, 1)) : variance;
    }

private:
    /// The mean of the counted products for white noise of variance 1.
    static constexpr double WhiteNoiseProduct = 4.35;
    static constexpr int PointsBeforeProduct = 3;
    static constexpr int CalmPoints = 8;
    static constexpr double Outlier = 16;
    static constexpr double EarlyDoubt = 24;

    double lastPoint = 0;
    double lastStep = 0;
    double lastBend = 0;
    double variance = 0;
    double negligible = 0;
    int samples = 0;
    int sinceOutlier = CalmPoints;
    int unpaired = PointsBeforeProduct;
};

} // namespace dv::katro
