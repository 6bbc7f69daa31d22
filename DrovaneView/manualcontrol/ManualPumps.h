#pragma once

#include "common/Operator.h"
#include "common/RunState.h"
#include "devices/Pumps.h"

namespace dv::security {
class Protocol;
}

namespace dv::manualcontrol {

/// The shares after the one at `index` (0 is A) was typed: what is missing to 100 goes to the next, and those behind
/// it get nothing. Nothing when the value is negative or, with the shares in front of it, more than 100.
std::optional<devices::Composition> WithShare(devices::Composition shares, int index, float value);

/// The pump systems, set by hand. The right is checked by whoever offers it.
class ManualPumps {
public:
    ManualPumps(devices::Pumps& pumps, const Configuration& config, const Settings& settings, const RunState& runState,
                security::Protocol& protocol, Operator& user);

    const devices::PumpSystemState& State(devices::Pump pump) const { return pumps.State(pump); }

    /// False, and nothing changes, for a flow outside 0 to the pump system's maximum.
    [[nodiscard]] bool SetFlow(devices::Pump pump, float flow);
    /// Starts the pump, after a question where the settings want one.
    void SetComposition(devices::Pump pump, const devices::Composition& shares);
    /// 100 % of solvent 1 to 4, after a question where the settings want one or a run would lose its pump program.
    void SetPureSolvent(devices::Pump pump, int solvent);

private:
    devices::Pumps& pumps;
    const Configuration& config;
    const Settings& settings;
    const RunState& runState;
    security::Protocol& protocol;
    Operator& user;
};

} // namespace dv::manualcontrol
