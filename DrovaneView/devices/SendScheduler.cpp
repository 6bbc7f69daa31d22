#include "devices/SendScheduler.h"

namespace dv::devices {
namespace {

/// An interface needs this long to come back from "RESET".
constexpr int ResetPauseMs = 1000;

} // namespace

SendScheduler::SendScheduler(CommandRing& ring, Ports& ports, Hardware& hardware, const Configuration& config,
                             const Settings& settings)
    : ring(ring), ports(ports), hardware(hardware), config(config), settings(settings)
{}

void SendScheduler::SendNextCommand()
{
    for (const Pump pump : BothPumps) {
        if (IsRelayed(pump))
            Relay(pump);
    }
    DeviceCommand* command = ports.SerialTrafficStopped ? nullptr : ring.BeginNext();
    if (!command)
        return;

    if (command->Kind == DeviceKind::BraxtelDevice) {
        command->PauseMs = command->Text == "RESET" ? ResetPauseMs : 0;
        command->Text = FrameOf(*command);
    }
    // A late answer to an earlier command must not complete this one.
    if (AdapterFor(*command) || !IsRelayPort(command->Port))
        TakeAnswer(*command);
    Transmit(*command);
    Trace(*command);
}

void SendScheduler::Resend(const DeviceCommand& command)
{
    // The other interfaces move vials and collectors: a step that was only answered late must not be made twice.
    if (command.Kind == DeviceKind::ValveDrive || command.Device <= NumberOf(BraxtelDeviceNo::MinorPump))
        Transmit(command);
    Trace(command);
}

QByteArray SendScheduler::TakeAnswer(const DeviceCommand& command)
{
    if (GoesNowhere(command))
        return {};
    PumpAdapter* adapter = AdapterFor(command);
    return adapter ? adapter->pc_output() : ports.Take(command.Port);
}

bool SendScheduler::GoesNowhere(const DeviceCommand& command) const
{
    return settings.DemoMode ||
           (command.IsFor(BraxtelDeviceNo::MajorPump) && !config.SerialDevices[command.Device].Enabled);
}

bool SendScheduler::IsRelayed(Pump pump) const
{
    const SerialDeviceConfig& device = config.SerialDevices[NumberOf(InterfaceOf(pump))];
    return device.Enabled && device.Port != 0 &&
           (pump == Pump::Minor || settings.MajorControl == PumpControlMode::Adapter);
}

bool SendScheduler::IsRelayPort(PortNumber port) const
{
    return std::ranges::any_of(BothPumps, [&](Pump pump) {
        return IsRelayed(pump) && config.SerialDevices[NumberOf(InterfaceOf(pump))].Port == port;
    });
}

PumpAdapter* SendScheduler::AdapterFor(const DeviceCommand& command)
{
    for (const Pump pump : BothPumps) {
        if (command.IsFor(InterfaceOf(pump)) && IsRelayed(pump))
            return &hardware.AdapterOf(pump);
    }
    return nullptr;
}

void SendScheduler::Relay(Pump pump)
{
    const PortNumber port = config.SerialDevices[NumberOf(InterfaceOf(pump))].Port;
    PumpAdapter& adapter = hardware.AdapterOf(pump);
    adapter.device_input(ports.Take(port));
    if (const QByteArray pumpCommand = adapter.device_output(); !pumpCommand.isEmpty())
        ports.Send(port, pumpCommand);
}

QByteArray SendScheduler::FrameOf(const DeviceCommand& command) const
{
    const int address = config.SerialDevices[command.Device].Address + command.AddressOffset;
    return '#' + QByteArray::number(address) + command.Text + '!';
}

void SendScheduler::Transmit(const DeviceCommand& command)
{
    if (GoesNowhere(command))
        return;
    if (PumpAdapter* adapter = AdapterFor(command))
        adapter->pc_input(command.Text);
    else
        ports.Send(command.Port, command.Text);
}

void SendScheduler::Trace(const DeviceCommand& command)
{
    if (command.Kind == DeviceKind::ValveDrive)
        ports.WriteDebugTerminal(command.Text, TraceColour::Valve);
    else
        ports.WriteDebugTerminal(settings.DemoMode ? QByteArray(command.Text + '\n') : command.Text,
                                 TraceColour::Frame);
}

} // namespace dv::devices
