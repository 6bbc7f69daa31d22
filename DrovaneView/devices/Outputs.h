#pragma once

#include "common/BoardLibrary.h"
#include "common/DeviceStates.h"
#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "devices/CommandRing.h"
#include "devices/RunLink.h"
#include "devices/SwitchStates.h"

namespace dv::security {
class Protocol;
}

namespace dv::devices {

/// The twelve digital outputs, the auxiliary output and the virtual switches; their states are in SwitchStates.
/// A number outside its range is logged and does nothing. The caller checks the user's right.
class Outputs : public QObject {
    Q_OBJECT
public:
    Outputs(BoardLibrary& board, CommandRing& ring, SwitchStates& switches, RunLink& run, const Configuration& config,
            const Settings& settings, const Clock& clock, DeviceStates& deviceStates, security::Protocol& protocol,
            ErrorLog& errors);

    /// Switches, now or after the dead time, and at once records, shows and reports it and writes the protocol line.
    void SetDigitalOutput(int output, bool on, const Origin& origin);
    /// Switches on, and off again by itself after the settings' `PulseLength`.
    void PulseDigitalOutput(int output, const Origin& origin);
    /// The second half of a pulse, for an output that is on already.
    void SwitchOffAfterPulse(int output);
    /// As a digital output, but without a protocol line.
    void SetAuxOutput(bool on, const Origin& origin);
    /// Records and shows it; no protocol line.
    void SetVirtualSwitch(int number, bool on);

    /// Carries out a deferred switch of a digital or the auxiliary output.
    void SwitchNow(const Switching& switching);
    /// Devices::Tick calls it.
    void EndPulses();

signals:
    /// Comes before the state is recorded.
    void DigitalOutputSet(int output);

private:
    bool Exists(const QString& kind, int number, int last);
    void DriveDigitalOutput(int output, bool on);

    BoardLibrary& board;
    CommandRing& ring;
    SwitchStates& switches;
    RunLink& run;
    const Configuration& config;
    const Settings& settings;
    const Clock& clock;
    DeviceStates& deviceStates;
    security::Protocol& protocol;
    ErrorLog& errors;
    Numbered<std::optional<Milliseconds>, DigitalOutputCount> pulseEnds;
};

} // namespace dv::devices
