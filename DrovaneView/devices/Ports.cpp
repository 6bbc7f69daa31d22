#include "devices/Ports.h"

#include "common/Text.h"
#include "devices/ValveDrives.h"

namespace dv::devices {
namespace {

/// Every number from 25 on means the board's line.
PortNumber Normalised(PortNumber port)
{
    return std::clamp(port, 0, BoardSerialLine);
}

} // namespace

Ports::Ports(Hardware& hardware, BoardLibrary& board, const Configuration& config, const Settings& settings,
             Operator& user, ErrorLog& errors)
    : hardware(hardware), board(board), config(config), settings(settings), user(user), errors(errors)
{}

bool Ports::OpenSerialPorts(PortChoice choice)
{
    bool allOpen = true;
    for (PortNumber port = 1; port <= LastSerialPort; ++port) {
        const std::optional<int> stopBits = StopBitsOn(port);
        if (!stopBits && choice == PortChoice::Configured) {
            ports[port] = {};
        } else if (!OpenSerialPort(port, stopBits.value_or(1))) {
            allOpen = false;
            if (choice == PortChoice::Configured)
                user.Notify(ErrorMessage("Serial Port " + QString::number(port) + " is not Available."));
        }
    }
    return allOpen;
}

std::optional<int> Ports::StopBitsOn(PortNumber port) const
{
    for (int number = 1; number <= InterfaceCount; ++number) {
        if (const SerialDeviceConfig& device = config.SerialDevices[number]; device.Enabled && device.Port == port)
            return device.StopBits;
    }
    for (int number = 1; number <= MaxDispensers; ++number) {
        if (const DispenserConfig& device = config.DispenserTable[number]; device.Enabled && device.Port == port)
            return device.StopBits;
    }
    for (int number = 1; number <= config.ValveCount; ++number) {
        const ValveConfig& valve = config.ValveTable[number];
        if (valve.Configured && IsSerialDrive(valve.Type) && valve.Port == port)
            return 1;
    }
    return std::nullopt;
}

bool Ports::OpenSerialPort(PortNumber number, int stopBits)
{
    Port& port = ports[number];
    if (port.Open && port.StopBits == stopBits)
        return true;
    port = {};
    if (!settings.DemoMode) {
        auto line = hardware.OpenSerialPort(settings.SerialPorts[number], stopBits);
        if (!line)
            return false;
        port.Open = *std::move(line);
    }
    port.Wanted = true;
    port.StopBits = stopBits;
    return true;
}

bool Ports::SerialPortOpen(PortNumber port) const
{
    return InRange(port, 1, LastSerialPort) && ports[port].Wanted;
}

void Ports::ConnectLinks()
{
    for (int link = 1; link <= SocketLinkCount; ++link) {
        const SocketAddress& address = settings.SocketLinks[link];
        const quint16 remotePort = address.Port.toUShort();
        Port& port = ports[LinkPort(link)];
        port.Wanted = address.Enabled() && remotePort != 0;
        if (port.Wanted && !port.Open && !settings.DemoMode)
            port.Open = hardware.Connect(address.Host, remotePort);
    }
}

bool Ports::LinkEnabled(int link) const
{
    return InRange(link, 1, SocketLinkCount) && ports[LinkPort(link)].Wanted;
}

void Ports::DisableLink(int link)
{
    ports.at(LinkPort(link)) = {};
}

void Ports::CloseAll()
{
    ports = {};
}

bool Ports::IsOpen(PortNumber port) const
{
    if (port >= BoardSerialLine)
        return !settings.DemoMode;
    const auto& line = ports[Normalised(port)].Open;
    return line && line->IsOpen();
}

bool Ports::Send(PortNumber port, const QByteArray& bytes)
{
    if (!IsOpen(port))
        return false;
    if (port >= BoardSerialLine)
        board.SendRS(bytes);
    else
        ports[port].Open->Write(bytes);
    return true;
}

QByteArray Ports::Take(PortNumber port)
{
    Receive(Normalised(port));
    return std::exchange(ports[Normalised(port)].Received, {});
}

void Ports::Poll()
{
    for (PortNumber port = 1; port <= BoardSerialLine; ++port) {
        Receive(port);
        if (!ports[port].Open)
            continue;
        if (const Status health = ports[port].Open->Health(); !health)
            CloseBroken(port, health.Error());
    }
}

void Ports::Receive(PortNumber number)
{
    Port& port = ports[number];
    if (port.Open)
        port.Received += port.Open->Read();
    else if (number == BoardSerialLine && BoardLineReadable && !settings.DemoMode)
        port.Received += board.GetRS();
    if (port.Received.size() > Line::BufferLimit)
        port.Received = port.Received.last(Line::BufferLimit);
}

void Ports::CloseBroken(PortNumber port, const Failure& failure)
{
    ports[port].Open.reset();
    const QString description = ToQString(failure.Description);
    if (port > LastSerialPort) {
        const QString& host = settings.SocketLinks[port - LastSerialPort].Host;
        errors.LogError("Winsock_Error", "IP: " + host + " , " + description);
    } else {
        ports[port].Wanted = false;
        errors.LogError("Serial Port " + QString::number(port), description);
    }
}

void Ports::WriteDebugTerminal(const QByteArray& bytes, const QColor& colour)
{
    emit Traced(FromBytes(bytes), colour);
}

void Ports::TraceReceived(const QByteArray& bytes)
{
    if (bytes.contains("<ERROR>"))
        WriteDebugTerminal(bytes, TraceColour::Error);
    else if (!bytes.isEmpty() && !bytes.contains("<E"))
        WriteDebugTerminal(bytes.startsWith('\n') ? bytes.mid(1) : bytes, TraceColour::Received);
}

} // namespace dv::devices
