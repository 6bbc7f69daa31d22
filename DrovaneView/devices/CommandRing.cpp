#include "devices/CommandRing.h"

#include "common/Text.h"

namespace dv::devices {

void CommandRing::QueueCommand(BraxtelDeviceNo device, const QString& text, MessageType type, int addressOffset)
{
    QueueForInterface(
        {.Device = NumberOf(device), .AddressOffset = addressOffset, .Type = type, .Text = ToBytes(Trim(text))});
}

void CommandRing::QueueValveCommand(int valve, const QByteArray& bytes)
{
    if (InRange(valve, 1, MaxValves) && config.ValveTable[valve].Configured)
        Append({.Kind = DeviceKind::ValveDrive, .Device = valve, .Port = config.ValveTable[valve].Port, .Text = bytes});
}

void CommandRing::QueueStop(const std::vector<BraxtelDeviceNo>& devices, bool clearFirst)
{
    // A held command that the stop overtakes must not follow it and start the device again.
    const auto isDropped = [&](const DeviceCommand& command) {
        const auto isTarget = [&](BraxtelDeviceNo device) { return command.IsFor(device); };
        return clearFirst || (IsHeld(command) && std::ranges::any_of(devices, isTarget));
    };
    for (const DeviceCommand& command : waiting)
        batchLeft -= command.InBatch && isDropped(command) ? 1 : 0;
    std::erase_if(waiting, isDropped);
    channelIdle = channelIdle || IsEmpty();

    for (const BraxtelDeviceNo device : devices)
        QueueForInterface({.Device = NumberOf(device), .Text = "STOP", .Urgent = true});
    ShowProgress();
}

void CommandRing::QueueForInterface(DeviceCommand command)
{
    const SerialDeviceConfig& device = config.SerialDevices.at(command.Device);
    command.Port = device.Port;
    if (device.Enabled || command.IsFor(BraxtelDeviceNo::MajorPump))
        Append(std::move(command));
}

void CommandRing::Append(DeviceCommand command)
{
    if (command.Port <= 0)
        return;
    command.InBatch = countQueuedCommands;
    if (command.InBatch) {
        ++batchSize;
        ++batchLeft;
    }
    waiting.push_back(std::move(command));
    channelIdle = false;
}

void CommandRing::SendBatch(const QString& title, std::function<void()> queue, std::function<void()> queued)
{
    progress.WhenIdle([this, title, queue = std::move(queue), queued = std::move(queued)] {
        SendBatchNow(title, queue);
        if (queued)
            queued();
    });
}

void CommandRing::SendBatchNow(const QString& title, const std::function<void()>& queue)
{
    progress.StartOperationProgress(title);
    countQueuedCommands = true;
    queue();
    countQueuedCommands = false;
    if (batchSize == 0)
        progress.End();
    else
        ShowProgress();
}

void CommandRing::ShowProgress()
{
    if (batchSize == 0 || countQueuedCommands)
        return;
    if (batchLeft > 0)
        return progress.SetCounts(batchSize - batchLeft, batchSize);
    batchSize = 0;
    progress.End();
}

void CommandRing::DropCommand()
{
    if (IsEmpty())
        return;
    batchLeft -= (sent ? *sent : waiting.front()).InBatch ? 1 : 0;
    if (sent)
        sent.reset();
    else
        waiting.pop_front();
    channelIdle = true;
    ShowProgress();
}

bool CommandRing::IsWaiting(BraxtelDeviceNo device, MessageType type) const
{
    return std::ranges::any_of(
        waiting, [&](const DeviceCommand& command) { return command.IsFor(device) && command.Type == type; });
}

DeviceCommand* CommandRing::BeginNext()
{
    const auto next = std::ranges::find_if(waiting, [this](const DeviceCommand& command) { return !IsHeld(command); });
    if (sent || next == waiting.end())
        return nullptr;
    sent = std::move(*next);
    waiting.erase(next);
    return OnLine();
}

int CommandRing::HoldKey(const DeviceCommand& command)
{
    return command.Kind == DeviceKind::ValveDrive ? command.Device : 0;
}

bool CommandRing::IsHeld(const DeviceCommand& command) const
{
    return !command.Urgent && holds.contains(HoldKey(command));
}

} // namespace dv::devices
