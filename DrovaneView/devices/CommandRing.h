#pragma once

#include "common/Configuration.h"
#include "devices/Hardware.h"
#include "devices/OperationProgress.h"

#include <set>

namespace dv::devices {

enum class DeviceKind { BraxtelDevice, ValveDrive };
enum class MessageType { Plain, Identity, Status };

struct DeviceCommand {
    DeviceKind Kind = DeviceKind::BraxtelDevice;
    /// The interface or the valve.
    int Device = 0;
    /// Added to the interface's bus address, to reach a sub-device.
    int AddressOffset = 0;
    PortNumber Port = 0;
    MessageType Type = MessageType::Plain;
    /// Once it is sent, the very bytes that went out.
    QByteArray Text;
    /// One of Stop all's commands, which no open message holds back.
    bool Urgent = false;
    bool InBatch = false;

    // Kept while it is on the line
    /// Has to pass before the answer is looked at.
    int PauseMs = 0;
    QByteArray ReceivedAnswer;
    int AnswerWaitMs = 0;
    bool AnswerRetried = false;

    bool IsFor(BraxtelDeviceNo device) const { return Kind == DeviceKind::BraxtelDevice && Device == NumberOf(device); }
};

/// The queue of all commands to interfaces and serial valve drives. One is on the line at a time, whatever its port.
/// Queuing never waits and never overflows; a refusal or silence is reported by the answer supervision.
class CommandRing {
public:
    CommandRing(const Configuration& config, OperationProgress& progress) : config(config), progress(progress) {}

    /// Does nothing for an interface that has no port or is not enabled; the major pump's is always accepted.
    void QueueCommand(BraxtelDeviceNo device, const QString& text, MessageType type = MessageType::Plain,
                      int addressOffset = 0);
    /// Does nothing for a valve that is not configured or has no port.
    void QueueValveCommand(int valve, const QByteArray& bytes);
    /// "STOP" for each device. `clearFirst` drops all that is not sent yet; the command on the line is left to end.
    void QueueStop(const std::vector<BraxtelDeviceNo>& devices, bool clearFirst);

    /// As soon as no other operation is in progress: shows what `queue` queues as one operation, which ends with the
    /// last of these commands. `queued` follows right after, so that what it queues goes out behind the batch.
    void SendBatch(const QString& title, std::function<void()> queue, std::function<void()> queued = {});
    /// For whoever has had their turn from OperationProgress::WhenIdle.
    void SendBatchNow(const QString& title, const std::function<void()>& queue);

    /// Skips the command on the line, or else the next one. Does nothing when there is none.
    void DropCommand();

    bool IsEmpty() const { return !sent && waiting.empty(); }
    bool AnswerPending() const { return sent.has_value(); }
    /// A command has ended since the last one was queued.
    bool ChannelIdle() const { return channelIdle; }
    bool IsWaiting(BraxtelDeviceNo device, MessageType type) const;

    // For the send scheduler and the answer supervision

    /// Puts the next command on the line; null when one is there already or none may go.
    DeviceCommand* BeginNext();
    DeviceCommand* OnLine() { return sent ? &*sent : nullptr; }
    /// While the operator is told that a device is silent, its commands wait, so that they are not lost as well. A
    /// silent interface holds up all interfaces, since the pump systems must keep in step.
    void Hold(const DeviceCommand& unanswered) { holds.insert(HoldKey(unanswered)); }
    void Release(const DeviceCommand& unanswered) { holds.erase(holds.find(HoldKey(unanswered))); }

private:
    static int HoldKey(const DeviceCommand& command);
    bool IsHeld(const DeviceCommand& command) const;
    void QueueForInterface(DeviceCommand command);
    void Append(DeviceCommand command);
    void ShowProgress();

    const Configuration& config;
    OperationProgress& progress;
    std::optional<DeviceCommand> sent;
    std::deque<DeviceCommand> waiting;
    std::multiset<int> holds;
    bool channelIdle = true;
    bool countQueuedCommands = false;
    /// 0 while there is no batch.
    int batchSize = 0;
    int batchLeft = 0;
};

} // namespace dv::devices
