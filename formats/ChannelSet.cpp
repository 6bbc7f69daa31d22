#include "formats/ChannelSet.h"

#include "formats/Numbers.h"

namespace dv::formats {
namespace {

constexpr std::uint32_t AllChannelBits = (2u << ChannelSet::LastChannel) - 2;
constexpr int SignChannel = 16;
constexpr int MagnitudeBits = 0x7FFF;

} // namespace

ChannelSet::ChannelSet(std::initializer_list<int> channels)
{
    for (const int channel : channels)
        Set(channel);
}

ChannelSet ChannelSet::All()
{
    return FromBits(AllChannelBits);
}

std::vector<int> ChannelSet::Channels() const
{
    std::vector<int> channels;
    for (int channel = 1; channel <= LastChannel; ++channel) {
        if (Contains(channel))
            channels.push_back(channel);
    }
    return channels;
}

ChannelSet ChannelSet::FromLineMask(float mask)
{
    return FromBits(CheckedRound<std::uint32_t>(mask).value_or(0));
}

ChannelSet ChannelSet::FromDecayMask(std::int16_t mask)
{
    ChannelSet channels = FromBits(static_cast<std::uint32_t>(std::abs(mask) & MagnitudeBits) << 1);
    channels.Set(SignChannel, mask < 0);
    return channels;
}

std::int16_t ChannelSet::DecayMask() const
{
    const auto magnitude = static_cast<std::int16_t>(bits >> 1 & MagnitudeBits);
    if (!Contains(SignChannel))
        return magnitude;
    return magnitude == 0 ? std::numeric_limits<std::int16_t>::min() : static_cast<std::int16_t>(-magnitude);
}

ChannelSet ChannelSet::FromBits(std::uint32_t bits)
{
    ChannelSet channels;
    channels.bits = bits & AllChannelBits;
    return channels;
}

} // namespace dv::formats
