#include "formats/ResultFile.h"

#include "formats/MethodLayout.h"

namespace dv::formats {

void ResultSegment::SetSamples(std::vector<float> samples)
{
    constexpr double MillisecondsPerMinute = 60000;
    Samples = std::move(samples);
    StoredSamples = {};
    Header.Points = static_cast<std::int32_t>(Samples.size());
    Header.Length = static_cast<float>(static_cast<double>(Header.Points) * Header.SliceWidth / MillisecondsPerMinute);
}

const ResultSegment* ResultFile::FindSegment(int channel) const
{
    const auto found = std::find_if(Segments.rbegin(), Segments.rend(), [channel](const ResultSegment& segment) {
        return segment.Header.Channel == channel;
    });
    return found == Segments.rend() ? nullptr : &*found;
}

ResultSegment* ResultFile::FindSegment(int channel)
{
    return const_cast<ResultSegment*>(std::as_const(*this).FindSegment(channel));
}

Method ResultFile::CurrentMethod(const PrintoutSettings& printOptions) const
{
    formats::Method method = Method;
    UpgradeLines(method.Lines, Version);
    if (!Version.HasPrintout())
        method.Printout = printOptions;
    return method;
}

void ResultFile::Upgrade(const PrintoutSettings& printOptions)
{
    Method = CurrentMethod(printOptions);
    Version = {};
}

std::vector<float> StoredChannel::Samples() const
{
    std::vector<float> samples(SampleBytes.size() / sizeof(float));
    if (!samples.empty())
        std::memcpy(samples.data(), SampleBytes.data(), samples.size() * sizeof(float));
    return samples;
}

} // namespace dv::formats
