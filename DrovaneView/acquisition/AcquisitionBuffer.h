#pragma once

#include "common/Limits.h"
#include "results/LiveTrace.h"
#include "results/Recording.h"

#include <optional>

namespace dv::acquisition {

/// Milliseconds between the points of a channel that does not record.
inline constexpr int IdleSliceWidth = 500;

/// One channel's points and flags. They are the same whether its window is open or not.
struct AcquisitionBuffer {
    static constexpr int SweepPoints = 1000;

    /// The channel is present: on the board, in demo mode, or as the user channel.
    bool Used = false;
    /// Its analysis window is shown.
    bool WindowOpen = false;
    /// The loaded method records it.
    bool InMethod = false;
    /// Its chromatogram of this run has finished.
    bool Baseline = false;
    /// The planned length of its chromatogram, as a difference of the method's positions.
    float RunTime = 0;

    /// The latest raw point, of the chromatogram while there is one.
    float Newest = 0;

    /// The idle sweep: the first `BlockPoints` are of the present pass, the others of the one before.
    std::array<float, SweepPoints> Points{};
    int BlockPoints = 0;

    /// The running chromatogram, as it goes to the result file and as it is drawn.
    std::optional<results::Recording> Recording;
    results::LiveTrace Trace;
    /// Where it starts: as the method's position, and on the run clock.
    float StartPosition = 0;
    float StartMinute = 0;
    /// Its first points have been brought into step with the run clock.
    bool StartAligned = false;

    bool Running() const { return Recording.has_value(); }
    int SliceWidth() const { return Recording ? Recording->SliceWidth() : IdleSliceWidth; }
    /// Minutes recorded so far.
    float ElapsedTime() const { return Recording ? Recording->ElapsedTime() : 0; }

    /// Goes into the chromatogram while there is one, else into the sweep.
    void Append(float point);
    /// Replaces the chromatogram so far by `count` equal points.
    void Realign(int count, float point);
    void ClearSweep();
};

using AcquisitionBuffers = Numbered<AcquisitionBuffer, MaxChannels>;

} // namespace dv::acquisition
