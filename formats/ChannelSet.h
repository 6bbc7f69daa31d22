#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace dv::formats {

/// Some of the channels 1 to 18, and the two masks in which files hold them. Other numbers are never members.
class ChannelSet {
public:
    static constexpr int LastChannel = 18;

    ChannelSet() = default;
    ChannelSet(std::initializer_list<int> channels);
    static ChannelSet All();

    bool Contains(int channel) const { return (bits & Bit(channel)) != 0; }
    bool IsEmpty() const { return bits == 0; }
    void Set(int channel, bool member = true) { bits = member ? bits | Bit(channel) : bits & ~Bit(channel); }
    /// In ascending order.
    std::vector<int> Channels() const;

    ChannelSet operator|(ChannelSet other) const { return FromBits(bits | other.bits); }
    ChannelSet operator&(ChannelSet other) const { return FromBits(bits & other.bits); }
    ChannelSet operator-(ChannelSet other) const { return FromBits(bits & ~other.bits); }
    bool operator==(const ChannelSet&) const = default;

    /// The mask of a method line: the sum of 2^channel, as a float.
    static ChannelSet FromLineMask(float mask);
    float LineMask() const { return static_cast<float>(bits); }

    /// The mask of the decay correction: bit c - 1 of the magnitude is channel c up to 15, the sign is channel 16,
    /// and 16 alone is -32768. It cannot hold channels 17 and 18.
    static ChannelSet FromDecayMask(std::int16_t mask);
    std::int16_t DecayMask() const;

private:
    static std::uint32_t Bit(int channel) { return channel >= 1 && channel <= LastChannel ? 1u << channel : 0; }
    static ChannelSet FromBits(std::uint32_t bits);

    std::uint32_t bits = 0;
};

} // namespace dv::formats
