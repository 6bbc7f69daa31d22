#pragma once

#include "KATRO/peaks/DetectionSettings.h"

#include <array>

namespace dv::katro {

/// The straight line that fits the latest points best. A point costs the same at any width.
class SlopeFilter {
public:
    /// The line is fitted anew through the points already there. It takes two to have a slope.
    void SetWidth(int points)
    {
        wanted = std::clamp(points, 2, MaxFilterFactor);
        Refit();
    }

    void Add(float point)
    {
        const double leaving = Back(width - 1);
        history[count++ % HistorySize] = point;
        // Fitting afresh now and then keeps rounding errors from adding up.
        if (width < wanted || count % HistorySize == 0) {
            Refit();
            return;
        }
        sum += point - leaving;
        moment += (width + 1) * 0.5 * point + (width - 1) * 0.5 * leaving - sum;
    }

    /// Per point.
    double Slope() const { return moment * slopeGain; }
    /// The line's middle.
    double Level() const { return sum * levelGain; }
    /// The level of the points just before those of the line.
    double EarlierLevel() const
    {
        const int earlier = static_cast<int>(std::min<std::size_t>(width, count - width));
        double total = 0;
        for (int age = width; age < width + earlier; ++age)
            total += Back(age);
        return earlier > 0 ? total / earlier : Back(width - 1);
    }
    /// The slope's variance when that of the points is 1.
    double SlopeVariance() const { return slopeGain; }
    int Width() const { return width; }

private:
    static constexpr std::size_t HistorySize = 512;
    static_assert(HistorySize >= 2 * MaxFilterFactor);

    double Back(int age) const { return history[(count - 1 - age) % HistorySize]; }

    void Refit()
    {
        width = static_cast<int>(std::clamp<std::size_t>(count, 1, wanted));
        sum = moment = 0;
        for (int age = 0; age < width; ++age) {
            sum += Back(age);
            moment += ((width - 1) * 0.5 - age) * Back(age);
        }
        levelGain = 1.0 / width;
        slopeGain = width > 1 ? 12.0 / (width * (width * width - 1.0)) : 0;
    }

    std::array<float, HistorySize> history{};
    std::size_t count = 0;
    int wanted = 2;
    int width = 1;
    double sum = 0;
    /// The points weighted by their distance from the middle.
    double moment = 0;
    double levelGain = 1;
    double slopeGain = 0;
};

} // namespace dv::katro
