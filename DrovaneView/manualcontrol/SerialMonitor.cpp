#include "manualcontrol/SerialMonitor.h"

#include "common/Text.h"

namespace dv::manualcontrol {

void SerialMonitor::StopTraffic()
{
    ports.SerialTrafficStopped = true;
    ports.OpenSerialPorts(devices::PortChoice::All);
    MonitorPort = config.SerialDevices[NumberOf(devices::BraxtelDeviceNo::MajorPump)].Port;
}

void SerialMonitor::ContinueTraffic()
{
    Release();
    ports.OpenSerialPorts();
}

bool SerialMonitor::IsAvailable(PortNumber port) const
{
    return port <= devices::LastSerialPort ? ports.SerialPortOpen(port) : ports.IsOpen(port);
}

void SerialMonitor::Tick()
{
    if (HasLine())
        ports.TraceReceived(ports.Take(MonitorPort));
}

void SerialMonitor::Send(const QString& text)
{
    const QByteArray bytes = ToBytes(text);
    if (HasLine() && ports.Send(MonitorPort, bytes))
        ports.WriteDebugTerminal(bytes, devices::TraceColour::Frame);
}

} // namespace dv::manualcontrol
