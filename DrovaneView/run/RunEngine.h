#pragma once

#include "acquisition/RunLink.h"
#include "run/EventActions.h"
#include "run/InputMonitor.h"
#include "run/ManualJump.h"
#include "run/RunPanel.h"
#include "run/ShortcutKeys.h"
#include "run/StartCommand.h"

namespace dv::run {

/// Builds run control, connects it to the devices and to acquisition, and gives Load, Start, Hold, Jump and Stop all
/// their handlers. Hand a class the members that it uses, not the whole.
///
/// Its owner calls `loop.Tick`, `delayed.Tick`, `inputs.Tick` and `warning.Tick`, each at its class's `Interval`.
class RunEngine final : private devices::RunQueries, private acquisition::RunQueries {
public:
    /// All of it outlives the engine.
    struct Ground {
        /// The one that `data` was given.
        results::RunSnapshot& snapshot;
        RunState& runState;
        Configuration& config;
        const Settings& settings;
        const ProgramFolder& folder;
        const Clock& clock;
        Operator& user;
        ErrorLog& errors;
        Commands& commands;
        DeviceStates& deviceStates;
        DisplayValues& displays;
        BoardLibrary& board;
        security::Administration& administration;
        security::Protocol& protocol;
        devices::Devices& devices;
        results::ResultWriter& writer;
        acquisition::DataSystem& data;
        DispenserLink& dispensers;
        StartPrompts& prompts;
        QString joystick = GamePort::FirstJoystick;
    };

    explicit RunEngine(const Ground& ground);
    ~RunEngine() override;

private:
    Ground ground;

public:
    RunSignals tell;
    LoadedRun loaded;
    RunEpoch epoch;
    RunPanel panel;
    RunClock runClock;
    WarningSound warning;
    RunMarks marks;
    Fractions fractions;
    DelayedActions delayed;
    InputWaits waits;
    RunResult result;
    EventActions events;
    Thresholds thresholds;
    PeakWindows peakWindows;
    PendingTimes pendingTimes;
    LineActions lineActions;
    LineExecutor executor;
    RunControl control;
    RunLoader loader;
    RunChanges changes;
    RunLoop loop;
    ManualJump jump;
    LoadCommand load;
    StartCommand start;
    GamePort gamePort;
    InputCommands inputCommands;
    InputMonitor inputs;
    ShortcutKeys keys;

private:
    void ConnectDevices();
    void ConnectAcquisition();
    void SetHandlers();
    void HoldByHand();

    bool Defer(const devices::Switching& switching) override { return delayed.Defer(switching); }
    bool MethodHasLines() const override;
    bool MethodSetsComposition() const override;
    bool WaitsForInput() const override { return !waits.IsEmpty(); }
    float UpdateRunClock() override;
    float MajorPumpPressure() const override;
};

} // namespace dv::run
