#pragma once

#include "acquisition/AcquisitionBuffer.h"
#include "formats/ResultRecords.h"
#include "run/RunClock.h"

namespace dv::run {

/// Puts the labelled marks, and the drops of "Set Drop", on the run's chromatograms. Without a run it does nothing.
class RunMarks {
public:
    RunMarks(results::RunSnapshot& snapshot, const RunState& runState, const Configuration& config,
             const acquisition::AcquisitionBuffers& buffers, acquisition::Acquisition& recorder,
             acquisition::AnalysisChannels& analysis)
        : snapshot(snapshot), runState(runState), config(config), buffers(buffers), recorder(recorder),
          analysis(analysis)
    {}

    /// At the present position. `lineIndex` is the number of the threshold line that caused it, if one did.
    void AddEventMark(const QString& label, int lineIndex = 0);
    /// For every channel that records; false when one of them has no room left.
    bool SetDrop();
    void Clear();

private:
    float ValueOf(int channel, int lineIndex) const;

    results::RunSnapshot& snapshot;
    const RunState& runState;
    const Configuration& config;
    const acquisition::AcquisitionBuffers& buffers;
    acquisition::Acquisition& recorder;
    acquisition::AnalysisChannels& analysis;
};

} // namespace dv::run
