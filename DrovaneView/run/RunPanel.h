#pragma once

#include "run/LoadedRun.h"
#include "run/Neighbours.h"
#include "run/RunSignals.h"

namespace dv::run {

/// Keeps the main window's buttons, read-outs and caption in step with the run, by following its signals.
class RunPanel : public QObject {
public:
    RunPanel(const results::RunSnapshot& snapshot, const LoadedRun& loaded, const Settings& settings,
             Commands& commands, DisplayValues& displays, DeviceStates& deviceStates, RunSignals& tell);

private:
    void ShowLoaded();
    void ShowReset();
    void ShowStarted();
    void ShowHeld(bool held);
    void ShowStopped();
    void UpdateMainCaption();

    const results::RunSnapshot& snapshot;
    const LoadedRun& loaded;
    const Settings& settings;
    Commands& commands;
    DisplayValues& displays;
    DeviceStates& deviceStates;
    RunSignals& tell;
};

} // namespace dv::run
