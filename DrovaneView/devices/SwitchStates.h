#pragma once

#include "common/Limits.h"

#include <cstdint>

namespace dv::devices {

/// Bit n - 1 stands for input or output n.
using SwitchBits = std::uint16_t;

constexpr bool BitOf(SwitchBits bits, int number)
{
    return InRange(number, 1, 16) && (bits >> (number - 1) & 1) != 0;
}

constexpr void SetBit(SwitchBits& bits, int number, bool on)
{
    if (BitOf(bits, number) != on && InRange(number, 1, 16))
        bits = static_cast<SwitchBits>(bits ^ 1 << (number - 1));
}

/// All that is only on or off. Everybody reads it. Outputs writes what is switched; the input monitor writes what
/// the board reports, and the event box's status its part of the two masks.
struct SwitchStates {
    static constexpr int GamePortButtons = 4;

    SwitchBits DigitalInputBits = 0;
    /// What the outputs really do, so a deferred switch shows here later; in demo mode what they would do.
    SwitchBits DigitalOutputBits = 0;
    Numbered<bool, DigitalInputCount> InputStates{};
    Numbered<bool, DigitalOutputCount> DigitalOutputStates{};
    bool AuxOutputState = false;
    Numbered<bool, VirtualSwitchCount> VirtualSwitches{};
    Numbered<bool, HeatZoneCount> HeaterNotReady{};
    Numbered<bool, GamePortButtons> GamePortStates{};
};

} // namespace dv::devices
