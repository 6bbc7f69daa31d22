#pragma once

#include "KATRO/board/Board.h"
#include "KATRO/board/Settings.h"

#include <deque>
#include <span>

namespace dv::katro {

enum class ChannelKind : std::int16_t { Absent = 0, Analogue = 5, BoardTemperature = 6, Counter = 9 };

/// Turns the measurements of each interval into one point, their mean, for every logical channel that records.
/// A channel number outside 1 to 17 does nothing.
class Sampler {
public:
    static constexpr int AllChannels = 0;
    static constexpr std::size_t RingPoints = 256;

    Sampler(Board& board, const Settings& settings) : board(board), settings(settings) {}

    ChannelKind Kind(int channel) const;
    int IntervalMs() const { return divider * TickMs; }
    /// Every channel begins its next point now, with none waiting.
    void SetInterval(int intervalMs);
    void Start(int channel);
    void Stop(int channel);
    void Clear(int channel);

    void Add(const PhysicalValues& values);
    /// The oldest point of every channel and the number of such sets left, unless a present channel has none.
    std::optional<int> Take(std::span<float, KatroLogicalChannels> points);

private:
    struct Channel {
        double Sum = 0;
        int Measurements = 0;
        std::deque<float> Ring;
    };

    int Physical(int channel) const;
    static void FinishPoint(Channel& channel);

    Board& board;
    const Settings& settings;
    Numbered<Channel, KatroLogicalChannels> channels;
    /// By physical channel.
    Numbered<bool, KatroPhysicalChannels> recording{};
    int divider = 5;
    int ticksGone = 0;
};

} // namespace dv::katro
