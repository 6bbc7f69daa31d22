#include "run/InputWaits.h"

#include "common/DeviceNames.h"
#include "common/Settings.h"
#include "devices/SwitchStates.h"
#include "method/Names.h"
#include "security/Protocol.h"

namespace dv::run {

using namespace method;

bool IsOn(const devices::SwitchStates& switches, Signal signal)
{
    switch (signal.Kind) {
    case SignalKind::DigitalInput: return switches.InputStates[signal.Number];
    case SignalKind::GamePort: return switches.GamePortStates[signal.Number];
    case SignalKind::VirtualSwitch: return switches.VirtualSwitches[signal.Number];
    case SignalKind::HeatZone: return !switches.HeaterNotReady[signal.Number];
    default: return false;
    }
}

void InputWaits::Add(const WaitLine& wait)
{
    waits.push_back({wait});
    if (wait.Input.Kind == SignalKind::PeakCutFinished)
        peakCutFinished = false;
    protocol.AddToProtocol(WaitingText(wait));
}

std::optional<QString> InputWaits::RemoveSatisfied()
{
    std::optional<QString> reason;
    for (auto index = std::ssize(waits) - 1; index >= 0; --index) {
        if (IsSatisfied(waits[index])) {
            reason = "Wait for " + NameOf(waits[index].Line.Input);
            waits.erase(waits.begin() + index);
        }
    }
    return waits.empty() ? reason : std::nullopt;
}

bool InputWaits::IsSatisfied(InputWait& wait)
{
    const Signal input = wait.Line.Input;
    if (input.Kind == SignalKind::DispenserReady)
        return dispensers.IsReady(input.Number);
    if (input.Kind == SignalKind::PeakCutFinished)
        return std::exchange(peakCutFinished, false);

    const bool on = IsOn(switches, input);
    wait.Seen |= on;
    switch (wait.Line.State) {
    case OutputState::Off: return !on;
    case OutputState::On: return on;
    case OutputState::Pulse:
        return (input.Kind == SignalKind::DigitalInput || input.Kind == SignalKind::GamePort) && wait.Seen && !on;
    }
    return false;
}

QString InputWaits::WaitingText(const WaitLine& wait) const
{
    switch (wait.Input.Kind) {
    case SignalKind::HeatZone:
        return "Waiting " + NameOf(wait.Input) + (wait.State == OutputState::On ? " ready " : " not ready ");
    case SignalKind::DispenserReady: {
        const std::optional<QString> name = UserDispenserName(config, wait.Input.Number);
        return (name ? " " + *name : NameOf(wait.Input)) + " ready";
    }
    case SignalKind::PeakCutFinished: return "Waiting for Peak Cut finished";
    default: return "Waiting for " + NameOf(wait.Input) + " (Input = " + OutputStateName(wait.State) + " )";
    }
}

QString InputWaits::NameOf(Signal input) const
{
    const QString number = QString::number(input.Number);
    switch (input.Kind) {
    case SignalKind::DigitalInput: return "Digital Input " + number;
    case SignalKind::GamePort: return "GamePort Input " + number;
    case SignalKind::HeatZone: return settings.TempZoneNames[input.Number];
    case SignalKind::VirtualSwitch: return "Virtual Switch " + number;
    case SignalKind::DispenserReady: return "Dispenser " + number;
    default: return "PeakCut Finished";
    }
}

} // namespace dv::run
