#pragma once

#include "KATRO/KATRO.h"
#include "formats/Files.h"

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

/// The mean of the samples `first` to `last`, as far as there are any.
double Mean(Signal signal, int first, int last);
/// The mean of about `width` samples that have `point` in their middle; of fewer near the signal's ends.
double MeanAround(Signal signal, int point, int width);

} // namespace dv::katro
