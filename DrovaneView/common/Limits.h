#pragma once

#include "formats/Numbered.h"

namespace dv {

inline constexpr int BoardChannelCount = 17;
inline constexpr int UserChannelNumber = 18;
inline constexpr int MaxChannels = 18;
inline constexpr int PhysicalChannelCount = 27;
inline constexpr int MaxValves = 100;
inline constexpr int MaxValvePositions = 20;
inline constexpr int MaxValveBoards = 16;
inline constexpr int MaxLockingRules = 50;
inline constexpr int MaxDispensers = 4;
inline constexpr int InterfaceCount = 7;
inline constexpr int SocketLinkCount = 8;
inline constexpr int DigitalOutputCount = 12;
inline constexpr int DigitalInputCount = 12;
inline constexpr int AnalogOutputCount = 8;
inline constexpr int HeatZoneCount = 10;
inline constexpr int VirtualSwitchCount = 10;
inline constexpr int SolventCount = 4;
inline constexpr int MaxComparedFiles = 100;

} // namespace dv
