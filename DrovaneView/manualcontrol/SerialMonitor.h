#pragma once

#include "devices/Ports.h"

namespace dv::manualcontrol {

/// Takes the lines away from the command ring and makes a terminal of one of them. What is sent and received is told
/// through Ports::Traced, like the program's own traffic.
class SerialMonitor {
public:
    static constexpr PortNumber LastPort = devices::BoardSerialLine - 1;

    SerialMonitor(devices::Ports& ports, const Configuration& config) : ports(ports), config(config) {}

    /// Opens every serial port that there is, and chooses the major pump's.
    void StopTraffic();
    /// Gives the lines back, and closes the ports that no device uses.
    void ContinueTraffic();
    /// Gives the lines back as they are.
    void Release() { ports.SerialTrafficStopped = false; }
    bool IsStopped() const { return ports.SerialTrafficStopped; }

    bool IsAvailable(PortNumber port) const;
    /// Every 100 ms.
    void Tick();
    /// As it is, without a frame; only while the traffic is stopped.
    void Send(const QString& text);

    /// The board's serial line cannot be monitored.
    PortNumber MonitorPort = 0;

private:
    bool HasLine() const { return IsStopped() && InRange(MonitorPort, 1, LastPort); }

    devices::Ports& ports;
    const Configuration& config;
};

} // namespace dv::manualcontrol
