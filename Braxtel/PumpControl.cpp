#include "Braxtel/PumpControl.h"

namespace dv::braxtel {
namespace {

using RowKind = AdapterTimeRow::Kind;

constexpr double TickSeconds = 1;
constexpr double AllSolvents = 100;
/// A valve that switches makes the pressure peak for a moment; that must not end a run.
constexpr int ToleratedOverPressures = 6;

} // namespace

bool PumpControl::SetComposition(const Shares& composition)
{
    state.Composition = composition;
    slopes = {};
    if (!dialogue.IsConnected())
        return false;
    SwitchOn();
    Deliver();
    return true;
}

void PumpControl::SetFlow(double flow)
{
    state.Flow = flow;
    dialogue.Request(PumpCommand::SetFlow);
}

void PumpControl::SetPressureLimit(double limit)
{
    state.MaxPressure = limit;
    dialogue.Request(PumpCommand::SetPressureLimit);
}

void PumpControl::Stop()
{
    state.PumpState = AdapterPumpState::Off;
    stoppedByHost = true;
    dialogue.Withdraw(PumpCommand::Start);
    dialogue.Request(PumpCommand::Stop);
    EndProgram();
}

void PumpControl::Reset()
{
    Stop();
    slopes = {};
    pumpRunning = false;
}

void PumpControl::ClearProgram()
{
    table.Clear();
    EndProgram();
    state.Clock = 0;
}

bool PumpControl::ArmProgram(double now)
{
    table.MoveTo(0);
    SwitchOn();
    state.ProgramRunning = state.ProgramHold = true;
    state.Clock = 0;
    lastTick = now;
    slopes = {};

    int index = TimeTable::FirstRow;
    for (const AdapterTimeRow* row; (row = table.Row(index)) && row->Time == 0; ++index) {
        if (row->Sets == RowKind::Composition)
            state.Composition = row->Composition;
        else if (row->Sets == RowKind::Flow)
            state.Flow = row->Value;
    }
    if (index == TimeTable::FirstRow)
        return true;
    if (!dialogue.IsConnected())
        return false;
    dialogue.Request(PumpCommand::SetFlow);
    if (!pumpRunning)
        dialogue.Request(PumpCommand::Start);
    return true;
}

bool PumpControl::StartProgram(double now)
{
    table.MoveTo(TimeTable::FirstRow);
    SwitchOn();
    state.ProgramHold = false;
    state.Clock = 0;
    lastTick = now;
    if (!dialogue.IsConnected())
        return false;
    Deliver();
    return true;
}

void PumpControl::Tick(double now)
{
    if (!state.ProgramRunning)
        return;
    if (state.ProgramHold)
        lastTick = now;
    if (now - lastTick <= TickSeconds)
        return;
    state.Clock += now - lastTick;
    lastTick = now;

    const AdapterTimeRow* row = table.NextRow();
    if (!row)
        return;
    Ramp();
    if (row->Time <= state.Clock) {
        Execute(*row);
        table.Advance();
    }
}

void PumpControl::Ramp()
{
    if (slopes == Shares{})
        return;
    // A ramp overshoots when the row that ends it comes late. No share may leave 0..100 then, D included.
    double rest = AllSolvents;
    for (std::size_t i = 0; i < slopes.size(); ++i) {
        state.Composition[i] = std::clamp(state.Composition[i] + slopes[i], 0.0, rest);
        rest -= state.Composition[i];
    }
    if (slopes[0] != 0)
        Deliver();
}

void PumpControl::Execute(const AdapterTimeRow& row)
{
    switch (row.Sets) {
    case RowKind::Composition:
        state.Composition = row.Composition;
        slopes = row.Slopes;
        Deliver();
        break;
    case RowKind::Flow:
        state.Flow = row.Value;
        Deliver();
        break;
    case RowKind::PressureLimit: SetPressureLimit(std::trunc(row.Value)); break;
    case RowKind::Nothing: break;
    }
}

void PumpControl::TakeStatus(const PumpStatus& status)
{
    TakeCode(status.State);
    TakePressure(status.Pressure);
}

void PumpControl::TakeCode(PumpStatus::Code code)
{
    using Code = PumpStatus::Code;
    switch (code) {
    case Code::Stopped:
        pumpRunning = false;
        if (state.PumpState == AdapterPumpState::On && stoppedByHost)
            state.PumpState = AdapterPumpState::Off;
        if (state.PumpState == AdapterPumpState::On)
            StartIfIdle();
        break;
    case Code::Running:
        pumpRunning = true;
        // This answer may have been under way when the host asked for the stop.
        if (!dialogue.IsPending(PumpCommand::Stop))
            state.PumpState = AdapterPumpState::On;
        break;
    case Code::OverPressure:
        if (++overPressureCodes > ToleratedOverPressures)
            RaiseAlarm(AdapterPumpState::OverPressure);
        return;
    case Code::UnderPressure: RaiseAlarm(AdapterPumpState::UnderPressure); break;
    case Code::Failure: RaiseAlarm(AdapterPumpState::Failed); break;
    default: return;
    }
    overPressureCodes = 0;
}

void PumpControl::TakePressure(double pressure)
{
    state.Pressure = pressure;
    if (pressure <= state.MaxPressure)
        overPressureReadings = 0;
    else if (++overPressureReadings > ToleratedOverPressures)
        RaiseAlarm(AdapterPumpState::OverPressure);
    else
        state.Pressure = state.MaxPressure - 1;
}

void PumpControl::SwitchOn()
{
    state.PumpState = AdapterPumpState::On;
    stoppedByHost = false;
}

void PumpControl::Deliver()
{
    dialogue.Request(PumpCommand::SetFlow);
    StartIfIdle();
}

void PumpControl::StartIfIdle()
{
    if (!pumpRunning && state.PumpFlow() > 0)
        dialogue.Request(PumpCommand::Start);
}

void PumpControl::EndProgram()
{
    state.ProgramRunning = false;
    state.ProgramHold = true;
}

void PumpControl::RaiseAlarm(AdapterPumpState alarm)
{
    state.PumpState = alarm;
    pumpRunning = false;
    EndProgram();
}

} // namespace dv::braxtel
