#include "manualcontrol/DispenserWorker.h"

#include "common/Text.h"

namespace dv::manualcontrol {
namespace {

using Kind = PipelineCommand::Kind;

constexpr int IdleTicksPerQuery = 8;
constexpr int MaxTerminates = 5;
/// A plunger can stand this far beyond its full stroke.
constexpr double Overtravel = 25.0 / 24;

} // namespace

DispenserWorker::DispenserWorker(Dispenser& dispenser, const Ground& ground)
    : dispenser(dispenser), state(dispenser.State), ground(ground)
{}

bool DispenserWorker::WaitOutDelay(int now)
{
    if (state.DelayRunning && delayEnd >= now) {
        state.RemainingTime = RoundToWhole(static_cast<double>(delayEnd) - now + dispenser.QueuedTime());
        return true;
    }
    state.DelayRunning = false;
    if (pauseTicks == 0)
        return false;
    state.Ready = --pauseTicks == 0;
    return true;
}

void DispenserWorker::SendNext(int now)
{
    const int address = dispenser.Config().Address;
    if (stopping == Stopping::Terminating)
        SendTerminate();
    else if (!dispenser.Pipeline.empty() && state.Ready && !confirmPending && !state.Blocked)
        SendCommand(now);
    else if (confirmPending)
        Send(StatusQuery(address), Asked::Status);
    else if (state.Ready)
        Idle();
    else if (ground.settings.DemoMode)
        state.Ready = true;
    else
        Send(PositionQuery(address), Asked::Position);
}

bool DispenserWorker::Send(const QByteArray& frame, Asked asked)
{
    const PortNumber port = dispenser.Config().Port;
    const bool sent = ground.lines.Send(port, frame, {dispenser.Number, asked});
    const bool onLink = port > devices::LastSerialPort && port < devices::BoardSerialLine;
    if (sent && onLink)
        ground.ports.WriteDebugTerminal(frame, devices::TraceColour::Dispenser);
    return sent;
}

void DispenserWorker::SendCommand(int now)
{
    const PipelineCommand command = std::move(dispenser.Pipeline.front());
    dispenser.Pipeline.pop_front();
    state.Ready = false;
    state.ErrorText.clear();
    state.LastCommand.clear();
    lastSent.reset();

    if (command.Is == Kind::Delay) {
        state.DelayRunning = true;
        delayEnd = RoundToWhole(static_cast<double>(now) + command.Value);
        // Methods are timed with this pause after every delay, one of 0 seconds included.
        pauseTicks = ground.ports.IsOpen(dispenser.Config().Port) ? DispenserLines::SilentTickLimit + 1 : 0;
        return;
    }
    state.LastCommand = FromBytes(command.Text).trimmed();
    Note(command);
    if (Send(command.Text, Asked::Command))
        lastSent = command;
    else if (!ground.settings.DemoMode)
        LogFailure("port is not open for " + state.LastCommand);
}

void DispenserWorker::Note(const PipelineCommand& command)
{
    switch (command.Is) {
    case Kind::Valve:
        state.ValvePosition = state.SentValvePosition = command.Value;
        dispenser.ShowValve(command.Value);
        break;
    case Kind::Speed: strokeTime = StrokeSecondsAtUnitSpeed / command.Value; break;
    case Kind::Plunger:
        dispensing = command.DispensedVolume > 0;
        moveTarget = command.Value;
        break;
    case Kind::Init:
        state.ValvePosition = 1;
        state.SentValvePosition = command.Value;
        dispensing = false;
        moveTarget = 0;
        break;
    case Kind::Delay: break;
    }
}

void DispenserWorker::Idle()
{
    state.RemainingTime = state.RemainingVolume = 0;
    idleTicks = (idleTicks + 1) % IdleTicksPerQuery;
    if (idleTicks != 0)
        return;
    const QByteArray query = PositionQuery(dispenser.Config().Address);
    ground.lines.Send(dispenser.Config().Port, query, {dispenser.Number, Asked::Position});
    ground.ports.WriteDebugTerminal(query, devices::TraceColour::Dispenser);
}

void DispenserWorker::StopDispenser()
{
    if (IsIdle())
        return;
    dispenser.Pipeline.clear();
    dispenser.CommandedValvePosition = state.SentValvePosition;
    dispenser.PositionUnknown = true;
    state.Ready = state.DelayRunning = confirmPending = false;
    lastSent.reset();
    pauseTicks = terminatesSent = 0;
    stopping = Stopping::Terminating;
    ground.lines.Outdate(dispenser.Number);
    SendTerminate();
}

void DispenserWorker::SendTerminate()
{
    ++terminatesSent;
    if (!Send(TerminateFrame(dispenser.Config().Address), Asked::Terminate)) {
        state.Ready = true;
        EndStop(ground.settings.DemoMode ? moveTarget : state.ReportedPosition);
    }
}

void DispenserWorker::EndStop(int position)
{
    stopping = Stopping::No;
    moveTarget = position;
    if (std::exchange(dispenser.PositionUnknown, false))
        dispenser.CommandedSteps = position;
}

void DispenserWorker::Take(const DispenserLines::Reply& reply)
{
    const Asked asked = reply.To.For;
    if (asked == Asked::Outdated)
        return;
    if (reply.Answer)
        state.LastAnswer = FromBytes(reply.Answer->Text);
    if (asked == Asked::Terminate)
        return TakeTerminateAnswer(reply.Answer);
    if (!reply.Answer)
        return TakeSilence(asked);

    if (reply.Answer->Position)
        TakePosition(*reply.Answer->Position);
    if (stopping == Stopping::Locating && reply.Answer->Ready)
        EndStop(state.ReportedPosition);
    if (asked != Asked::Command || dispenser.Model().AcknowledgesWithStatus)
        TakeStatus(*reply.Answer);
}

void DispenserWorker::TakeSilence(Asked asked)
{
    state.Ready = true;
    if (asked == Asked::Command)
        LogFailure("no answer to " + state.LastCommand);
    if (stopping == Stopping::Locating)
        EndStop(state.ReportedPosition);
}

void DispenserWorker::TakeTerminateAnswer(const std::optional<PumpAnswer>& answer)
{
    const bool taken = answer && answer->Error != PumpError::CommandOverflow;
    if (!taken && terminatesSent < MaxTerminates)
        return;
    if (!taken)
        LogFailure("stop not confirmed");
    stopping = Stopping::Locating;
}

void DispenserWorker::TakeStatus(const PumpAnswer& answer)
{
    confirmPending = answer.Ready ? !state.Ready : confirmPending;
    state.Ready = answer.Ready;
    if (answer.Error != PumpError::None)
        ReactTo(answer.Error);
    if (state.Ready && !confirmPending)
        lastSent.reset();
}

void DispenserWorker::TakePosition(int steps)
{
    const Status syringe = dispenser.CheckSyringe();
    if (!syringe && !errorShown)
        ground.user.Notify({ToQString(syringe.Error().Description), Severity::Critical, "Dispenser Control Error"});
    errorShown = !syringe;
    if (!syringe)
        return;

    state.ReportedPosition = std::clamp(steps, 0, RoundToWhole(dispenser.Model().FullStroke * Overtravel));
    state.ContentVolume = RoundToWhole(dispenser.VolumeOf(state.ReportedPosition));
    const int toMove = RoundToWhole(std::abs(dispenser.VolumeOf(moveTarget) - state.ContentVolume));
    state.RemainingVolume = dispensing ? dispenser.QueuedDispenseVolume() + toMove : -toMove;
    state.RemainingTime = RoundToWhole(dispenser.QueuedTime() + toMove * strokeTime / dispenser.Config().SyringeVolume);
}

void DispenserWorker::ReactTo(PumpError error)
{
    // A pump repeats its error until it is initialised, and that must not keep the initialisation from going out.
    if (!dispenser.Pipeline.empty() && dispenser.Pipeline.front().Is == Kind::Init &&
        error != PumpError::CommandOverflow)
        return;
    if (const QString text = ErrorTextOf(error); !text.isEmpty())
        state.ErrorText = text;

    switch (error) {
    case PumpError::NotInitialised:
        if (!dispenser.IsInitQueued() && !(lastSent && lastSent->Is == Kind::Init))
            dispenser.InitDispenser();
        break;
    case PumpError::PistonBlocked:
    case PumpError::ValveBlocked: Block(error); break;
    case PumpError::CommandOverflow:
        if (lastSent) {
            dispenser.Pipeline.push_front(*lastSent);
            lastSent.reset();
        }
        break;
    default: break;
    }
}

void DispenserWorker::Block(PumpError error)
{
    confirmPending = true;
    // Said once, and again only to a run that is made to go on regardless.
    if (std::exchange(state.Blocked, true) && !ground.run.RunGoesOn())
        return;
    QString text = "Dispenser " + ErrorTextOf(error);
    if (ground.run.RunActive()) {
        ground.run.HoldWithPumpStop();
        text += '\r' + HoldNotice;
    }
    ground.user.ShowMessageBox({.Text = text});
}

void DispenserWorker::LogFailure(const QString& text)
{
    ground.errors.LogError("ModCavro - PollDispensers ", QString("Dispenser %1: %2").arg(dispenser.Number).arg(text));
}

} // namespace dv::manualcontrol
