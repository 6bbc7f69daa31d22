#pragma once

#include "devices/InterfaceStatus.h"
#include "devices/SendScheduler.h"

namespace dv::devices {

/// Time-outs are counted in ticks of this length, not measured.
inline constexpr Milliseconds TickInterval{50};

/// Collects the answer to the command on the line, and ends the command: answered, refused, or given up after a
/// second wait.
class AnswerSupervision {
public:
    AnswerSupervision(CommandRing& ring, SendScheduler& scheduler, Ports& ports, InterfaceStatus& status, RunLink& run,
                      const Configuration& config, Operator& user, ErrorLog& errors);

    /// Every TickInterval.
    void WaitForAnswer();
    /// Every second: asks the major pump and the event box for their status, if a command has ended meanwhile.
    void AskStatus();

private:
    void Collect(DeviceCommand& command);
    void SuperviseInterface(DeviceCommand& command);
    void SuperviseValve(DeviceCommand& command);
    /// True when the second wait is over too.
    bool WaitedInVain(DeviceCommand& command, int timeoutMs);
    void ReportRefusal(const DeviceCommand& command);
    void ReportSilentInterface(const DeviceCommand& command);
    void ReportSilentValve(const DeviceCommand& command);
    QString IdOf(const DeviceCommand& command) const;

    CommandRing& ring;
    SendScheduler& scheduler;
    Ports& ports;
    InterfaceStatus& status;
    RunLink& run;
    const Configuration& config;
    Operator& user;
    ErrorLog& errors;
    int openNoAnswerBoxes = 0;
};

} // namespace dv::devices
