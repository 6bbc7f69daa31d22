#pragma once

#include "run/DelayedActions.h"
#include "run/Fractions.h"
#include "run/LineExecutor.h"
#include "run/PendingTimes.h"
#include "run/RunResult.h"
#include "run/WarningSound.h"

namespace dv::run {

struct StopRequest {
    /// Goes into the protocol line: "Manual", "Over Pressure", "Solvent level low".
    QString Origin;
    /// The major pump has stopped itself, or is to go on.
    bool SkipMajorStop = false;
    bool SkipAutosamplerStop = false;
    bool KeepRestarts = false;
    /// The method's own line: the lines due with it still run, and a sequence goes on. Any other stop also cancels a
    /// start, restart or load that waits for an answer or for the pumps.
    bool ByLine = false;
};

/// What follows a reset.
enum class AfterReset { TimeZeroLines, Start };

/// Takes the run from one state to the next, and is the only one to write `RunActive` and `HoldActive`. None of its
/// functions waits, and each may be called from anywhere, a tick included.
class RunControl {
public:
    /// What a change of state reaches on this floor.
    struct Parts {
        RunEpoch& epoch;
        RunClock& clock;
        LineExecutor& executor;
        PendingTimes& pendingTimes;
        Thresholds& thresholds;
        InputWaits& waits;
        DelayedActions& delayed;
        RunMarks& marks;
        Fractions& fractions;
        RunResult& result;
        WarningSound& warning;
    };

    RunControl(const Parts& parts, const results::RunSnapshot& snapshot, LoadedRun& loaded, RunState& runState,
               devices::Devices& devices, acquisition::DataSystem& data, DispenserLink& dispensers,
               security::Protocol& protocol, RunSignals& tell)
        : parts(parts), snapshot(snapshot), loaded(loaded), runState(runState), devices(devices), data(data),
          dispensers(dispensers), protocol(protocol), tell(tell)
    {}

    /// Back to time zero; sends the pumps their programs, as soon as no other operation is in progress.
    void ResetControlFile(AfterReset then);
    /// For the start inputs: runs the method as it is loaded, without checklist and download. It does nothing during a
    /// run and without lines.
    void StartLoadedMethod();
    /// Both do nothing without a run. A second hold sends its commands again; a continue drops all waits.
    void HoldControlFile(bool stopFlow);
    void ContinueControlFile(const QString& reason);
    /// Stops pumps and dispensers, sets analogue outputs and heat zones to their stop values, carries out the
    /// switchings that wait for their dead time and saves the result. Otherwise valves and digital outputs stay as they
    /// are.
    void StopAll(const StopRequest& request = {});

    /// The method is over, and another is being loaded: nothing of it happens any more.
    void Suspend();
    /// False between two passes too, when the run stays active.
    bool RunLoopEnabled() const { return loopEnabled; }

private:
    void Rewind();
    void StartControlFile();
    void StopDevices(const StopRequest& request);
    void StopRecording();
    /// Takes the waiting points. False when there is no run, or one of their events has given it a new course.
    bool CatchUp();

    Parts parts;
    const results::RunSnapshot& snapshot;
    LoadedRun& loaded;
    RunState& runState;
    devices::Devices& devices;
    acquisition::DataSystem& data;
    DispenserLink& dispensers;
    security::Protocol& protocol;
    RunSignals& tell;
    bool loopEnabled = false;
    /// A stop has dropped rows of the pumps' programs before they were sent.
    bool downloadCutShort = false;
};

} // namespace dv::run
