#pragma once

#include "devices/SwitchStates.h"
#include "run/GamePort.h"
#include "run/InputCommands.h"

namespace dv::run {

/// Reads the board's inputs and outputs, the heat zones and the game port into `SwitchStates`, and then lets act what
/// depends on them: the waits, the commands bound to inputs and the annotations. In demo mode the board is not asked.
class InputMonitor {
public:
    static constexpr Milliseconds Interval{200};

    InputMonitor(const Configuration& config, const Settings& settings, BoardLibrary& board, GamePort& gamePort,
                 devices::SwitchStates& switches, DeviceStates& deviceStates, InputWaits& waits, RunControl& control,
                 InputCommands& inputCommands, Fractions& fractions, Commands& commands)
        : config(config), settings(settings), board(board), gamePort(gamePort), switches(switches),
          deviceStates(deviceStates), waits(waits), control(control), inputCommands(inputCommands),
          fractions(fractions), commands(commands)
    {}

    /// Every `Interval`, with or without a run.
    void Tick();

private:
    void ReadBoard();
    void ReadHeatZones();
    /// Returns the inputs that have changed.
    std::vector<int> TakeInputs();
    void ReadGamePort();

    const Configuration& config;
    const Settings& settings;
    BoardLibrary& board;
    GamePort& gamePort;
    devices::SwitchStates& switches;
    DeviceStates& deviceStates;
    InputWaits& waits;
    RunControl& control;
    InputCommands& inputCommands;
    Fractions& fractions;
    Commands& commands;
};

} // namespace dv::run
