#include "Lintaro8/Tiles.h"

#include <algorithm>
#include <array>

namespace dv::lintaro {
namespace {

using enum InputKind;

constexpr int UpperRow = 135;
constexpr int LowerRow = 1125;

constexpr std::array<Tile, TileCount> Tiles{{
    {"Counter 1", Counter, {120, UpperRow}},
    {"Counter 2", Counter, {1095, UpperRow}},
    {"Counter 3", Counter, {2070, UpperRow}},
    {"Counter 4", Counter, {120, LowerRow}},
    {"Counter 5", Counter, {1095, LowerRow}},
    {"Counter 6", Counter, {2070, LowerRow}},
    {"Temp 1\nPT100", Temperature, {3630, UpperRow}},
    {"Temp 2\nPT100", Temperature, {4605, UpperRow}},
    {"Temp 3\nPT100", Temperature, {5580, UpperRow}},
    {"Temp 4\nPT100", Temperature, {6555, UpperRow}},
    {"Temp 5\nThermo\nCouple", Temperature, {7530, UpperRow}},
    {"Temp 6\nThermo\nCouple", Temperature, {3630, LowerRow}},
    {"Analog 1", Analog, {4605, LowerRow}},
    {"Analog 2", Analog, {5580, LowerRow}},
    {"Analog 3", Analog, {6555, LowerRow}},
    {"Analog 4", Analog, {7530, LowerRow}},
    {"Temp 7\nPT100", Temperature, {9105, UpperRow}},
    {"Temp 8\nPT100", Temperature, {10080, UpperRow}},
    {"Temp 9\nPT100", Temperature, {11055, UpperRow}},
    {"Temp 10\nPT100", Temperature, {12030, UpperRow}},
    {"Analog 5\nTemp 11\nTC", Analog, {13005, UpperRow}},
    {"Analog 6\nTemp 12\nTC", Analog, {9105, LowerRow}},
    {"Analog 7", Analog, {10080, LowerRow}},
    {"Analog 8", Analog, {11055, LowerRow}},
    {"Analog 9\nAdjustable", Analog, {12030, LowerRow}},
    {"Analog 10\nAdjustable", Analog, {13005, LowerRow}},
    {"UV-Signal", Detector, {14475, UpperRow}},
    {"Counter 7", Counter, {15945, UpperRow}},
    {"Counter 8", Counter, {16920, UpperRow}},
    {"Counter 9", Counter, {15945, LowerRow}},
    {"Counter 10", Counter, {16920, LowerRow}},
}};

constexpr Place FirstSlot{120, 2640};
constexpr int SlotPitch = 900;
/// From here down a dropped tile snaps to a slot.
constexpr int SlotRowReach = 2200;

} // namespace

const Tile& TileOf(int tile)
{
    return Tiles.at(tile - 1);
}

Place SlotOf(int channel)
{
    return {FirstSlot.Left + (channel - 1) * SlotPitch, FirstSlot.Top};
}

Place KeepOnDesk(Place place)
{
    return {std::clamp(place.Left, 0, DeskWidth - TileSize), std::clamp(place.Top, 0, DeskHeight - TileSize)};
}

std::optional<int> ChannelAt(Place place)
{
    const int channel = (place.Left - FirstSlot.Left + SlotPitch / 2) / SlotPitch + 1;
    if (place.Top < SlotRowReach || channel > ChannelCount)
        return std::nullopt;
    return channel;
}

} // namespace dv::lintaro
