#pragma once

#include "results/Canvas.h"

#include <span>
#include <vector>

namespace dv::results {

/// The raw samples of a recording that is still growing, with the envelopes that let it be drawn at a cost that does
/// not depend on its length. No spike is lost, however many samples share a pixel.
class LiveTrace {
public:
    struct Extremes {
        float Min, Max;
    };

    void Append(float sample);
    void Clear();

    std::span<const float> Samples() const { return samples; }
    /// Of the samples from `first` up to, but without, `last`; there must be one.
    Extremes ExtremesOf(std::size_t first, std::size_t last) const;

private:
    std::vector<float> samples;
    /// Each entry of a level covers a full group of entries of the level below; the lowest stands on the samples.
    std::vector<std::vector<Extremes>> levels;
};

/// Sample n, from 1, lies `sliceWidth` ms x n after the minute `start`. What leaves the shown values runs along the
/// edge.
void PlotTrace(const Canvas& canvas, const LiveTrace& trace, float start, int sliceWidth, const QColor& colour);

/// The idle display: raw `samples` spread evenly over the time axis, with a gap behind the first `newest` of them,
/// where the sweep is writing over its previous pass.
void PlotSweep(const Canvas& canvas, std::span<const float> samples, std::size_t newest, const QColor& colour);

} // namespace dv::results
