#pragma once

#include "KATRO/KATRO.h"
#include "formats/Numbered.h"

namespace dv::katro {

using dv::InRange;
using dv::Numbered;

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

using PhysicalValues = Numbered<float, KatroPhysicalChannels>;

} // namespace dv::katro
