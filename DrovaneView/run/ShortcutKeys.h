#pragma once

#include "run/RunControl.h"

namespace dv {
struct FunctionKeyAction;
}

namespace dv::run {

/// F7 to F9 switch what the settings file says; F10 holds the run, and F11 and F12 begin and end a peak cut by hand.
/// They need no right.
class ShortcutKeys {
public:
    ShortcutKeys(const RunState& runState, const Configuration& config, const Settings& settings, RunControl& control,
                 InputWaits& waits, devices::Valves& valves, devices::Outputs& outputs,
                 const devices::SwitchStates& switches, security::Protocol& protocol, Operator& user)
        : runState(runState), config(config), settings(settings), control(control), waits(waits), valves(valves),
          outputs(outputs), switches(switches), protocol(protocol), user(user)
    {}

    /// Takes a Qt::Key; true when it is one of the six.
    bool HandleShortcutKeys(int key);

private:
    void SwitchValve(const FunctionKeyAction& action);
    void SwitchVirtualSwitch(const FunctionKeyAction& action);
    /// Asks first if the settings want that, and writes the key's protocol line.
    void OfferPeakCutKey(const QString& key, const QString& question, std::function<void()> act);
    QString SwitchingQuestion() const;
    void SwitchPeakCut(bool cutting);

    const RunState& runState;
    const Configuration& config;
    const Settings& settings;
    RunControl& control;
    InputWaits& waits;
    devices::Valves& valves;
    devices::Outputs& outputs;
    const devices::SwitchStates& switches;
    security::Protocol& protocol;
    Operator& user;
};

} // namespace dv::run
