#pragma once

#include "run/RunLoop.h"

namespace dv::run {

/// Moves the run, its chromatograms and the pumps' programs forward to the next line.
class ManualJump {
public:
    ManualJump(const results::RunSnapshot& snapshot, const RunState& runState, const RunEpoch& epoch,
               const RunControl& control, RunClock& clock, RunLoop& loop, const LineExecutor& executor,
               PendingTimes& pendingTimes, RunMarks& marks, devices::Pumps& pumps, acquisition::Acquisition& recorder,
               security::Protocol& protocol, Operator& user)
        : snapshot(snapshot), runState(runState), epoch(epoch), control(control), clock(clock), loop(loop),
          executor(executor), pendingTimes(pendingTimes), marks(marks), pumps(pumps), recorder(recorder),
          protocol(protocol), user(user)
    {}

    /// The command: asks first, until the operator has ticked "Don't ask again".
    void Ask();
    /// The line is executed before it returns, unless the run is held. Without a run or a next line it beeps.
    void JumpControlLine();

private:
    /// The minute at which the pumps reach a pending line; their programs stand still during a hold.
    float ProgramMinutes(float position) const;

    const results::RunSnapshot& snapshot;
    const RunState& runState;
    const RunEpoch& epoch;
    const RunControl& control;
    RunClock& clock;
    RunLoop& loop;
    const LineExecutor& executor;
    PendingTimes& pendingTimes;
    RunMarks& marks;
    devices::Pumps& pumps;
    acquisition::Acquisition& recorder;
    security::Protocol& protocol;
    Operator& user;
    bool skipJumpQuestion = false;
};

} // namespace dv::run
