#pragma once

#include "common/DeviceStates.h"
#include "common/Settings.h"
#include "devices/CommandRing.h"

namespace dv::devices {

/// Solvents A to D in per cent.
using Composition = std::array<float, SolventCount>;

struct PumpSystemState {
    bool Running = false;
    Composition Solvents{};
    /// ml/min.
    float Flow = 0;
    /// A hold has stopped the flow, and the continue will bring back `SavedFlow`.
    bool Hold = false;
    float SavedFlow = 0;
    /// As displayed, in the settings' `PressureUnit`.
    float Pressure = 0;
    /// ml pumped in the run. Only ever set to 0 here; the solvent monitor sums it.
    float Volume = 0;
};

/// A composition line of the major pump, at its stored position.
struct PumpProgramStep {
    float Time = 0;
    Composition Solvents{};
};

/// The two pump systems: what they do, and every command that changes it. Nothing here writes a protocol line or
/// touches the toolbar.
class Pumps : public QObject {
    Q_OBJECT
public:
    Pumps(CommandRing& ring, DeviceStates& deviceStates) : ring(ring), deviceStates(deviceStates) {}

    PumpSystemState& State(Pump pump) { return pump == Pump::Major ? majorSystem : minorSystem; }
    const PumpSystemState& State(Pump pump) const { return pump == Pump::Major ? majorSystem : minorSystem; }

    /// "SOLV=", which also starts the pump. D is the rest.
    void SetComposition(Pump pump, float a, float b, float c);
    /// "VALUE=". It also becomes the flow that a continue brings back.
    void SetFlow(Pump pump, float flow);

    /// "INIT": the pump starts with the rows at time 0 of its program.
    void ArmProgram(Pump pump);
    /// "INIT:START" for both; both count and show as running, from a volume of 0.
    void StartPrograms();
    /// "HOLD" for both, and with `stopFlow` "VALUE=0" for the major pump. A second hold keeps the saved flow.
    void HoldPrograms(bool stopFlow);
    /// "VALUE=0" for the major pump, flowing in a run that is held already. The continue brings that flow back.
    void StopFlow();
    /// The saved flow where one was stopped, then "CONT" for both.
    void ContinuePrograms();
    /// "SETTIME=" for both.
    void SetProgramTime(float minutes);
    /// "STOP" for both pumps and the autosampler; both count and show as stopped. Unless the major pump is skipped,
    /// all unsent commands are dropped first.
    void Stop(bool skipMajorStop = false, bool skipAutosamplerStop = false);

    // Without a major pump to ask (demo mode, or not enabled) its composition follows the program downloaded last.

    void SetSimulatedProgram(std::vector<PumpProgramStep> steps);
    /// A hold has moved the pending lines by that much.
    void ShiftSimulatedProgram(float amount) { programShift += amount; }
    /// Does nothing unless such a program runs. Every status poll calls it.
    void FollowSimulatedProgram(float runPosition);

signals:
    /// Comes before the commands of Stop.
    void Stopping();

private:
    void QueueForBoth(const QString& text);
    void SetRunning(Pump pump, bool running);

    CommandRing& ring;
    DeviceStates& deviceStates;
    PumpSystemState majorSystem;
    PumpSystemState minorSystem;
    std::vector<PumpProgramStep> pumpProgram;
    float programShift = 0;
    bool programRuns = false;
};

/// There is no major pump to ask: it is demo mode, or its interface is not enabled.
bool IsMajorPumpSimulated(const Configuration& config, const Settings& settings);

/// "SOLV=12.3,50.0,0.0"
QString CompositionCommand(const Composition& solvents);
/// The composition that lies `part` (0 to 1) of the way from one to the other.
Composition Blend(const Composition& from, const Composition& to, float part);

} // namespace dv::devices
