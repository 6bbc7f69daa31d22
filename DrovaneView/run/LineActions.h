#pragma once

#include "run/DispenserLink.h"
#include "run/Neighbours.h"
#include "run/RunSignals.h"

namespace dv {
class Clock;
}

namespace dv::run {

/// The lines that act on a device or only leave a record. The pumps run the program that they were sent, so their
/// lines only document it.
class LineActions {
public:
    LineActions(results::RunSnapshot& snapshot, const Configuration& config, const Settings& settings,
                const Clock& clock, devices::Devices& devices, DeviceStates& deviceStates,
                acquisition::Acquisition& recorder, DispenserLink& dispensers, security::Protocol& protocol,
                Operator& user, RunSignals& tell)
        : snapshot(snapshot), config(config), settings(settings), clock(clock), devices(devices),
          deviceStates(deviceStates), recorder(recorder), dispensers(dispensers), protocol(protocol), user(user),
          tell(tell)
    {}

    /// Fails, and does nothing, for a line whose device cannot exist. A function that is not one of these does nothing.
    Status Execute(const method::TimeTableLine& line);

private:
    void LogComposition(const method::TimeTableLine& line);
    void LogFlow(const method::TimeTableLine& line);
    Status StartChannels(const method::StartChromatogramLine& start, float position);
    void StopChannels(const method::StopChromatogramLine& stop);
    Status SetAnalogOutput(const method::AnalogOutputLine& output);
    Status SetDigitalOutput(const method::DigitalOutputLine& output);
    Status Dispense(const method::DispenserLine& dispenser);
    Status SetTemperature(const method::TemperatureLine& temperature);
    Status SetVirtualSwitch(const method::VirtualSwitchLine& virtualSwitch);
    Status SetValve(const method::ValveLine& valve);
    void ShowInformation(const QString& text);
    void SetWavelength(float nanometres);
    void SetRange(float range);
    void LogDataLine(method::Signal item);
    QString NamesOf(formats::ChannelSet channels) const;
    void Log(const QString& text);

    results::RunSnapshot& snapshot;
    const Configuration& config;
    const Settings& settings;
    const Clock& clock;
    devices::Devices& devices;
    DeviceStates& deviceStates;
    acquisition::Acquisition& recorder;
    DispenserLink& dispensers;
    security::Protocol& protocol;
    Operator& user;
    RunSignals& tell;
};

} // namespace dv::run
