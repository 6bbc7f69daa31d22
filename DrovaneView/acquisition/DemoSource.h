#pragma once

#include "acquisition/AcquisitionBuffer.h"
#include "acquisition/PointSource.h"
#include "common/Clock.h"
#include "results/DemoChromatogram.h"

#include <random>

namespace dv::acquisition {

/// Stands in for the board in demo mode: a little noise, and from the first start of a chromatogram until any stop the
/// demo chromatogram on all channels, at its own slice width. It gives at most one pass at a time.
class DemoSource final : public PointSource {
public:
    DemoSource(results::DemoSignal signal, const Clock& clock);

    formats::ChannelSet Open() override;
    std::vector<Pass> TakePasses() override;
    float Temperature() override;
    void ChromatogramStarts(int channel, int sliceWidth, bool alone, Milliseconds late) override;
    void ChromatogramStopped(int channel, int nextWidth, bool alone) override;

private:
    std::optional<Pass> GetDemoData();
    Pass Replay();
    Pass Noise();
    float Random(float from, float below);

    results::DemoSignal signal;
    const Clock& clock;
    std::minstd_rand generator;
    bool demoRunActive = false;
    std::size_t demoPosition = 0;
    int samplingInterval = IdleSliceWidth;
    /// The moment up to which points have been given.
    Milliseconds demoClock;
};

} // namespace dv::acquisition
