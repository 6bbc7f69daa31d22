#include "KATRO/peaks/Trace.h"

#include "formats/ResultFile.h"

#include <cmath>

namespace dv::katro {
namespace {

constexpr float OldestVersion = 5.01f;

bool IsNumber(float sample)
{
    return std::isfinite(sample);
}

void BridgeGaps(std::vector<float>& samples)
{
    for (auto gap = samples.begin(); (gap = std::find_if_not(gap, samples.end(), IsNumber)) != samples.end();) {
        const auto gapEnd = std::find_if(gap, samples.end(), IsNumber);
        const bool atStart = gap == samples.begin();
        const double after = gapEnd != samples.end() ? *gapEnd : atStart ? 0 : gap[-1];
        const double before = atStart ? after : gap[-1];
        const double steps = static_cast<double>(gapEnd - gap + 1);
        for (int step = 1; gap != gapEnd; ++gap, ++step)
            *gap = static_cast<float>(std::lerp(before, after, step / steps));
    }
}

} // namespace

int StoredTrace::PointAt(float runMinutes) const
{
    // The time of a point, rounded to a float, can be a hair early and must still give that point.
    const double rounding = (std::abs(runMinutes) + std::abs(StartTime)) * std::numeric_limits<float>::epsilon();
    const double point = std::floor((static_cast<double>(runMinutes) - StartTime + rounding) * 60000 / SliceWidth);
    return point >= 0 ? static_cast<int>(std::min<double>(point, Points())) : -1;
}

StoredTrace ReadTrace(const formats::Path& path, int channel)
{
    // Only the channel's own samples are read: a long run would otherwise be in memory beside the writer's.
    auto file = formats::ReadAllButSamples(path);
    if (!file)
        return {.Status = KatroUnreadableFile};
    const std::string_view bytes = file->Bytes();
    const auto version = formats::DecodeVersion(bytes);
    const auto channels = formats::FindChannels(bytes);
    if (!version || !(version->Stamp >= OldestVersion) || !channels)
        return {.Status = KatroUnreadableFile};

    // Of a channel that was recorded twice the later recording counts.
    const auto stored = std::find_if(channels->rbegin(), channels->rend(),
                                     [&](const auto& candidate) { return candidate.Header.Channel == channel; });
    if (stored == channels->rend())
        return {.Status = KatroBadArgument};

    const formats::ResultChannelHeader& header = stored->Header;
    const std::string_view samples = stored->SampleBytes;
    if (!file->Read(samples.data() - bytes.data(), samples.size()))
        return {.Status = KatroUnreadableFile};
    StoredTrace trace{
        .Samples = stored->Samples(), .SliceWidth = std::max<int>(header.SliceWidth, 1), .StartTime = header.StartTime};
    if (header.ScaleFactor != 1) {
        for (float& sample : trace.Samples)
            sample = static_cast<float>(sample * header.ScaleFactor);
    }
    BridgeGaps(trace.Samples);
    return trace;
}

} // namespace dv::katro
