#include "acquisition/DemoSource.h"

namespace dv::acquisition {
namespace {

constexpr float NoiseHeight = 0.1f;
constexpr float CoolestBoard = 82, WarmestBoard = 98;

} // namespace

DemoSource::DemoSource(results::DemoSignal signal, const Clock& clock)
    : signal(std::move(signal)), clock(clock), demoClock(clock.Monotonic())
{}

formats::ChannelSet DemoSource::Open()
{
    return formats::ChannelSet::All() - formats::ChannelSet{UserChannelNumber};
}

std::vector<Pass> DemoSource::TakePasses()
{
    if (const std::optional<Pass> pass = GetDemoData())
        return {*pass};
    return {};
}

float DemoSource::Temperature()
{
    return Random(CoolestBoard, WarmestBoard);
}

void DemoSource::ChromatogramStarts(int, int sliceWidth, bool alone, Milliseconds late)
{
    samplingInterval = alone ? IntervalFor(sliceWidth) : SharedInterval(samplingInterval, sliceWidth);
    if (std::exchange(demoRunActive, true))
        return;
    demoPosition = 0;
    // In step with the run clock, or the last point would fall due only after a stop at the planned time. Whole slices
    // are made up by the alignment of the start.
    const Milliseconds interval(signal.DemoSamples.empty() ? samplingInterval : signal.DemoSliceWidth);
    demoClock = clock.Monotonic();
    if (interval > Milliseconds{})
        demoClock -= std::max(late, Milliseconds{}) % interval;
}

void DemoSource::ChromatogramStopped(int, int, bool)
{
    demoRunActive = false;
    samplingInterval = IdleSliceWidth;
    demoClock = clock.Monotonic();
}

std::optional<Pass> DemoSource::GetDemoData()
{
    const bool replaying = demoRunActive && !signal.DemoSamples.empty();
    const Milliseconds interval(replaying ? signal.DemoSliceWidth : samplingInterval);
    if (clock.Monotonic() - demoClock < interval)
        return std::nullopt;
    demoClock += interval;
    return replaying ? Replay() : Noise();
}

Pass DemoSource::Replay()
{
    Pass pass;
    pass.PointValues.fill(signal.DemoSamples[demoPosition]);
    demoPosition = std::min(demoPosition + 1, signal.DemoSamples.size() - 1);
    return pass;
}

Pass DemoSource::Noise()
{
    Pass pass{.Interval = samplingInterval};
    std::ranges::generate(pass.PointValues, [this] { return Random(0, NoiseHeight); });
    return pass;
}

float DemoSource::Random(float from, float below)
{
    return std::uniform_real_distribution(from, below)(generator);
}

} // namespace dv::acquisition
