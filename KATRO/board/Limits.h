#pragma once

#include "KATRO/KATRO.h"

#include <array>

namespace dv::katro {

/// The board is measured, and its heaters are regulated, once a tick.
inline constexpr int TickMs = 100;
inline constexpr double TickSeconds = TickMs / 1000.0;

inline constexpr int Counters = 6;
inline constexpr int BoardTemperatureChannel = KatroPhysicalChannels;
inline constexpr int HeaterZones = 8;
inline constexpr int AnalogOutputs = 8;
inline constexpr int DigitalOutputs = 9;
inline constexpr int DirectValves = 160;
inline constexpr int I2CAddresses = 128;

/// Indexed from 1 to Last; element 0 stands for "none".
template <class T, int Last>
using Numbered = std::array<T, Last + 1>;

using PhysicalValues = Numbered<float, KatroPhysicalChannels>;

constexpr bool InRange(int number, int first, int last)
{
    return number >= first && number <= last;
}

} // namespace dv::katro
