#pragma once

#include <vector>

namespace dv {
class ErrorLog;
class ProgramFolder;
struct Settings;
} // namespace dv

namespace dv::results {

/// The signal that demo mode replays.
struct DemoSignal {
    /// Raw, as stored; empty when none was loaded.
    std::vector<float> DemoSamples;
    /// Milliseconds; at least 1 when there are samples.
    int DemoSliceWidth = 0;
};

/// The channel and result file that [DemoMode] names. A missing file or channel is no error, and a damaged file is only
/// logged.
DemoSignal GetDemoChromatogram(const Settings& settings, const ProgramFolder& folder, ErrorLog& errors);

} // namespace dv::results
