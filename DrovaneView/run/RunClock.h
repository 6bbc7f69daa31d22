#pragma once

#include "common/Clock.h"
#include "run/Neighbours.h"

namespace dv::run {

/// Keeps `RunPosition`: the minutes since the start, or in a volume mode the ml that the major pump has delivered,
/// plus what was jumped. It runs on during a hold, and knows nothing of the time of day.
class RunClock {
public:
    RunClock(const Clock& clock, RunState& runState, const results::RunSnapshot& snapshot, const devices::Pumps& pumps,
             const devices::OperationProgress& progress)
        : clock(clock), runState(runState), snapshot(snapshot), pumps(pumps), progress(progress)
    {}

    /// Back to 0, where it stands until `Start`.
    void Reset();
    /// From 0. It still waits there while the pumps' programs are being sent.
    void Start();
    /// Does nothing without a run.
    void UpdateRunClock();
    /// Forward to a position; `minutes` is what the way there would have taken.
    void Jump(float position, double minutes);

    /// As of the last update, jumps included; also in a volume mode.
    double Minutes() const { return jumpedMinutes + InMinutes(elapsed); }
    /// The run has begun to move. In a volume mode its position stays 0 until there is a flow.
    bool IsPastZero() const { return Minutes() > 0; }
    bool CountsVolume() const;

private:
    void ShowPosition();

    const Clock& clock;
    RunState& runState;
    const results::RunSnapshot& snapshot;
    const devices::Pumps& pumps;
    const devices::OperationProgress& progress;
    bool started = false;
    Milliseconds updatedAt{};
    Milliseconds elapsed{};
    double jumpedMinutes = 0;
    /// ml, jumps included.
    double volume = 0;
};

} // namespace dv::run
