#include "run/DelayedActions.h"

#include "common/RunState.h"
#include "devices/Pumps.h"

namespace dv::run {
namespace {

using devices::Switching;
using devices::SwitchKind;

DeadTimeEntry DeadTimeOf(const DeadTimeSettings& deadTimes, const Switching& switching)
{
    if (switching.Kind == SwitchKind::Valve && InRange(switching.Number, 1, MaxValves))
        return deadTimes.Valves[switching.Number];
    if (switching.Kind == SwitchKind::DigitalOutput && InRange(switching.Number, 1, DigitalOutputCount))
        return deadTimes.Outputs[switching.Number];
    return switching.Kind == SwitchKind::AuxiliaryOutput ? deadTimes.Aux : DeadTimeEntry{};
}

} // namespace

bool DelayedActions::Defer(const Switching& switching)
{
    const auto sameDevice = [&switching](const DelayedAction& action) {
        return action.Switching.Kind == switching.Kind && action.Switching.Number == switching.Number;
    };
    const float delay = GetSwitchDelay(switching);
    if (!(delay > 0) || pending.size() >= Capacity) {
        Perform(sameDevice);
        return false;
    }

    // A higher flow shortens the delay, but the liquid stays in its order.
    float due = runState.RunPosition + delay;
    for (const DelayedAction& earlier : pending) {
        if (sameDevice(earlier))
            due = std::max(due, earlier.DueTime);
    }
    pending.insert(std::ranges::upper_bound(pending, due, {}, &DelayedAction::DueTime), {due, switching});
    return true;
}

void DelayedActions::Tick()
{
    if (pending.empty())
        return;
    clock.UpdateRunClock();
    Perform([this](const DelayedAction& action) { return runState.RunPosition >= action.DueTime; });
}

void DelayedActions::SwitchAllNow()
{
    Perform([](const DelayedAction&) { return true; });
}

float DelayedActions::GetSwitchDelay(const Switching& switching) const
{
    const float flow = pumps.State(devices::Pump::Major).Flow;
    if (!runState.RunActive || !(flow > 0))
        return 0;
    const DeadTimeEntry entry = DeadTimeOf(config.DeadTimes, switching);
    if (entry.DeadType == DeadTimeEntry::Type::Volume)
        return clock.CountsVolume() ? entry.DeadVolume : entry.DeadVolume / flow;
    const auto minutes = static_cast<float>(InMinutes(std::chrono::seconds(entry.DeadTime)));
    return clock.CountsVolume() ? minutes * flow : minutes;
}

void DelayedActions::Perform(const std::function<bool(const DelayedAction&)>& selected)
{
    std::vector<DelayedAction> due;
    std::ranges::copy_if(pending, std::back_inserter(due), selected);
    std::erase_if(pending, selected);
    for (const DelayedAction& action : due)
        switchNow(action.Switching);
}

} // namespace dv::run
