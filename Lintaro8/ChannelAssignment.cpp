#include "Lintaro8/ChannelAssignment.h"

#include "formats/IniFile.h"

#include <algorithm>

namespace dv::lintaro {
namespace {

constexpr std::string_view Section = "PhysicalChannels";
constexpr int Undefined = 0;

std::string KeyOf(int channel)
{
    return "Channel" + std::to_string(channel);
}

} // namespace

ChannelAssignment ChannelAssignment::ReadChannelAssignment(const formats::Path& settingsFile)
{
    ChannelAssignment assignment;
    const auto settings = formats::IniFile::Load(settingsFile);
    if (!settings)
        return assignment;
    for (int channel = 1; channel <= ChannelCount; ++channel) {
        const int input = settings->Integer(Section, KeyOf(channel), Undefined);
        assignment.inputs[channel - 1] = input;
        if (input >= 1 && input <= TileCount)
            assignment.standsOn[input - 1] = channel;
    }
    return assignment;
}

Status ChannelAssignment::WriteChannelAssignment(const formats::Path& settingsFile) const
{
    auto settings = formats::IniFile::Load(settingsFile);
    if (!settings)
        return settings.Error();
    for (int channel = 1; channel <= ChannelCount; ++channel)
        settings->Set(Section, KeyOf(channel), std::to_string(InputOf(channel)));
    return settings->Save(settingsFile);
}

int ChannelAssignment::DefinedCount() const
{
    return ChannelCount - static_cast<int>(std::ranges::count(inputs, Undefined));
}

std::optional<int> ChannelAssignment::FirstUndefined() const
{
    for (int channel = 1; channel <= ChannelCount; ++channel) {
        if (InputOf(channel) == Undefined)
            return channel;
    }
    return std::nullopt;
}

Place ChannelAssignment::PlaceOf(int tile) const
{
    const std::optional<int> channel = standsOn.at(tile - 1);
    return channel ? SlotOf(*channel) : TileOf(tile).Home;
}

void ChannelAssignment::MoveTile(int tile, std::optional<int> channel)
{
    if (const std::optional<int> previous = standsOn.at(tile - 1))
        inputs[*previous - 1] = Undefined;
    if (channel) {
        inputs.at(*channel - 1) = tile;
        std::ranges::replace(standsOn, channel, std::optional<int>());
    }
    standsOn[tile - 1] = channel;
}

} // namespace dv::lintaro
