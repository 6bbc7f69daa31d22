#include "KATRO/peaks/Background.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace dv::katro {
namespace {

/// A long signal is only probed, at so many places.
constexpr int Probes = 500;
/// Two readings of the same noise, each the quartile of a few hundred probes, differ by less than this factor.
constexpr double ReadingsScatter = 2;
/// The lower quartile of the size of third differences of white noise with deviation 1.
constexpr double WhiteNoiseQuartile = 1.425;
/// No detector makes its samples alike over a longer time.
constexpr double DetectorMemorySeconds = 1;
/// Steps larger than this share of the signal's range are its shape and not its resolution.
constexpr double CoarsestResolution = 0.02;

constexpr double DriftBlockSeconds = 10;
constexpr int FewestDriftBlocks = 32;
/// The drift is judged on so many blocks, and holds for fewer in their middle.
constexpr int BlocksJudged = 64;
constexpr int BlocksPerDrift = 16;
/// Of two sets of slopes that agree equally well, the flatter is the baseline.
constexpr double SteepnessPenalty = 0.1;
/// Normal noise stays within so many widths of its densest third.
constexpr double ThirdsInScatter = 4;

/// The variance of the third difference of four adjacent means of `width` samples, for noise whose samples correlate
/// by `kept` from one to the next, as a detector's time constant makes them, and whose variance is 1.
double ThirdDifferenceVariance(int width, double kept)
{
    constexpr double Weights[]{-1, 3, -3, 1};
    // The covariance of two means `apart` blocks from each other, for each of the seven.
    double covariances[7];
    for (int apart = -3; apart <= 3; ++apart) {
        double sum = 0;
        for (int shift = 1 - width; shift < width; ++shift)
            sum += (width - std::abs(shift)) * std::pow(kept, std::abs(apart * width + shift));
        covariances[apart + 3] = sum / (static_cast<double>(width) * width);
    }
    double variance = 0;
    for (int a = 0; a < 4; ++a) {
        for (int b = 0; b < 4; ++b)
            variance += Weights[a] * Weights[b] * covariances[a - b + 3];
    }
    return variance;
}

/// The mean of the slopes around the third that agree best. Those of peaks scatter, however many they are.
double CommonSlope(std::vector<double> slopes)
{
    std::ranges::sort(slopes);
    const std::size_t span = slopes.size() / 3;
    double common = 0;
    double scatter = 0;
    double leastDoubt = HUGE_VAL;
    for (std::size_t first = 0; first + span < slopes.size(); ++first) {
        const double middle = slopes[first + span / 2];
        const double doubt = slopes[first + span] - slopes[first] + SteepnessPenalty * std::abs(middle);
        if (doubt < leastDoubt) {
            leastDoubt = doubt;
            common = middle;
            scatter = ThirdsInScatter * (slopes[first + span] - slopes[first]);
        }
    }
    const auto first = std::ranges::lower_bound(slopes, common - scatter);
    const auto last = std::ranges::upper_bound(slopes, common + scatter);
    return first < last ? std::accumulate(first, last, 0.0) / static_cast<double>(last - first) : 0;
}

/// Whether the samples scatter about their straight line by no more than `deviation`.
bool LiesOnALine(Signal samples, double deviation)
{
    const int count = static_cast<int>(samples.size());
    const double origin = samples[0];
    double sum = 0;
    double squares = 0;
    double moment = 0;
    for (int n = 0; n < count; ++n) {
        const double value = samples[n] - origin;
        sum += value;
        squares += value * value;
        moment += (n - (count - 1) * 0.5) * value;
    }
    const double alongTheLine = count > 1 ? moment * moment * 12 / (count * (count * count - 1.0)) : 0;
    return (squares - sum * sum / count - alongTheLine) / count <= deviation * deviation;
}

} // namespace

Background::Background(Signal signal, double secondsPerPoint)
    : signal(signal), points(static_cast<int>(signal.size())),
      memory(std::max(static_cast<int>(DetectorMemorySeconds / secondsPerPoint), 1))
{
    MeasureResolution();
    noiseOfPoints = MeasureNoise(1);
    noiseAtMemory = MeasureNoise(memory);
    MeasureDrift(secondsPerPoint);
}

double Background::Noise(int width) const
{
    const auto [known, added] = noises.try_emplace(width);
    if (added)
        known->second = NoiseOnce(width);
    return known->second;
}

double Background::NoiseOnce(int width) const
{
    // In a crowded chromatogram a wide measurement would take the peaks for noise.
    const double measured = width < memory ? MeasureNoise(width) : std::min(MeasureNoise(width), noiseAtMemory);
    // Where peaks follow each other without a quiet stretch between them, their shape is all a wide measurement sees.
    // It then reads far more than the slowest detector could make of the noise between single points, and that noise,
    // which no peak's shape reaches, is taken as it is.
    const double kept = std::exp(-1.0 / memory);
    const double slowest = std::sqrt(ThirdDifferenceVariance(width, kept) / ThirdDifferenceVariance(1, kept));
    return measured > ReadingsScatter * slowest * noiseOfPoints ? noiseOfPoints / std::sqrt(width) : measured;
}

double Background::MeasureNoise(int width) const
{
    const int room = points - 4 * width;
    std::vector<double> differences;
    for (int first = 0; first <= room; first += std::max({room / Probes, width / 2, 1})) {
        // All four lie within the signal.
        const auto block = [&](int n) { return MeanWithin(signal.data() + first + n * width, width); };
        differences.push_back(std::abs(block(3) - 3 * block(2) + 3 * block(1) - block(0)));
    }

    const double rounding = resolution / std::sqrt(12.0 * width);
    if (differences.empty())
        return rounding;
    const auto quartile = differences.begin() + std::ssize(differences) / 4;
    std::ranges::nth_element(differences, quartile);
    return std::max(*quartile / WhiteNoiseQuartile, rounding);
}

void Background::MeasureResolution()
{
    double smallest = HUGE_VAL;
    double lowest = points > 0 ? signal[0] : 0;
    double highest = lowest;
    for (int point = 1; point < points; point += 1 + points / (20 * Probes)) {
        const double sample = signal[point];
        if (sample != signal[point - 1])
            smallest = std::min(smallest, std::abs(sample - signal[point - 1]));
        lowest = std::min(lowest, sample);
        highest = std::max(highest, sample);
    }
    resolution = smallest <= CoarsestResolution * (highest - lowest) ? smallest : 0;
}

void Background::MeasureDrift(double secondsPerPoint)
{
    const int block =
        std::max(std::min(static_cast<int>(DriftBlockSeconds / secondsPerPoint), points / FewestDriftBlocks), 1);
    std::vector<double> slopes;
    double before = points > 0 ? Mean(signal, 0, block - 1) : 0;
    for (int first = block; first + block <= points; first += block) {
        const double level = MeanWithin(signal.data() + first, block);
        slopes.push_back((level - before) / block);
        before = level;
    }

    // The largest deviation of single samples that a detector could make of the noise from one to the next.
    const double kept = std::exp(-1.0 / memory);
    const double loudest =
        ReadingsScatter * noiseOfPoints * std::sqrt(ThirdDifferenceVariance(1, 0) / ThirdDifferenceVariance(1, kept));
    // Judged only as far as needed: most traces rest on their baseline at once.
    std::vector<std::optional<bool>> resting(slopes.size() + 1);
    const auto isResting = [&](int n) {
        if (!resting[n])
            resting[n] = LiesOnALine(
                signal.subspan(static_cast<std::size_t>(n) * block, std::min(block, points - n * block)), loudest);
        return *resting[n];
    };

    pointsPerDrift = block * BlocksPerDrift;
    const int count = static_cast<int>(slopes.size());
    const int judged = std::min(BlocksJudged, count);
    for (int start = 0; start <= count; start += BlocksPerDrift) {
        const int first = std::clamp(start - (BlocksJudged - BlocksPerDrift) / 2, 0, count - judged);
        // Where no two blocks rest on a line, peaks fill them all: no baseline is in sight, and nothing tells a drift.
        // Peaks that repeat would make blocks agree on a slope all the same.
        int restingBlocks = 0;
        for (int n = first; n <= first + judged && restingBlocks < 2 && points > 0; ++n)
            restingBlocks += isResting(n);
        drifts.push_back(restingBlocks >= 2 ? CommonSlope({slopes.begin() + first, slopes.begin() + first + judged})
                                            : 0);
    }
}

} // namespace dv::katro
