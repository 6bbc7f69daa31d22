#pragma once

#include "common/Clock.h"
#include "common/Configuration.h"
#include "common/Operator.h"

namespace dv::run {

/// Repeats the acoustic warning of the solvent supply until Stop all.
class WarningSound {
public:
    static constexpr Milliseconds Interval{4000};

    WarningSound(const Configuration& config, const ProgramFolder& folder, Operator& user)
        : config(config), folder(folder), user(user)
    {}

    void SwitchOn() { on = true; }
    void SwitchOff() { on = false; }

    /// Every `Interval`. It is silent while the supply's alarm is cleared.
    void Tick()
    {
        if (on && config.SolventSupply.AlarmOn)
            user.PlaySound(folder.File("Sound/notify.wav"));
    }

private:
    const Configuration& config;
    const ProgramFolder& folder;
    Operator& user;
    bool on = false;
};

} // namespace dv::run
