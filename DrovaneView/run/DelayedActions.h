#pragma once

#include "devices/RunLink.h"
#include "run/RunClock.h"

#include <functional>
#include <vector>

namespace dv::run {

/// During a run a valve or an output switches only when the liquid that the detector saw has reached it.
class DelayedActions {
public:
    static constexpr std::size_t Capacity = 100;
    static constexpr Milliseconds Interval{100};

    DelayedActions(const RunState& runState, const Configuration& config, RunClock& clock, const devices::Pumps& pumps,
                   std::function<void(const devices::Switching&)> switchNow)
        : runState(runState), config(config), clock(clock), pumps(pumps), switchNow(std::move(switchNow))
    {}

    /// True when the switching is kept for later. False, and the caller switches now: without a run, a flow, a dead
    /// time or room. The switchings of one device never overtake each other.
    bool Defer(const devices::Switching& switching);
    /// Every `Interval`; it goes on while the run loop is paused.
    void Tick();
    /// When the run ends or begins anew: all that waits, in the order in which it was due.
    void SwitchAllNow();

private:
    struct DelayedAction {
        float DueTime = 0;
        devices::Switching Switching;
    };

    /// In the unit of the run's position.
    float GetSwitchDelay(const devices::Switching& switching) const;
    void Perform(const std::function<bool(const DelayedAction&)>& selected);

    const RunState& runState;
    const Configuration& config;
    RunClock& clock;
    const devices::Pumps& pumps;
    std::function<void(const devices::Switching&)> switchNow;
    /// In due order.
    std::vector<DelayedAction> pending;
};

} // namespace dv::run
