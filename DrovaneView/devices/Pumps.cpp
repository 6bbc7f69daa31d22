#include "devices/Pumps.h"

#include "common/Text.h"

namespace dv::devices {
namespace {

Composition WithRest(float a, float b, float c)
{
    return {a, b, c, 100 - a - b - c};
}

} // namespace

bool IsMajorPumpSimulated(const Configuration& config, const Settings& settings)
{
    return settings.DemoMode || !config.SerialDevices[NumberOf(BraxtelDeviceNo::MajorPump)].Enabled;
}

QString CompositionCommand(const Composition& solvents)
{
    return "SOLV=" + FormatInvariant(solvents[0], "0.0") + ',' + FormatInvariant(solvents[1], "0.0") + ',' +
           FormatInvariant(solvents[2], "0.0");
}

Composition Blend(const Composition& from, const Composition& to, float part)
{
    return WithRest(std::lerp(from[0], to[0], part), std::lerp(from[1], to[1], part), std::lerp(from[2], to[2], part));
}

void Pumps::SetComposition(Pump pump, float a, float b, float c)
{
    PumpSystemState& state = State(pump);
    state.Solvents = WithRest(a, b, c);
    ring.QueueCommand(InterfaceOf(pump), CompositionCommand(state.Solvents));
    state.Running = true;
    if (pump == Pump::Major) {
        state.Volume = 0;
        programRuns = false;
        SetRunning(pump, true);
    }
}

void Pumps::SetFlow(Pump pump, float flow)
{
    State(pump).Flow = State(pump).SavedFlow = flow;
    ring.QueueCommand(InterfaceOf(pump), "VALUE=" + FormatInvariant(flow, "0.00"));
}

void Pumps::ArmProgram(Pump pump)
{
    ring.QueueCommand(InterfaceOf(pump), "INIT");
    SetRunning(pump, true);
}

void Pumps::StartPrograms()
{
    for (const Pump pump : BothPumps) {
        State(pump).Volume = 0;
        SetRunning(pump, true);
    }
    programShift = 0;
    programRuns = true;
    QueueForBoth("INIT:START");
}

void Pumps::HoldPrograms(bool stopFlow)
{
    QueueForBoth("HOLD");
    if (!stopFlow)
        return;
    const float saved = majorSystem.Hold ? majorSystem.SavedFlow : majorSystem.Flow;
    StopFlow();
    majorSystem.SavedFlow = saved;
}

void Pumps::StopFlow()
{
    majorSystem.SavedFlow = majorSystem.Flow;
    majorSystem.Hold = true;
    majorSystem.Flow = 0;
    ring.QueueCommand(BraxtelDeviceNo::MajorPump, "VALUE=0");
}

void Pumps::ContinuePrograms()
{
    for (const Pump pump : {Pump::Minor, Pump::Major}) {
        if (std::exchange(State(pump).Hold, false))
            SetFlow(pump, State(pump).SavedFlow);
    }
    QueueForBoth("CONT");
}

void Pumps::SetProgramTime(float minutes)
{
    QueueForBoth("SETTIME=" + FormatInvariant(minutes * 60, "0"));
}

void Pumps::Stop(bool skipMajorStop, bool skipAutosamplerStop)
{
    emit Stopping();
    std::vector devices{BraxtelDeviceNo::MajorPump, BraxtelDeviceNo::MinorPump, BraxtelDeviceNo::Autosampler};
    if (skipMajorStop)
        std::erase(devices, BraxtelDeviceNo::MajorPump);
    if (skipAutosamplerStop)
        std::erase(devices, BraxtelDeviceNo::Autosampler);
    ring.QueueStop(devices, !skipMajorStop);

    for (const Pump pump : BothPumps)
        SetRunning(pump, false);
    majorSystem.Hold = false;
    programRuns = false;
}

void Pumps::SetSimulatedProgram(std::vector<PumpProgramStep> steps)
{
    pumpProgram = std::move(steps);
    programRuns = false;
    for (const PumpProgramStep& step : pumpProgram) {
        if (step.Time == 0)
            majorSystem.Solvents = step.Solvents;
    }
}

void Pumps::FollowSimulatedProgram(float runPosition)
{
    const float position = runPosition - programShift;
    const auto next = std::ranges::find_if(pumpProgram, [&](const auto& step) { return step.Time > position; });
    if (!programRuns || next == pumpProgram.begin())
        return;
    const PumpProgramStep& last = *std::prev(next);
    majorSystem.Solvents = last.Solvents;
    if (next != pumpProgram.end())
        majorSystem.Solvents = Blend(last.Solvents, next->Solvents, (position - last.Time) / (next->Time - last.Time));
}

void Pumps::QueueForBoth(const QString& text)
{
    for (const Pump pump : BothPumps)
        ring.QueueCommand(InterfaceOf(pump), text);
}

void Pumps::SetRunning(Pump pump, bool running)
{
    State(pump).Running = running;
    deviceStates.ShowDevice(pump == Pump::Major ? DeviceKey::PumpStatus : DeviceKey::PumpStatusMinor,
                            OnOffState(running));
}

} // namespace dv::devices
