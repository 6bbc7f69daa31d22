#pragma once

#include "run/LoadedRun.h"
#include "run/RunClock.h"
#include "run/RunSignals.h"
#include "run/Thresholds.h"

namespace dv::run {

/// The run clock goes on during a hold. What is still to come moves with it instead: the pending lines, the ends of
/// thresholds and of the peak window in force, and the end of a sequence's entry. Later peak windows stay.
class PendingTimes {
public:
    PendingTimes(results::RunSnapshot& snapshot, const LoadedRun& loaded, const RunState& runState, const Clock& clock,
                 Thresholds& thresholds, devices::Pumps& pumps, const acquisition::PeakDetection& peaks,
                 acquisition::AnalysisChannels& analysis, RunSignals& tell)
        : snapshot(snapshot), loaded(loaded), runState(runState), clock(clock), thresholds(thresholds), pumps(pumps),
          peaks(peaks), analysis(analysis), tell(tell)
    {}

    void BeginHold();
    /// From the run loop during a hold: shifts once a second.
    void Tick();
    /// By the way that the run has made since the hold began or the last shift.
    void ShiftPendingTimes();
    /// The way of a jump is not held time.
    void Jumped(float distance) { shiftedAt += distance; }

    /// The sum of all shifts of this pass.
    float HeldTotal() const { return heldTotal; }
    /// The method as it was before the first of them.
    const method::Method& UnshiftedMethod() const;
    /// Gives the method its own positions back, for the next pass.
    void Undo();
    /// The method has been replaced.
    void Forget();

private:
    void ShiftMethod(float amount);

    results::RunSnapshot& snapshot;
    const LoadedRun& loaded;
    const RunState& runState;
    const Clock& clock;
    Thresholds& thresholds;
    devices::Pumps& pumps;
    const acquisition::PeakDetection& peaks;
    acquisition::AnalysisChannels& analysis;
    RunSignals& tell;
    std::optional<method::Method> unshifted;
    /// Counted from 0.
    int firstPendingLine = 0;
    float shiftedAt = 0;
    Milliseconds shiftTime{};
    float heldTotal = 0;
};

} // namespace dv::run
