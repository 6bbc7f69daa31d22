#pragma once

#include <algorithm>

namespace dv::katro {

/// The variance of a series of independent values, as a running median. It moves by the same small factor for any
/// value, so the dips and steps of an injection hardly touch it, however large they are.
class SlowNoiseMeter {
public:
    /// The reading never falls below `least`, which must be above 0.
    void Add(double value, double least)
    {
        const double step = value - lastValue;
        const double bend = step - lastStep;
        lastValue = value;
        lastStep = step;
        variance = std::max(bend * bend > MedianOfBends * variance ? variance * Pace : variance / Pace, least);
    }

    double Variance() const { return variance; }

private:
    /// Of the squared second differences of white noise with variance 1.
    static constexpr double MedianOfBends = 2.73;
    static constexpr double Pace = 1.1;

    double lastValue = 0;
    double lastStep = 0;
    double variance = 0;
};

} // namespace dv::katro
