#pragma once

#include "KATRO/peaks/DetectionSettings.h"

#include <array>
#include <span>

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
        sums = sums.Moved(point, leaving, weights);
    }

    /// Adds points up to the first that would make the slope steeper than `limit`, and returns how many.
    std::size_t AddWhileSlopeAtMost(double limit, std::span<const float> points)
    {
        if (width < wanted)
            return 0;
        const double momentLimit = limit / slopeGain;
        const std::size_t span = width;
        Sums moving = sums;
        std::size_t added = 0;
        for (; added < points.size(); ++added) {
            const double leaving = added < span ? Back(static_cast<int>(span - 1 - added)) : points[added - span];
            moving = moving.Moved(points[added], leaving, weights);
            if (moving.Moment > momentLimit)
                break;
        }

        for (const float point : points.first(added).last(std::min(added, HistorySize)))
            history[count++ % HistorySize] = point;
        Refit();
        return added;
    }

    /// Per point.
    double Slope() const { return sums.Moment * slopeGain; }
    /// The line's middle.
    double Level() const { return sums.Plain * levelGain; }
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
    static_assert(HistorySize >= 2 * std::size_t{MaxFilterFactor});

    struct Sums {
        double Plain = 0;
        /// The points weighted by their distance from the middle.
        double Moment = 0;

        /// Of the entering and the leaving point in the moment, as the width makes them.
        struct Weights {
            double Entering = 1;
            double Leaving = 0;
        };

        Sums Moved(double entering, double leaving, const Weights& weights) const
        {
            const double plain = Plain + (entering - leaving);
            return {plain, Moment + (weights.Entering * entering + weights.Leaving * leaving - plain)};
        }
    };

    double Back(int age) const { return history[(count - 1 - age) % HistorySize]; }

    void Refit()
    {
        width = static_cast<int>(std::clamp<std::size_t>(count, 1, wanted));
        sums = {};
        for (int age = 0; age < width; ++age) {
            sums.Plain += Back(age);
            sums.Moment += ((width - 1) * 0.5 - age) * Back(age);
        }
        weights = {(width + 1) * 0.5, (width - 1) * 0.5};
        levelGain = 1.0 / width;
        slopeGain = width > 1 ? 12.0 / (width * (width * width - 1.0)) : 0;
    }

    std::array<float, HistorySize> history{};
    std::size_t count = 0;
    int wanted = 2;
    int width = 1;
    Sums sums;
    Sums::Weights weights;
    double levelGain = 1;
    double slopeGain = 0;
};

} // namespace dv::katro
