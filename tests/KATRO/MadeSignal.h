#pragma once

#include "KATRO/peaks/Trace.h"
#include "formats/ResultFile.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <stdexcept>

namespace dv::test {

/// A Gaussian of known area, with an exponential tail when it has a `Tail`. Times are seconds, values mV.
struct MadePeak {
    double Centre = 0;
    double Sigma = 1;
    /// Of the Gaussian; a tail lowers it and keeps the area.
    double Height = 1;
    double Tail = 0;

    double Area() const { return Height * Sigma * std::sqrt(2 * std::numbers::pi); }
    double At(double seconds) const
    {
        const double z = (seconds - Centre) / Sigma;
        if (z < -10 || z > 10 + 30 * Tail / Sigma)
            return 0;
        if (Tail == 0)
            return Height * std::exp(-z * z / 2);
        const double ratio = Sigma / Tail;
        return Area() / (2 * Tail) * std::exp(ratio * ratio / 2 - ratio * z) *
               std::erfc((ratio - z) / std::numbers::sqrt2);
    }
};

/// A chromatogram whose truth is known.
struct MadeSignal {
    std::vector<MadePeak> Peaks;
    int IntervalMs = 100;
    double Seconds = 600;
    /// In mV a minute.
    double Drift = 0;
    /// Added to the drift, by seconds.
    std::function<double(double)> Baseline;
    double Noise = 0;
    /// The detector's time constant, in seconds. The noise keeps its size.
    double NoiseMemory = 0;
    /// Every point is a count of random events.
    bool Counted = false;
    double Saturation = HUGE_VAL;
    double Resolution = 0;
    /// Every other point is taken so many seconds late, as by a converter that samples two inputs by turns.
    double OddPointLag = 0;
    unsigned Seed = 1;

    double Clean(double seconds) const
    {
        double value = Drift * seconds / 60 + (Baseline ? Baseline(seconds) : 0);
        for (const MadePeak& peak : Peaks)
            value += peak.At(seconds);
        return value;
    }

    std::vector<float> Samples() const
    {
        std::mt19937 random(Seed);
        std::normal_distribution<double> normal;
        const double kept = NoiseMemory > 0 ? std::exp(-IntervalMs / 1000.0 / NoiseMemory) : 0;
        std::vector<float> samples;
        double noise = 0;
        for (double ms = 0; ms < Seconds * 1000; ms += IntervalMs) {
            noise = kept * noise + std::sqrt(1 - kept * kept) * Noise * normal(random);
            double value = Clean(ms / 1000 + (samples.size() % 2 ? OddPointLag : 0));
            value = Counted ? std::poisson_distribution<int>(value)(random) : std::min(value + noise, Saturation);
            samples.push_back(static_cast<float>(Resolution > 0 ? std::round(value / Resolution) * Resolution : value));
        }
        return samples;
    }

    katro::StoredTrace Trace() const { return {.Samples = Samples(), .SliceWidth = IntervalMs}; }
};

inline formats::ResultSegment SegmentOf(std::int16_t channel, std::vector<float> samples, std::int16_t intervalMs)
{
    formats::ResultSegment segment{.Header = {.Channel = channel, .SliceWidth = intervalMs, .Factor = 1}};
    segment.SetSamples(std::move(samples));
    return segment;
}

/// Returns the path.
inline std::string WriteResultFile(const formats::Path& path, const formats::ResultFile& file)
{
    const auto bytes = formats::EncodeResultFile(file);
    if (!bytes || !formats::ReplaceFile(path, *bytes))
        throw std::runtime_error("cannot write " + path.string());
    return path;
}

} // namespace dv::test
