#include "setup/ValveWiring.h"

namespace dv::setup {
namespace {

constexpr int HighestBoardValveAddress = 15;
/// What a valve above the count holds, and a new one begins with.
constexpr ValveConfig UnusedValve{.Address = 1};

void FreeOutputsOf(Configuration& config, int valve)
{
    for (BoardDefinition& board : config.BoardTable)
        std::ranges::replace(board.Valves, valve, 0);
}

} // namespace

void SetValveCount(Configuration& config, int count)
{
    for (int valve = 1; valve <= MaxValves; ++valve) {
        if (valve > count) {
            config.ValveTable[valve] = UnusedValve;
            FreeOutputsOf(config, valve);
        } else if (valve > config.ValveCount) {
            config.ValveTable[valve] = UnusedValve;
            config.ValveTable[valve].Configured = true;
        }
    }
    config.ValveCount = count;
}

void NumberLastValve(Configuration& config)
{
    if (config.ValveCount > 0)
        config.ValveTable[config.ValveCount].Address = config.ValveCount;
}

void RepairValve(ValveConfig& valve)
{
    const bool onBoard = valve.Type == ValveDriveType::SolenoidI2C;
    if (onBoard && valve.Address > HighestBoardValveAddress)
        valve.Address = 0;
    if (!InRange(valve.Address, onBoard ? 0 : 1, HighestValveAddress) ||
        !InRange(valve.Positions, FewestPositions, MostPositions))
        valve = {.Configured = valve.Configured};
}

void SelectPort(Configuration& config, int valve, int board, int output)
{
    FreeOutputsOf(config, valve);
    DeselectPort(config, board, output);
    config.BoardTable[board].I2CAddress = I2CAddressOf(board);
    config.BoardTable[board].Valves[output] = valve;
    ValveConfig& linked = config.ValveTable[valve];
    linked.Type = ValveDriveType::SolenoidI2C;
    linked.Port = board;
    linked.Address = output;
}

void DeselectPort(Configuration& config, int board, int output)
{
    config.BoardTable[board].Valves[output] = 0;
    for (ValveConfig& valve : std::span(config.ValveTable).subspan(1, config.ValveCount)) {
        if (valve.Type == ValveDriveType::SolenoidI2C && valve.Port == board && valve.Address == output)
            valve.Address = 0;
    }
}

void SetOutputsInUse(Configuration& config, int board, int outputs)
{
    config.BoardTable[board].Outputs = outputs;
    for (int output = outputs + 1; output <= BoardDefinition::MaxOutputs; ++output)
        DeselectPort(config, board, output);
}

} // namespace dv::setup
