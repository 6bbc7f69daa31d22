#pragma once

#include "devices/CommandRing.h"
#include "devices/Ports.h"

namespace dv::devices {

/// Knows each command's route, a line or a pump adapter, and carries the bytes between the adapters and their pumps.
class SendScheduler {
public:
    SendScheduler(CommandRing& ring, Ports& ports, Hardware& hardware, const Configuration& config,
                  const Settings& settings);

    /// One pass: relays, and sends at most one command.
    void SendNextCommand();

    /// After the first time-out.
    void Resend(const DeviceCommand& command);
    /// What has arrived on the command's route since the last call.
    QByteArray TakeAnswer(const DeviceCommand& command);
    /// In demo mode, and for a major pump that is not enabled, a command goes nowhere and needs no answer.
    bool GoesNowhere(const DeviceCommand& command) const;

private:
    bool IsRelayed(Pump pump) const;
    bool IsRelayPort(PortNumber port) const;
    /// Null for a command that goes straight to its line.
    PumpAdapter* AdapterFor(const DeviceCommand& command);
    void Relay(Pump pump);
    QByteArray FrameOf(const DeviceCommand& command) const;
    void Transmit(const DeviceCommand& command);
    void Trace(const DeviceCommand& command);

    CommandRing& ring;
    Ports& ports;
    Hardware& hardware;
    const Configuration& config;
    const Settings& settings;
};

} // namespace dv::devices
