#include "KATRO/peaks/Baseline.h"

namespace dv::katro {

double Baseline::Area(Signal signal, int first, int last) const
{
    const double samples = Mean(signal, first, last) * (last - first + 1) - (0.5 * signal[first] + 0.5 * signal[last]);
    return samples - (LevelAt(first) + LevelAt(last)) / 2 * (last - first);
}

int Baseline::Apex(Signal signal, int first, int last) const
{
    const double slope = Slope();
    int apex = first;
    double highest = signal[first];
    for (int point = first + 1; point <= last; ++point) {
        if (const double height = signal[point] - slope * (point - first); height > highest) {
            highest = height;
            apex = point;
        }
    }

    int left = apex;
    int right = apex;
    while (left > first && signal[left - 1] == signal[apex])
        --left;
    while (right < last && signal[right + 1] == signal[apex])
        ++right;
    return left + (right - left) / 2;
}

} // namespace dv::katro
