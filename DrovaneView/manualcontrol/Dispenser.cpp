#include "manualcontrol/Dispenser.h"

#include "common/Text.h"

namespace dv::manualcontrol {

using enum PipelineCommand::Kind;

Dispenser::Dispenser(int number, const Configuration& config, devices::Ports& ports, DeviceStates& deviceStates)
    : Number(number), config(config), ports(ports), deviceStates(deviceStates)
{}

Status Dispenser::CheckSyringe() const
{
    if (!SyringeModelOf(Config().SyringeType))
        return FailureOf(QString("Dispenser %1 has no valid syringe type").arg(Number));
    if (!(Config().SyringeVolume > 0))
        return FailureOf(QString("Dispenser %1 has no syringe volume").arg(Number));
    return {};
}

void Dispenser::QueueDispenserValve(int position)
{
    const SyringeModel model = Model();
    const int reached = model.ValveKind == 2 && position != 1 ? 2 : position;
    QueueDispenserCommand({Valve, reached, ValveFrame(Config().Address, model, CommandedValvePosition, position)});
    CommandedValvePosition = reached;
}

void Dispenser::QueueDispenserSpeed(int strokeTime)
{
    const int speed = std::clamp(RoundToWhole(StrokeSecondsAtUnitSpeed / strokeTime), MinSpeed, MaxSpeed);
    QueueDispenserCommand({Speed, speed, SpeedFrame(Config().Address, Model(), speed)});
}

void Dispenser::QueuePlungerMove(int steps, int strokeTime)
{
    const double down = CommandedSteps - steps;
    QueueDispenserCommand({.Is = Plunger,
                           .Value = steps,
                           .Text = PlungerFrame(Config().Address, steps),
                           .Duration = std::abs(down) / Model().FullStroke * strokeTime,
                           .DispensedVolume = VolumeOf(std::max(down, 0.0))});
    CommandedSteps = steps;
}

void Dispenser::QueueDelay(int seconds)
{
    QueueDispenserCommand({Delay, seconds, "DELAY" + QByteArray::number(seconds), static_cast<double>(seconds)});
}

void Dispenser::InitDispenser()
{
    CommandedValvePosition = ValvePositionAfterInit(Model(), Start);
    State.SentValvePosition = CommandedValvePosition;
    QueueDispenserCommand({Init, CommandedValvePosition, InitFrame(Config().Address, Model(), Start)});
    CommandedSteps = 0;
    PositionUnknown = false;
    ShowValve(Start.OutputPort);
}

void Dispenser::QueueDispenserCommand(PipelineCommand command)
{
    ports.WriteDebugTerminal(command.Text + '\r', devices::TraceColour::Dispenser);
    Pipeline.push_back(std::move(command));
    ++QueuedCount;
}

int Dispenser::QueuedSum(double PipelineCommand::*share) const
{
    double sum = 0;
    for (const PipelineCommand& command : Pipeline)
        sum += command.*share;
    return RoundToWhole(sum);
}

int Dispenser::QueuedTime() const
{
    return QueuedSum(&PipelineCommand::Duration);
}

int Dispenser::QueuedDispenseVolume() const
{
    return QueuedSum(&PipelineCommand::DispensedVolume);
}

bool Dispenser::IsInitQueued() const
{
    return std::ranges::find(Pipeline, Init, &PipelineCommand::Is) != Pipeline.end();
}

void Dispenser::ShowValve(int position)
{
    deviceStates.ShowDevice(DeviceKey::DispenserValve(Number, Model().ValveKind), position);
}

} // namespace dv::manualcontrol
