#pragma once

#include "KATRO/board/Board.h"

#include <map>
#include <span>
#include <vector>

namespace dv::katro {

/// One record of DefineBoardex.
struct ValveModule {
    std::int16_t I2CAddress = 0;
    std::int16_t Outputs = 0;
    std::int16_t InputBit = 0;
    std::array<std::int16_t, 7> Valves{};
};

/// The board's valves, digital outputs and digital inputs.
class Switches {
public:
    explicit Switches(Board& board) : board(board) {}

    /// Replaces the earlier table and switches nothing.
    void DefineModules(std::span<const ValveModule> modules);
    /// A valve that no module names is driven directly, with its number as its address. Valve 0 releases all.
    bool SetValve(int valve, int position);

    void SetOutput(int output, bool on);
    void AllOutputsOff();
    std::uint16_t Outputs() const { return outputs; }
    /// The board's own inputs and those of the valve modules.
    std::uint16_t Inputs();

private:
    /// A pin of the module at an address, or the input that reports that module.
    struct Link {
        int I2CAddress = 0;
        int Mask = 0;
    };

    bool ReleaseAllValves();

    Board& board;
    std::map<int, Link> valves;
    std::vector<Link> moduleInputs;
    /// What was last written, by address. A module stays here when the table drops it, so that a reset still reaches
    /// it.
    std::map<int, std::uint8_t> moduleOutputs;
    std::uint16_t outputs = 0;
};

} // namespace dv::katro
