#include "KATRO/peaks/PeakDetector.h"

namespace dv::katro {
namespace {

// Shares of a peak's height.
constexpr double NearBaseline = 0.1;
constexpr double Turned = 0.25;
constexpr double Movement = 0.1;

// Shares of a flank's steepest slope.
constexpr double ShoulderDepth = 0.1;
constexpr double SpentFall = 0.05;

// How long a flat signal may keep a peak open, in rise times: its height over its steepest slope.
constexpr double PatienceAtTop = 6;
constexpr double PatienceAfterFall = 2;

/// What is left of a tail is at most slope² / curvature. A signal that stands this much higher is in a valley.
constexpr double ValleyFactor = 4;
/// The difference of two slopes is noisier than either.
constexpr double SlopeDifferenceNoise = 1.5;

/// Any more, and a valve would switch noticeably late.
constexpr double LongestOwnSmoothingSeconds = 2.5;
constexpr double NarrowingMargin = 2;

} // namespace

PeakDetector::PeakDetector(const DetectionSettings& settings, double secondsPerPoint) : secondsPerPoint(secondsPerPoint)
{
    Configure(settings);
}

void PeakDetector::Configure(const DetectionSettings& settings)
{
    const DetectionSettings limited = settings.Limited();
    sensitivity = limited.SlopePerPoint(secondsPerPoint);
    maxBaseline = limited.MaxBaseline;
    filterFactor = limited.FilterFactor;
    // A filter that noise has widened stays so for the open peak: its level would jump otherwise.
    filter.SetWidth(peak ? std::max(filterFactor, filter.Width()) : filterFactor);
    noise.SetNegligible(NoiseOfSlope(sensitivity));
}

void PeakDetector::SetBackground(double baselineSlope, double slopeNoise)
{
    knowsBackground = true;
    drift = baselineSlope;
    leastSlopeVariance = slopeNoise * slopeNoise;
}

/// The variance of single points that makes the slope deviate by so much.
double PeakDetector::NoiseOfSlope(double deviation) const
{
    return deviation * deviation * filterFactor * filterFactor * filterFactor / 12;
}

double PeakDetector::SignificantSquare() const
{
    const double variance = std::max(noise.Variance() * filter.SlopeVariance(), leastSlopeVariance);
    return Significance * Significance * variance;
}

// Every point of a stored trace passes here, most of them within a peak: the rules it asks are made part of it.
[[gnu::flatten]] int PeakDetector::Next(float point)
{
    if (std::isfinite(point))
        lastPoint = point;
    if (!lastPoint)
        return 0;

    filter.Add(*lastPoint);
    if (peak)
        noise.Add<NoiseMeter::PeakMemory>(*lastPoint);
    else
        noise.Add<NoiseMeter::BaselineMemory>(*lastPoint);

    if (!knowsBackground)
        AdaptToNoise();
    // The rules below ask several times for each point.
    significantSquare = SignificantSquare();

    const double slope = filter.Slope() - drift;
    const bool rising = slope > sensitivity && StandsOutOfNoise(slope);
    risingPoints = rising ? std::min(risingPoints + 1, ConfirmingPoints) : 0;
    if (warmUpLeft > 0) {
        --warmUpLeft;
        return 0;
    }
    if (peak)
        return Follow(*peak, slope);
    if (riseAtEnd) {
        const double rise = *riseAtEnd;
        riseAtEnd.reset();
        return Open(rise);
    }
    if (risingPoints < ConfirmingPoints || (!knowsBackground && noise.IsCatchingUp()))
        return 0;
    // A spike tilts the line for half the filter's width, but the signal itself is down again at once.
    return *lastPoint > filter.Level() ? Open(slope) : 0;
}

std::size_t PeakDetector::PassBaseline(std::span<const float> points)
{
    if (peak || riseAtEnd || risingPoints > 0 || warmUpLeft > 0)
        return 0;
    const double least = std::max(sensitivity, Significance * std::sqrt(leastSlopeVariance));
    const std::size_t passed = filter.AddWhileSlopeAtMost(drift + least, points);

    // The noise meter would have forgotten the earlier ones anyway.
    const std::size_t heard = std::min<std::size_t>(passed, NoiseMeter::BaselineMemory);
    if (heard < passed)
        noise.Interrupt();
    noise.AddOnBaseline(points.subspan(passed - heard, heard));
    return passed;
}

// A stored trace is fed here point by point: the detector's own work is done within one loop.
[[gnu::flatten]] std::size_t PeakDetector::UpToBorder(std::span<const float> points, int& flags)
{
    for (std::size_t n = 0; n < points.size(); ++n) {
        n += PassBaseline(points.subspan(n, points.size() - 1 - n));
        flags = Next(points[n]);
        if (flags & (KatroPeakStart | KatroValley | KatroPeakEnd))
            return n;
    }
    return points.size();
}

/// Noise that reaches the sensitivity must neither start peaks nor hide them, so the filter widens until it does not.
void PeakDetector::AdaptToNoise()
{
    const int width = filter.Width();
    if (width < std::max(filterFactor, 2))
        return;

    if (!peak && ++pointsSinceSlowNoise >= width) {
        pointsSinceSlowNoise = 0;
        // In terms of the noise of single points, which does not change with the filter's width.
        const double harmless = NoiseOfSlope(sensitivity / (NarrowingMargin * Significance));
        slowNoise.Add(filter.Slope() / std::sqrt(filter.SlopeVariance()), harmless);
    }
    leastSlopeVariance = slowNoise.Variance() * filter.SlopeVariance();
    significantSquare = SignificantSquare();

    if (!StandsOutOfNoise(sensitivity) && (width + 1) * secondsPerPoint <= LongestOwnSmoothingSeconds)
        filter.SetWidth(width + 1);
    else if (!peak && width > filterFactor && StandsOutOfNoise(sensitivity / NarrowingMargin))
        filter.SetWidth(width - 1);
}

void PeakDetector::ForceEnd()
{
    peak.reset();
    riseAtEnd.reset();
    risingPoints = 0;
    fallingPoints = 0;
}

bool PeakDetector::Summit::HasTurned() const
{
    return Fall || Top - Lowest > Turned * Height();
}

int PeakDetector::Open(double slope)
{
    const double level = filter.Level();
    const double foot = std::min(filter.EarlierLevel() + drift * filter.Width(), level - slope);
    peak = {.Foot = foot,
            .Top = level,
            .Current = {.Base = foot, .Top = level, .Lowest = level, .Rise = {slope, slope}, .LastMove = level}};
    return KatroPeakStart | KatroInPeak;
}

int PeakDetector::Follow(OpenPeak& open, double slope)
{
    open.Drifted += drift;
    const double level = filter.Level() - open.Drifted;
    Summit& summit = open.Current;

    if (summit.HasTurned() && risingPoints == ConfirmingPoints) {
        // A valley that came back to the baseline parts two peaks, however briefly it rested there.
        if (IsNearFoot(open, summit.Lowest)) {
            peak.reset();
            fallingPoints = 0;
            riseAtEnd = slope;
            return KatroPeakEnd;
        }
        const double base = std::min(summit.Lowest, level - slope);
        summit = {.Base = base, .Top = level, .Lowest = level, .Rise = {slope, slope}, .LastMove = level};
        return KatroValley | KatroInPeak;
    }

    TrackLevel(open, level, slope);
    if (HasEnded(open, level, slope)) {
        ForceEnd();
        return KatroPeakEnd;
    }
    return KatroInPeak | (summit.Fall ? KatroDownSlope : 0) | (PassesShoulder(summit, slope) ? KatroShoulder : 0);
}

void PeakDetector::TrackLevel(OpenPeak& open, double level, double slope)
{
    Summit& summit = open.Current;
    open.Top = std::max(open.Top, level);
    summit.Lowest = level > summit.Top && !summit.Fall ? level : std::min(summit.Lowest, level);
    summit.Top = std::max(summit.Top, level);

    const bool falling = slope < -sensitivity && StandsOutOfNoise(slope);
    fallingPoints = falling ? std::min(fallingPoints + 1, ConfirmingPoints) : 0;
    if (fallingPoints == ConfirmingPoints && !summit.Fall)
        summit.Fall = Flank{-slope, -slope};

    if (slope < -sensitivity || risingPoints > 0) {
        open.FlatPoints = 0;
        open.SlopeBeforeFlat = slope;
    } else {
        ++open.FlatPoints;
    }

    if (falling || risingPoints > 0 || level < summit.LastMove - Movement * summit.Height()) {
        summit.LastMove = level;
        summit.Resting = 0;
    } else {
        ++summit.Resting;
    }
    summit.PointsBelowFoot = level < open.Foot ? summit.PointsBelowFoot + 1 : 0;
}

bool PeakDetector::PassesShoulder(Summit& summit, double slope) const
{
    Flank& flank = summit.Fall ? *summit.Fall : summit.Rise;
    const double steepness = summit.Fall ? -slope : slope;

    // A shoulder is a flank that has eased off and grows steeper again.
    const double depth = std::min(flank.Steepest, steepness) - flank.Gentlest;
    const bool shoulder = steepness > sensitivity && depth > std::max(sensitivity, ShoulderDepth * flank.Steepest) &&
                          StandsOutOfNoise(depth / SlopeDifferenceNoise) && (summit.Fall || !summit.HasTurned());
    if (shoulder || steepness > flank.Steepest)
        flank = {steepness, steepness};
    else
        flank.Gentlest = std::min(flank.Gentlest, steepness);
    return shoulder;
}

bool PeakDetector::HasEnded(const OpenPeak& open, double level, double slope) const
{
    // A limit below the baseline itself tells nothing, and would keep every peak open for ever.
    if (filter.Level() > maxBaseline && open.Foot <= maxBaseline)
        return false;

    const Summit& summit = open.Current;
    // The rise time is never shorter than the filter, and it takes a division: a summit that has rested for less than
    // the filter allows, and is not below its foot, has not ended by it.
    const double patience = summit.Fall ? PatienceAfterFall : PatienceAtTop;
    const bool belowFoot = summit.Fall && summit.PointsBelowFoot >= ConfirmingPoints;
    if (summit.Resting > filter.Width() * patience || belowFoot) {
        const double riseTime = std::max<double>(summit.Height() / summit.Rise.Steepest, filter.Width());
        if (summit.Resting > riseTime * patience)
            return true;

        // On a baseline that sinks faster than the sensitivity the signal never gets flat.
        if (belowFoot &&
            (-slope < SpentFall * summit.Fall->Steepest || summit.PointsBelowFoot > riseTime * PatienceAtTop))
            return true;
    }

    if (open.FlatPoints < ConfirmingPoints)
        return false;
    if (!summit.Fall)
        return level < summit.Base + NearBaseline * summit.Height();
    return IsNearFoot(open, level) || IsLevellingOut(open, level, slope);
}

bool PeakDetector::IsNearFoot(const OpenPeak& open, double level)
{
    return level < open.Foot + NearBaseline * (open.Top - open.Foot);
}

/// Whether a fall that has just become flat is the end of a tail rather than the bottom of a valley.
bool PeakDetector::IsLevellingOut(const OpenPeak& open, double level, double slope) const
{
    if (open.FlatPoints != ConfirmingPoints || open.SlopeBeforeFlat > 0 || !StandsOutOfNoise(sensitivity))
        return false;
    const double curvature = (slope - open.SlopeBeforeFlat) / ConfirmingPoints;
    return (level - open.Foot) * curvature < ValleyFactor * sensitivity * sensitivity;
}

} // namespace dv::katro
