#pragma once

#include "Lintaro8/Tiles.h"
#include "formats/Files.h"

#include <array>

namespace dv::lintaro {

/// Which physical input feeds each logical channel, and on which slot each tile stands.
///
/// The two can differ for what came from the file: a channel may name an input that has no tile, and of several
/// channels that name one input only the highest holds the tile. Such values are written back as they are.
class ChannelAssignment {
public:
    /// What is missing or cannot be read counts as undefined.
    static ChannelAssignment ReadChannelAssignment(const formats::Path& settingsFile);
    /// Changes only the channels' lines of the file as it is now; after a failure it is unchanged.
    Status WriteChannelAssignment(const formats::Path& settingsFile) const;

    /// 0 when the channel is undefined.
    int InputOf(int channel) const { return inputs.at(channel - 1); }
    int DefinedCount() const;
    std::optional<int> FirstUndefined() const;

    Place PlaceOf(int tile) const;
    /// Frees the slot the tile stood on and sends home the tile that held the new one. No channel sends it home.
    void MoveTile(int tile, std::optional<int> channel);

private:
    std::array<int, ChannelCount> inputs{};
    std::array<std::optional<int>, TileCount> standsOn{};
};

} // namespace dv::lintaro
