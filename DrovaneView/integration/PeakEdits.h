#pragma once

#include "common/BoardRecords.h"
#include "results/StoredRun.h"

#include <span>

/// What manual integration does to the tables of one channel. Times are minutes of the run. Whatever an edit does not
/// concern keeps its bytes.
namespace dv::integration {

/// Peaks that stand on one baseline, from the start of the first to the end of the last.
struct PeakGroup {
    /// Minutes from the channel's start, as the peaks hold them.
    float Start = 0, End = 0;
};

std::optional<PeakGroup> PeakGroupAt(const results::LoadedChannel& channel, float minute);

/// The raw value of the straight line between the curve's points at the group's two ends.
float BaselineValueAt(const results::LoadedChannel& channel, PeakGroup group, float minute);

/// The drops that a group has and one more, ascending.
std::vector<float> DropTimes(const results::LoadedChannel& channel, PeakGroup group, float newDrop);

/// Adds the peak that was measured over a baseline.
void AddManualPeak(results::LoadedChannel& channel, float start, float end, const ManualPeakRecord& measured);

/// Replaces a group's peaks and events by the stretches that were measured between its drops.
void SplitPeakGroup(results::LoadedChannel& channel, PeakGroup group, std::span<const ManualPeakRecord> measured);

} // namespace dv::integration
