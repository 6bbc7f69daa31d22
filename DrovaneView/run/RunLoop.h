#pragma once

#include "run/PeakWindows.h"
#include "run/RunChanges.h"

namespace dv::run {

/// The run's heartbeat. It reads the clock anew each time, so a late tick delays a line but never skips one.
class RunLoop {
public:
    static constexpr Milliseconds Interval{100};

    RunLoop(const results::RunSnapshot& snapshot, const LoadedRun& loaded, const RunState& runState,
            const RunEpoch& epoch, const RunControl& control, RunClock& clock, PendingTimes& pendingTimes,
            LineExecutor& executor, PeakWindows& peakWindows, Thresholds& thresholds, RunChanges& changes,
            acquisition::Acquisition& recorder)
        : snapshot(snapshot), loaded(loaded), runState(runState), epoch(epoch), control(control), clock(clock),
          pendingTimes(pendingTimes), executor(executor), peakWindows(peakWindows), thresholds(thresholds),
          changes(changes), recorder(recorder)
    {}

    /// Every `Interval`, with or without a run.
    void Tick();
    /// While the operator is told that an interface does not answer. No other message holds the loop up.
    void SetPaused(bool pause) { paused = pause; }

private:
    bool EntryIsOver() const;

    const results::RunSnapshot& snapshot;
    const LoadedRun& loaded;
    const RunState& runState;
    const RunEpoch& epoch;
    const RunControl& control;
    RunClock& clock;
    PendingTimes& pendingTimes;
    LineExecutor& executor;
    PeakWindows& peakWindows;
    Thresholds& thresholds;
    RunChanges& changes;
    acquisition::Acquisition& recorder;
    bool paused = false;
};

} // namespace dv::run
