#include "run/RunLoop.h"

#include "acquisition/Acquisition.h"
#include "common/RunState.h"
#include "results/RunSnapshot.h"

namespace dv::run {
namespace {

/// How far a long hold's many shifts may set the last line and the entry's end apart, in minutes or ml.
constexpr float ShiftRounding = 0.01f;

} // namespace

void RunLoop::Tick()
{
    if (paused || !control.RunLoopEnabled())
        return;
    // First the waiting points: their events may end the run, and a line must not be half done by then.
    recorder.GetData();
    if (!control.RunLoopEnabled())
        return;
    clock.UpdateRunClock();
    if (runState.HoldActive)
        pendingTimes.Tick();

    const RunEpoch::Mark begun = epoch.Now();
    const auto goesOn = [&] { return begun.Holds() && runState.RunActive; };
    if (clock.IsPastZero()) {
        executor.ExecuteDueLines();
        if (goesOn())
            peakWindows.UpdatePeakWindows(runState.RunPosition);
        if (begun.Holds() && EntryIsOver())
            changes.AdvanceSequence();
    }
    if (goesOn() && !snapshot.Method.Header.DisableThresholds)
        thresholds.CheckThresholds(runState.RunPosition);
}

bool RunLoop::EntryIsOver() const
{
    if (!loaded.IsSequence() || loaded.SequenceIndex >= std::ssize(loaded.RunSequence) || runState.HoldActive)
        return false;
    const float end = pendingTimes.HeldTotal() + loaded.RunSequence[loaded.SequenceIndex - 1].Runtime;
    const method::TimeTableLine* next = executor.NextLine();
    // Behind a closing "Stop all" line there is no further tick in which the end could be passed.
    if (!runState.RunActive)
        return !next || runState.RunPosition > end;
    return runState.RunPosition > end && !(next && next->Position < end + ShiftRounding);
}

} // namespace dv::run
