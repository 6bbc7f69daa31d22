#pragma once

#include "KATRO/KATRO.h"
#include "KATRO/peaks/NoiseMeter.h"
#include "KATRO/peaks/SlopeFilter.h"
#include "KATRO/peaks/SlowNoiseMeter.h"

#include <optional>

namespace dv::katro {

/// Tells, point by point, where peaks start, meet and end. It allocates nothing. docs/peak-engine.md has its rules.
class PeakDetector {
public:
    /// The first points only fill the filter and measure the noise.
    static constexpr int WarmUpPoints = 10;
    /// So many points in a row must agree before a rise, a fall or an end is believed.
    static constexpr int ConfirmingPoints = 3;
    /// A slope must exceed its own noise by this factor.
    static constexpr double Significance = 5.5;

    PeakDetector(const DetectionSettings& settings, double secondsPerPoint);

    /// An open peak stays open.
    void Configure(const DetectionSettings& settings);
    /// What a stored trace tells beforehand, both per point: the baseline's own slope, and the deviation of slopes.
    /// Until it is told, the detector measures that deviation itself, and smooths more when the noise demands it.
    void SetBackground(double drift, double slopeNoise);

    /// The flags of this point. A point that is no number counts as the one before it.
    int Next(float point);
    /// The same as `Next` for as many of these finite points as are plain baseline, but several times faster. Returns
    /// their number. It needs `SetBackground`.
    std::size_t PassBaseline(std::span<const float> points);
    /// Feeds these points, the plain baseline among them as `PassBaseline` does, up to the first whose flags hold a
    /// start, a valley or an end. Returns its place, and its flags in `flags`; or the number of points where none does.
    std::size_t UpToBorder(std::span<const float> points, int& flags);
    /// Forgets the open peak without a flag.
    void ForceEnd();

    /// By how many points the flags of a start or valley come after their cause.
    int Delay() const { return filter.Width() / 2 + ConfirmingPoints; }

private:
    /// One flank of a summit. Slopes are positive in the flank's own direction.
    struct Flank {
        double Steepest = 0;
        /// Since the steepest.
        double Gentlest = 0;
    };

    /// The rise and fall between two valleys.
    struct Summit {
        double Base = 0;
        double Top = 0;
        /// Since the top.
        double Lowest = 0;
        Flank Rise;
        /// From the moment at which a fall is confirmed.
        std::optional<Flank> Fall;
        /// The level at the last sign of life, and the points since.
        double LastMove = 0;
        int Resting = 0;
        int PointsBelowFoot = 0;

        double Height() const { return Top - Base; }
        bool HasTurned() const;
    };

    /// Its levels are free of the drift since its start.
    struct OpenPeak {
        double Foot = 0;
        double Top = 0;
        double Drifted = 0;
        Summit Current;
        /// The points in a row that were neither a rise nor a fall, and the slope before them.
        int FlatPoints = 0;
        double SlopeBeforeFlat = 0;
    };

    double NoiseOfSlope(double deviation) const;
    /// The square of the least slope that stands out of the noise, as it is at this point.
    double SignificantSquare() const;
    bool StandsOutOfNoise(double slope) const { return slope * slope > significantSquare; }
    void AdaptToNoise();
    int Open(double slope);
    int Follow(OpenPeak& open, double slope);
    void TrackLevel(OpenPeak& open, double level, double slope);
    bool PassesShoulder(Summit& summit, double slope) const;
    bool HasEnded(const OpenPeak& open, double level, double slope) const;
    /// Back within a tenth of the peak's height.
    static bool IsNearFoot(const OpenPeak& open, double level);
    bool IsLevellingOut(const OpenPeak& open, double level, double slope) const;

    double secondsPerPoint;
    /// Per point.
    double sensitivity = 0;
    double maxBaseline = 0;
    int filterFactor = 1;
    bool knowsBackground = false;
    double drift = 0;
    double leastSlopeVariance = 0;
    double significantSquare = 0;

    SlopeFilter filter;
    NoiseMeter noise;
    /// Of slopes that share no point. It sees the slow noise that a detector's time constant leaves.
    SlowNoiseMeter slowNoise;
    int pointsSinceSlowNoise = 0;
    std::optional<float> lastPoint;
    int warmUpLeft = WarmUpPoints;
    int risingPoints = 0;
    int fallingPoints = 0;
    /// The slope of a rise that ended the peak before it, when it came back near the baseline: it opens the next.
    std::optional<double> riseAtEnd;
    std::optional<OpenPeak> peak;
};

} // namespace dv::katro
