#pragma once

#include "Braxtel/PumpDialogue.h"
#include "Braxtel/TimeTable.h"

namespace dv::braxtel {

enum class AdapterPumpState { Off, On, UnderPressure, OverPressure, Failed };

/// What the adapter holds on the pump's behalf, and reports to the host.
struct AdapterState {
    AdapterPumpState PumpState = AdapterPumpState::Off;
    Shares Composition{100, 0, 0};
    double Flow = 1;
    double Pressure = 0;
    double MaxPressure = 250;
    bool ProgramRunning = false;
    bool ProgramHold = false;
    /// Program time in seconds.
    double Clock = 0;

    /// The pump has one head, and delivers solvent A's share of the total flow.
    double PumpFlow() const { return Composition[0] * Flow * 0.01; }
};

/// Turns the host's wishes, the time program and the pump's status into requests for pump commands.
/// The operations that return false have taken their values, but no pump is connected to follow them.
class PumpControl {
public:
    PumpControl(PumpDialogue& dialogue, TimeTable& table) : dialogue(dialogue), table(table) {}

    const AdapterState& State() const { return state; }

    bool SetComposition(const Shares& composition);
    void SetFlow(double flow);
    void SetPressureLimit(double limit);
    void Stop();
    void Reset();

    void ClearProgram();
    /// Applies the rows at time 0 and leaves the program held.
    bool ArmProgram(double now);
    bool StartProgram(double now);
    void HoldProgram(bool hold) { state.ProgramHold = hold; }
    void SetClock(double seconds) { state.Clock = seconds; }
    /// About once a second this moves the clock, ramps the composition and executes at most one row.
    void Tick(double now);

    void TakeStatus(const PumpStatus& status);

private:
    void SwitchOn();
    void Deliver();
    void StartIfIdle();
    void EndProgram();
    void RaiseAlarm(AdapterPumpState alarm);
    void Ramp();
    void Execute(const AdapterTimeRow& row);
    void TakeCode(PumpStatus::Code code);
    void TakePressure(double pressure);

    PumpDialogue& dialogue;
    TimeTable& table;
    AdapterState state;
    Shares slopes{};
    double lastTick = 0;
    /// As the pump last reported.
    bool pumpRunning = false;
    /// Until the host switches the pump on again, no status answer may restart it.
    bool stoppedByHost = false;
    int overPressureCodes = 0;
    int overPressureReadings = 0;
};

} // namespace dv::braxtel
