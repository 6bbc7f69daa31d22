#pragma once

#include "run/InputWaits.h"
#include "run/LineActions.h"
#include "run/LoadedRun.h"
#include "run/Thresholds.h"

namespace dv::run {

class RunChanges;
class RunControl;

/// Walks through the method's lines. A line that names a device which cannot exist is skipped with a protocol note.
class LineExecutor {
public:
    LineExecutor(const results::RunSnapshot& snapshot, LoadedRun& loaded, RunState& runState, const RunEpoch& epoch,
                 LineActions& actions, InputWaits& waits, Thresholds& thresholds, RunControl& control,
                 RunChanges& changes, security::Protocol& protocol, RunSignals& tell)
        : snapshot(snapshot), loaded(loaded), runState(runState), epoch(epoch), actions(actions), waits(waits),
          thresholds(thresholds), control(control), changes(changes), protocol(protocol), tell(tell)
    {}

    /// Every line that `RunPosition` has reached, in table order, until the run is held or takes a new course. A
    /// "Stop all" line does not keep the other due lines from running.
    ///
    /// At position 0, ahead of the start, it passes over the lines that need a run and ends at the first wait.
    void ExecuteDueLines();

    /// Null behind the last line.
    const method::TimeTableLine* NextLine() const;

private:
    bool IsDue(const method::TimeTableLine& line) const;
    Status Execute(const method::TimeTableLine& line);
    Status Wait(const method::WaitLine& wait);

    const results::RunSnapshot& snapshot;
    LoadedRun& loaded;
    RunState& runState;
    const RunEpoch& epoch;
    LineActions& actions;
    InputWaits& waits;
    Thresholds& thresholds;
    RunControl& control;
    RunChanges& changes;
    security::Protocol& protocol;
    RunSignals& tell;
};

} // namespace dv::run
