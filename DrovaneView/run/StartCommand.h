#pragma once

#include "run/RunControl.h"
#include "run/RunLoader.h"
#include "run/StartPrompts.h"

namespace dv::run {

/// The Start button. It continues a held run; otherwise it asks for checklist and sample, reads the method again and
/// starts it. The button stays pressed meanwhile, and is released when no run comes of it.
class StartCommand : public QObject {
public:
    StartCommand(results::RunSnapshot& snapshot, LoadedRun& loaded, RunState& runState, const Configuration& config,
                 const RunEpoch& epoch, RunControl& control, RunLoader& loader, RunResult& result,
                 StartPrompts& prompts, const devices::OperationProgress& progress, security::Protocol& protocol,
                 Commands& commands, Operator& user, const RunSignals& tell);

    void Click();

private:
    void ConfirmChecklist();
    void IdentifySample();
    void Start(const std::optional<Sample>& sample);
    /// Does nothing unless a start is under way.
    void GiveUp();

    results::RunSnapshot& snapshot;
    LoadedRun& loaded;
    RunState& runState;
    const Configuration& config;
    const RunEpoch& epoch;
    RunControl& control;
    RunLoader& loader;
    RunResult& result;
    StartPrompts& prompts;
    const devices::OperationProgress& progress;
    security::Protocol& protocol;
    Commands& commands;
    Operator& user;
    bool underWay = false;
};

} // namespace dv::run
