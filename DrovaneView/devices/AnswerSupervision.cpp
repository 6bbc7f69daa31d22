#include "devices/AnswerSupervision.h"

#include "common/DeviceNames.h"
#include "common/Text.h"
#include "devices/ValveDrives.h"

namespace dv::devices {
namespace {

constexpr int TickMs = TickInterval.count();
constexpr int InterfaceTimeoutMs = 5000;
constexpr int ValveTimeoutMs = 1000;

Message CommunicationError(const QString& text)
{
    return {text, Severity::Warning, " Communication Error"};
}

} // namespace

AnswerSupervision::AnswerSupervision(CommandRing& ring, SendScheduler& scheduler, Ports& ports, InterfaceStatus& status,
                                     RunLink& run, const Configuration& config, Operator& user, ErrorLog& errors)
    : ring(ring), scheduler(scheduler), ports(ports), status(status), run(run), config(config), user(user),
      errors(errors)
{}

void AnswerSupervision::WaitForAnswer()
{
    DeviceCommand* command = ring.OnLine();
    if (!command || ports.SerialTrafficStopped)
        return;
    if (command->PauseMs > 0) {
        command->PauseMs -= TickMs;
        return;
    }
    Collect(*command);
    if (command->Kind == DeviceKind::BraxtelDevice)
        SuperviseInterface(*command);
    else
        SuperviseValve(*command);
}

void AnswerSupervision::AskStatus()
{
    if (ports.SerialTrafficStopped || !ring.ChannelIdle())
        return;
    for (const BraxtelDeviceNo device : {BraxtelDeviceNo::MajorPump, BraxtelDeviceNo::EventBox}) {
        if (!ring.IsWaiting(device, MessageType::Status))
            ring.QueueCommand(device, "ASK", MessageType::Status);
    }
}

void AnswerSupervision::Collect(DeviceCommand& command)
{
    const QByteArray chunk = scheduler.TakeAnswer(command);
    ports.TraceReceived(chunk);
    command.ReceivedAnswer = command.ReceivedAnswer.right(Line::BufferLimit) + chunk;
}

void AnswerSupervision::SuperviseInterface(DeviceCommand& command)
{
    QByteArray& answer = command.ReceivedAnswer;
    if (const qsizetype echo = answer.indexOf(command.Text); echo >= 0)
        answer.remove(0, echo + command.Text.size());

    const bool accepted = answer.contains("<OK>") || scheduler.GoesNowhere(command);
    const bool refused = !accepted && answer.contains("<ERROR>");
    if (!accepted && !refused && !WaitedInVain(command, InterfaceTimeoutMs))
        return;

    // The command leaves the ring first: what follows may stop everything and queue commands of its own.
    const DeviceCommand ended = command;
    ring.DropCommand();
    if (accepted)
        status.ParsePumpStatus(static_cast<BraxtelDeviceNo>(ended.Device), ended.Type, FromBytes(ended.ReceivedAnswer));
    else if (refused)
        ReportRefusal(ended);
    else
        ReportSilentInterface(ended);
}

void AnswerSupervision::SuperviseValve(DeviceCommand& command)
{
    const ValveDriveType type = config.ValveTable[command.Device].Type;
    if (scheduler.GoesNowhere(command) || IsValveAnswerComplete(type, command.ReceivedAnswer))
        return ring.DropCommand();
    if (!WaitedInVain(command, ValveTimeoutMs))
        return;
    if (command.ReceivedAnswer.isEmpty() || command.ReceivedAnswer == "?\r")
        ReportSilentValve(command);
    ring.DropCommand();
}

bool AnswerSupervision::WaitedInVain(DeviceCommand& command, int timeoutMs)
{
    command.AnswerWaitMs += TickMs;
    if (command.AnswerWaitMs <= timeoutMs)
        return false;
    if (command.AnswerRetried)
        return true;
    command.ReceivedAnswer.clear();
    command.AnswerWaitMs = 0;
    command.AnswerRetried = true;
    scheduler.Resend(command);
    return false;
}

void AnswerSupervision::ReportRefusal(const DeviceCommand& command)
{
    const QString frame = FromBytes(command.Text);
    errors.LogError("Braxtel Error", frame);
    const Message details{ExeName() + " :\n" + frame + "\n\n" + IdOf(command) + " :\n<ERROR>", Severity::Information,
                          " Last Error from Interface"};
    user.ShowMessageBox({.Text = IdOf(command) + " sends an Error !", .SecondButton = "Show Error"}, nullptr,
                        [this, details](BoxReply reply) {
                            if (reply.Result == MessageBoxResult::SecondButton)
                                user.Notify(details);
                        });
}

void AnswerSupervision::ReportSilentInterface(const DeviceCommand& command)
{
    ring.Hold(command);
    if (++openNoAnswerBoxes == 1)
        emit run.RunLoopPaused(true);
    const QString text =
        ExeName().toUpper() + " :\n" + FromBytes(command.Text) + "\n\n" + IdOf(command) + " :\nNo Answer !";
    user.Notify(CommunicationError(text), nullptr, [this, command] {
        ring.Release(command);
        if (--openNoAnswerBoxes == 0)
            emit run.RunLoopPaused(false);
    });
}

void AnswerSupervision::ReportSilentValve(const DeviceCommand& command)
{
    ring.Hold(command);
    user.Notify(CommunicationError(ValveName(config, command.Device) + " not responding !"), nullptr,
                [this, command] { ring.Release(command); });
}

QString AnswerSupervision::IdOf(const DeviceCommand& command) const
{
    return status.BraxtelDeviceId(static_cast<BraxtelDeviceNo>(command.Device));
}

} // namespace dv::devices
