#pragma once

#include "KATRO/peaks/Trace.h"

namespace dv::katro {

struct PeakTables {
    /// At most KatroMaxPeaks; when there are more, the peaks with the least area are left out (see `FitTable`).
    std::vector<PeakResultEntry> Peaks;
    std::vector<PeakEventEntry> Events;
    /// How many peaks a full table left out.
    int LeftOut = 0;
};

/// The peaks whose apex lies in a window, cut off where the windows end. Of overlapping windows the later one holds.
PeakTables Integrate(const StoredTrace& trace, std::span<const PeakDetectionWindow> windows,
                     std::span<const float> limiterTimes);

/// One record more than there are drops, above the line from the sample at `start` to the one at `end`. Times outside
/// the trace, and drops outside the line, move to its ends. A trace without samples gives nothing.
std::vector<ManualPeakRecord> MeasureByHand(const StoredTrace& trace, float start, float end,
                                            std::span<const float> drops);

} // namespace dv::katro
