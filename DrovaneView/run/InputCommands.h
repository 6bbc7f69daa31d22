#pragma once

#include "run/LoadCommand.h"

namespace dv::run {

/// The run commands that are bound to digital inputs: three in the setup and a second set in the settings file. Each
/// acts once when its input comes on, without a rights check or a checklist.
class InputCommands {
public:
    InputCommands(const results::RunSnapshot& snapshot, const RunState& runState, const Configuration& config,
                  const Settings& settings, const devices::SwitchStates& switches, RunControl& control,
                  LoadCommand& load, security::Administration& administration)
        : snapshot(snapshot), runState(runState), config(config), settings(settings), switches(switches),
          control(control), load(load), administration(administration)
    {}

    /// The setup's Stop all, Start and Hold/Continue.
    void CheckControlInputs();
    /// Section [DigitalInControl]: at most one load, then start, stop and hold/continue.
    void CheckDigitalInControl();

private:
    /// True the first time that the input is found on. A number that is no input is never on.
    bool Rises(int input, bool& latch) const;
    void CheckLoadInputs();
    void Audit(int input, const QString& action);

    const results::RunSnapshot& snapshot;
    const RunState& runState;
    const Configuration& config;
    const Settings& settings;
    const devices::SwitchStates& switches;
    RunControl& control;
    LoadCommand& load;
    security::Administration& administration;

    struct Latches {
        bool Stop = false, Start = false, HoldContinue = false;
    };
    Latches controlInputLatches, digInLatches;
    Numbered<bool, 8> loadLatches{};
};

} // namespace dv::run
