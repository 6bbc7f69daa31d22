#pragma once

#include <algorithm>
#include <cmath>
#include <span>

namespace dv::katro {

/// The variance of a signal's point-to-point noise, as it is now.
///
/// Noise bends up and down by turns, whereas a peak keeps bending one way for many points. So only pairs of second
/// differences with opposite signs count, and a clean peak, however steep, adds next to nothing.
///
/// Points that a converter takes a little apart in time, the even ones earlier than the odd ones, bend by turns too:
/// along a steep flank they zigzag by a share of the slope, which a slope fitted over the filter's width hardly sees.
/// In the sums of two neighbours that zigzag cancels, whereas noise scatters them as it scatters single points. So
/// within a peak the bends of those sums are counted as well, from the baseline's noise on, and the quieter of the two
/// readings holds.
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
        constexpr bool inPeakNow = Memory == PeakMemory;
        // A peak starts from the baseline's noise, which both read alike.
        if (inPeakNow && !inPeak)
            ofPairs = ofPoints;
        inPeak = inPeakNow;
        if (points.Add(point))
            ofPoints.Add<Memory>(points.Counted(), negligible);
        if (pairs.Add(point + lastPoint) && inPeakNow)
            ofPairs.Add<Memory>(pairs.Counted(), negligible);
        lastPoint = point;
    }

    /// The same as `Add<BaselineMemory>` for each of these points in turn. On the baseline the sums of neighbours are
    /// never counted, and only the last few shape the bends that a peak begins with.
    void AddOnBaseline(std::span<const float> run)
    {
        const std::size_t uncounted = run.size() - std::min(run.size(), std::size_t{Bends::ValuesKept});
        for (std::size_t n = 0; n < run.size(); ++n) {
            const double point = run[n];
            if (points.Add(point))
                ofPoints.Add<BaselineMemory>(points.Counted(), negligible);
            if (n < uncounted)
                pairs.Pass();
            else
                pairs.Add(point + lastPoint);
            lastPoint = point;
        }
        inPeak = false;
    }

    /// The next point does not follow on from the last.
    void Interrupt()
    {
        points.Interrupt();
        // The first sum holds a point from before.
        pairs.Interrupt(1);
    }

    /// A young reading is still climbing towards a loud noise.
    bool IsCatchingUp() const { return Current().IsCatchingUp(); }
    /// Generous as long as few points have been seen.
    double Variance() const
    {
        const double ofSinglePoints = ofPoints.Variance();
        if (!inPeak)
            return ofSinglePoints;
        const double ofSums = ofPairs.Variance();
        return ofSums < ofSinglePoints ? ofSums : ofSinglePoints;
    }

private:
    /// The means of the counted products for white noise of variance 1, of single points and of sums of two.
    static constexpr double WhiteNoiseProductOfPoints = 4.35;
    static constexpr double WhiteNoiseProductOfPairs = 1.81;

    /// The counted products of successive second differences of one series of values.
    class Bends {
    public:
        /// `stale` values at the start hold points from before.
        explicit Bends(double whiteNoiseProduct, int stale = 0)
            : scale(0.5 / whiteNoiseProduct), unpaired(ValuesBeforeProduct + stale)
        {}

        /// Whether there is a product yet.
        bool Add(double value)
        {
            const double step = value - lastValue;
            const double bend = step - lastStep;
            product = bend * lastBend;
            lastValue = value;
            lastStep = step;
            lastBend = bend;
            if (unpaired == 0)
                return true;
            --unpaired;
            return false;
        }
        /// A value that no product will be asked of, so long as `ValuesKept` more follow before one is.
        void Pass()
        {
            if (unpaired > 0)
                --unpaired;
        }
        void Interrupt(int stale = 0) { unpaired = ValuesBeforeProduct + stale; }
        /// In terms of the variance of single points. On the baseline those of the sums are never asked for.
        double Counted() const { return (std::abs(product) - product) * scale; }

        /// The values that the next product depends on.
        static constexpr int ValuesKept = 3;

    private:
        static constexpr int ValuesBeforeProduct = 3;

        double lastValue = 0;
        double lastStep = 0;
        double lastBend = 0;
        double product = 0;
        double scale;
        int unpaired;
    };

    /// A running mean of variances that an outlier cannot lift far at once.
    class Reading {
    public:
        template <int Memory>
        void Add(double sample, double negligible)
        {
            samples = std::min(samples + 1, BaselineMemory);
            const double weight = samples < Memory ? 1.0 / samples : 1.0 / Memory;
            const double limit = Outlier * variance + negligible;
            // Each point waits for the reading before it. Taken as a branch, which an outlier seldom takes, the limit
            // does not lengthen that wait.
            double taken = sample;
            if (limit < sample) [[unlikely]] {
                taken = limit;
                sinceOutlier = 0;
            } else {
                sinceOutlier = std::min(sinceOutlier + 1, CalmPoints);
            }
            // The last term keeps the variance of a silent signal from fading into the slow subnormal numbers.
            variance = variance * (1 - weight) + (taken * weight + 1e-100);
        }

        bool IsCatchingUp() const { return samples < BaselineMemory && sinceOutlier < CalmPoints; }
        double Variance() const
        {
            return samples < BaselineMemory ? variance * (1 + EarlyDoubt / std::max(samples, 1)) : variance;
        }

    private:
        static constexpr int CalmPoints = 8;
        static constexpr double Outlier = 16;
        static constexpr double EarlyDoubt = 24;

        double variance = 0;
        int samples = 0;
        int sinceOutlier = CalmPoints;
    };

    /// On the baseline, where no slope makes a zigzag, the points' own reading holds: the quieter of two readings of
    /// the same noise reads a little low.
    const Reading& Current() const { return inPeak && ofPairs.Variance() < ofPoints.Variance() ? ofPairs : ofPoints; }

    Bends points{WhiteNoiseProductOfPoints};
    /// The first sum holds a point from before the start.
    Bends pairs{WhiteNoiseProductOfPairs, 1};
    Reading ofPoints;
    Reading ofPairs;
    double lastPoint = 0;
    double negligible = 0;
    bool inPeak = false;
};

} // namespace dv::katro
