#pragma once

#include "common/Configuration.h"

/// The valves and the board outputs that drive them. A link is held on both sides, in the board's `Valves` and in the
/// valve's `Port` and `Address`; these functions keep the two in step.
namespace dv::setup {

inline constexpr int MostValves = 99;
inline constexpr int HighestValveAddress = 160;
inline constexpr int FewestPositions = 2, MostPositions = 120;
/// As many as three address jumpers tell apart.
inline constexpr int BoardsPerChip = 8;

/// Boards 1 to 8 answer from 32 on, boards 9 to 16 from 56 on.
constexpr int I2CAddressOf(int board)
{
    return board + (board <= BoardsPerChip ? 31 : 47);
}

/// New valves begin with the settings of an unused one; those above the count lose their settings and their links.
void SetValveCount(Configuration& config, int count);
/// The valve that a step up of the count has added takes its own number as its address.
void NumberLastValve(Configuration& config);
/// Resets what no valve of its type can have.
void RepairValve(ValveConfig& valve);

/// The valve leaves its old output, and the output's old valve is no longer linked.
void SelectPort(Configuration& config, int valve, int board, int output);
void DeselectPort(Configuration& config, int board, int output);
/// The outputs that are cut off lose their valves.
void SetOutputsInUse(Configuration& config, int board, int outputs);

} // namespace dv::setup
