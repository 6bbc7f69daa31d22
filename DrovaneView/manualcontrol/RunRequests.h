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

    /// A run that is held already may have left its pump flowing; then only the flow is stopped.
    void HoldWithPumpStop()
    {
        if (!runState.HoldActive)
            emit HoldRequested();
        else if (pumps.State(devices::Pump::Major).Flow > 0)
            pumps.StopFlow();
    }

signals:
    /// HoldControlFile with the flow stopped. Never while a hold is active, but for a full waste also without a run.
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
