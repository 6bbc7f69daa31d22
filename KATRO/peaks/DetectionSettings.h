#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace dv::katro {

inline constexpr int MaxFilterFactor = 255;

struct DetectionSettings {
    /// The slope that counts as a peak, in µV/s.
    float SlopeSensitivity = 500;
    /// The smoothing width in points.
    std::int32_t FilterFactor = 5;
    /// A flat stretch above this level, in mV, is a peak's top.
    float MaxBaseline = 250;

    /// Each value within its range; one that is no number becomes the default.
    DetectionSettings Limited() const
    {
        using Float = std::numeric_limits<float>;
        const DetectionSettings standard;
        return {std::isnan(SlopeSensitivity) ? standard.SlopeSensitivity
                                             : std::clamp(SlopeSensitivity, Float::min(), Float::max()),
                std::clamp(FilterFactor, 1, MaxFilterFactor),
                std::isnan(MaxBaseline) ? standard.MaxBaseline : MaxBaseline};
    }

    /// The sensitivity in mV from one point to the next.
    double SlopePerPoint(double secondsPerPoint) const { return SlopeSensitivity / 1000.0 * secondsPerPoint; }

    bool operator==(const DetectionSettings&) const = default;
    static void Fields(auto& self, auto& io) { io(self.SlopeSensitivity, self.FilterFactor, self.MaxBaseline); }
};

} // namespace dv::katro
