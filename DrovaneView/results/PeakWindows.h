#pragma once

#include "common/BoardRecords.h"
#include "method/FlowProfile.h"

namespace dv::results {

/// In place of an index.
inline constexpr int NoWindow = -1;

/// By start position. Returns where the window at `selected`, counted from 0, has gone.
int SortPeakWindows(std::vector<formats::PeakWindow>& windows, int selected = NoWindow);

/// A set as the peak engine takes it: in the same order, in minutes of the run.
std::vector<PeakDetectionWindow> PeakDetectionWindows(std::span<const formats::PeakWindow> windows,
                                                      const method::FlowProfile& profile);

} // namespace dv::results
