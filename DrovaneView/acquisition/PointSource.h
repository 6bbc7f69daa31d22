#pragma once

#include "common/BoardRecords.h"
#include "common/Limits.h"
#include "formats/ChannelSet.h"

#include <chrono>
#include <numeric>
#include <optional>

namespace dv::acquisition {

/// One raw point of every board channel.
struct Pass {
    Numbered<float, BoardChannelCount> PointValues{};
    /// The milliseconds that it stands for; nothing for a pass that is one point of whatever width a channel has.
    std::optional<int> Interval;
};

/// Where the points come from: the board, or the demo signal.
class PointSource {
public:
    virtual ~PointSource() = default;

    /// Begins to sample at the idle interval, and tells which board channels there are.
    virtual formats::ChannelSet Open() = 0;
    /// At the end of the program.
    virtual void Close() {}
    /// All that is due, oldest first.
    virtual std::vector<Pass> TakePasses() = 0;
    /// In °C.
    virtual float Temperature() = 0;

    /// `alone`: no other channel records. `late`: how far the run clock has passed the chromatogram's start already.
    virtual void ChromatogramStarts(int channel, int sliceWidth, bool alone, std::chrono::milliseconds late) = 0;
    /// With `alone`, sampling goes on at `nextWidth`.
    virtual void ChromatogramStopped(int channel, int nextWidth, bool alone) = 0;
};

/// Sampling intervals are whole multiples of this many milliseconds.
inline constexpr int IntervalStep = 100;

constexpr int IntervalFor(int sliceWidth)
{
    return std::max(sliceWidth / IntervalStep, 1) * IntervalStep;
}

/// The interval at which one more slice width can be served without coarsening those that `current` serves.
constexpr int SharedInterval(int current, int sliceWidth)
{
    return std::gcd(current, IntervalFor(sliceWidth));
}

} // namespace dv::acquisition
