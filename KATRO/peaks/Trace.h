#pragma once

#include "KATRO/KATRO.h"
#include "formats/Files.h"

#include <algorithm>
#include <span>
#include <vector>

namespace dv::katro {

using Signal = std::span<const float>;

/// One channel of a result file.
struct StoredTrace {
    /// KatroOk, KatroBadArgument when the file lacks the channel, or KatroUnreadableFile.
    int Status = KatroOk;
    /// All finite: where the file has no number, they run straight from the sample before to the one after.
    std::vector<float> Samples;
    /// In milliseconds.
    int SliceWidth = 1;
    /// In minutes of the run.
    float StartTime = 0;

    int Points() const { return static_cast<int>(Samples.size()); }
    double SecondsPerPoint() const { return SliceWidth / 1000.0; }
    /// From the channel's start.
    float MinutesAt(int point) const { return static_cast<float>(point * SecondsPerPoint() / 60); }
    /// The last point at or before a time of the run; -1 and `Points()` stand for all times outside the trace.
    int PointAt(float runMinutes) const;
};

StoredTrace ReadTrace(const formats::Path& path, int channel);

/// The mean of the samples `first` to `last`, as far as there are any. Most are of a few samples and taken very often,
/// so the call itself would cost as much as the sum.
inline double Mean(Signal signal, int first, int last)
{
    const int lastPoint = static_cast<int>(signal.size()) - 1;
    first = std::clamp(first, 0, lastPoint);
    last = std::clamp(last, first, lastPoint);

    // Two sums do not wait for each other.
    double even = 0;
    double odd = 0;
    const float* sample = signal.data() + first;
    const float* const end = signal.data() + last;
    for (; end - sample > 2; sample += 4) {
        even += sample[0];
        odd += sample[1];
        even += sample[2];
        odd += sample[3];
    }
    for (; sample < end; sample += 2) {
        even += sample[0];
        odd += sample[1];
    }
    return (even + odd + (sample == end ? *end : 0.0)) / (last - first + 1);
}

/// `Mean` of `count` samples from `first`, all of them within the signal: the same sums in the same order, without the
/// bounds.
inline double MeanWithin(const float* first, int count)
{
    double even = 0;
    double odd = 0;
    int at = 0;
    for (; at + 3 < count; at += 4) {
        even += first[at];
        odd += first[at + 1];
        even += first[at + 2];
        odd += first[at + 3];
    }
    for (; at + 1 < count; at += 2) {
        even += first[at];
        odd += first[at + 1];
    }
    return (even + odd + (at < count ? first[at] : 0.0)) / count;
}

/// The means of the signal's samples in bunches of `bunch`, the last of as many as are left: the same as `Mean` of
/// each, summed in the same order, without its bounds for the bunches within the signal.
inline std::vector<float> BunchMeans(Signal signal, int bunch)
{
    const int lastPoint = static_cast<int>(signal.size()) - 1;
    std::vector<float> means((lastPoint + bunch) / bunch);
    const int whole = static_cast<int>(signal.size()) / bunch;
    for (int n = 0; n < whole; ++n)
        means[n] = static_cast<float>(MeanWithin(signal.data() + static_cast<std::ptrdiff_t>(n) * bunch, bunch));
    for (int n = whole; n < static_cast<int>(means.size()); ++n)
        means[n] = static_cast<float>(Mean(signal, n * bunch, n * bunch + bunch - 1));
    return means;
}

/// The mean of about `width` samples that have `point` in their middle; of fewer near the signal's ends.
inline double MeanAround(Signal signal, int point, int width)
{
    const int reach = std::min({width / 2, point, static_cast<int>(signal.size()) - 1 - point});
    return Mean(signal, point - reach, point + reach);
}

/// `MeanAround` at `first`, `first + stride` and so on up to `last`, appended to `means`. Away from the signal's ends
/// each is the mean of the same samples summed in the same order, without the bounds of each.
inline void MeansAround(Signal signal, int first, int last, int stride, int width, std::vector<double>& means)
{
    const int reach = width / 2;
    const int lastPoint = static_cast<int>(signal.size()) - 1;
    const double count = 2 * reach + 1;
    for (int point = first; point <= last; point += stride) {
        if (point < reach || point > lastPoint - reach) {
            means.push_back(MeanAround(signal, point, width));
            continue;
        }
        const float* sample = signal.data() + (point - reach);
        const float* const end = signal.data() + (point + reach);
        double even = 0;
        double odd = 0;
        for (; sample < end; sample += 2) {
            even += sample[0];
            odd += sample[1];
        }
        means.push_back((even + odd + *end) / count);
    }
}

} // namespace dv::katro
