#pragma once

#include "common/RunState.h"
#include "devices/Pumps.h"

namespace dv::manualcontrol {

/// What the dispensers and the solvent supply ask of run control, which connects the signals.
class RunRequests : public QObject {
    Q_OBJECT
public:
    RunRequests(const RunState& runState, devices::Pumps& pumps) : runState(runState), pumps(pumps) {}

    bool RunActive() const { return runState.RunActive; }
    bool RunGoesOn() const { return runState.RunActive && !runState.HoldActive; }

    /// Without a run, or in one that is held already, there is only the flow to stop.
    void HoldWithPumpStop()
    {
        devices::PumpSystemState& pump = pumps.State(devices::Pump::Major);
        if (RunGoesOn()) {
            emit HoldRequested();
        } else if (pump.Flow > 0) {
            pumps.StopFlow();
            pump.Hold = RunActive();
        }
    }

signals:
    /// HoldControlFile with the flow stopped. Only during a run that is not held.
    void HoldRequested();
    /// Stop all for that reason, with the major pump and the autosampler, and with the restarts reset.
    void StopRequested(const QString& reason);
    /// `SolventSupply.AlarmOn` has been set: switch the repeating warning sound on.
    void AlarmRaised();

private:
    const RunState& runState;
    devices::Pumps& pumps;
};

inline const QString HoldNotice = QStringLiteral("Time Control is in Hold and Pumps are stopped !");

} // namespace dv::manualcontrol
