#pragma once

#include <optional>

namespace dv::lintaro {

/// A tile is a physical input of the board, a slot is a logical channel. Both are numbered from 1.
inline constexpr int TileCount = 31;
inline constexpr int ChannelCount = 17;

/// A tile's top left corner on the desk. The desk is measured in units of its own; the window scales them.
struct Place {
    int Left = 0;
    int Top = 0;
    bool operator==(const Place&) const = default;
};

inline constexpr int DeskWidth = 17880;
inline constexpr int DeskHeight = 3630;
inline constexpr int TileSize = 840;

enum class InputKind { Counter, Temperature, Analog, Detector };

struct Tile {
    const char* Caption;
    InputKind Kind;
    Place Home;
};

const Tile& TileOf(int tile);
Place SlotOf(int channel);
/// The nearest place at which a tile is wholly on the desk.
Place KeepOnDesk(Place place);
/// The channel whose slot catches a tile that is dropped here; nothing above the slots or beyond the last.
std::optional<int> ChannelAt(Place place);

} // namespace dv::lintaro
