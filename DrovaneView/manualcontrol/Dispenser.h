#pragma once

#include "common/DeviceStates.h"
#include "devices/Ports.h"
#include "manualcontrol/SyringePump.h"

#include <deque>

namespace dv::manualcontrol {

/// What a dispenser is doing.
struct DispenserState {
    /// µl in the syringe, by the plunger position last reported.
    int ContentVolume = 0;
    /// Of the valve command last sent; 1 after an initialisation.
    int ValvePosition = 0;
    /// µl that the queued actions still have to dispense; while it aspirates, minus what that move still takes.
    int RemainingVolume = 0;
    /// Seconds, estimated.
    int RemainingTime = 0;
    /// The pump may take its next command.
    bool Ready = true;
    bool DelayRunning = false;
    /// The plunger or the valve is stuck. No command goes out until the action Initialize.
    bool Blocked = false;

    /// Steps.
    int ReportedPosition = 0;
    /// Where the valve stands by the commands sent, an initialisation included.
    int SentValvePosition = 1;
    QString LastCommand, LastAnswer, ErrorText;
};

struct PipelineCommand {
    enum class Kind { Valve, Speed, Plunger, Delay, Init };

    Kind Is = Kind::Valve;
    /// The port, the speed, the target in steps or the seconds.
    int Value = 0;
    /// The frame. A delay's text is only shown.
    QByteArray Text;
    /// What it adds to the estimates: seconds and µl.
    double Duration = 0, DispensedVolume = 0;
};

/// One syringe pump's state and its pipeline: the commands that wait for the worker, as many as there may be.
class Dispenser {
public:
    Dispenser(int number, const Configuration& config, devices::Ports& ports, DeviceStates& deviceStates);

    const DispenserConfig& Config() const { return config.DispenserTable[Number]; }
    /// All zero for a syringe type that does not exist.
    SyringeModel Model() const { return SyringeModelOf(Config().SyringeType).value_or(SyringeModel{}); }
    /// Fails when steps and µl cannot be converted into each other.
    Status CheckSyringe() const;
    double VolumeOf(double steps) const { return steps / Model().FullStroke * Config().SyringeVolume; }
    double StepsOf(double volume) const { return volume / Config().SyringeVolume * Model().FullStroke; }

    void QueueDispenserValve(int position);
    /// For a stroke time of whole seconds, at least 1.
    void QueueDispenserSpeed(int strokeTime);
    void QueuePlungerMove(int steps, int strokeTime);
    void QueueDelay(int seconds);
    void InitDispenser();

    int QueuedTime() const;
    int QueuedDispenseVolume() const;
    bool IsInitQueued() const;
    void ShowValve(int position);

    const int Number;
    StartPositions Start;
    DispenserState State;
    std::deque<PipelineCommand> Pipeline;
    /// How many commands were ever queued.
    int QueuedCount = 0;
    /// Where plunger and valve will stand when the pipeline is through.
    int CommandedSteps = 0;
    int CommandedValvePosition = 1;
    /// A move was cut short, and the pump has not yet said where: `CommandedSteps` means nothing.
    bool PositionUnknown = false;

private:
    void QueueDispenserCommand(PipelineCommand command);
    int QueuedSum(double PipelineCommand::*share) const;

    const Configuration& config;
    devices::Ports& ports;
    DeviceStates& deviceStates;
};

} // namespace dv::manualcontrol
