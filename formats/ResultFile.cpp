#include "formats/ResultFile.h"

#include "formats/MethodLayout.h"

#include <algorithm>
#include <climits>

namespace dv::formats {
namespace {

constexpr std::string_view LeftOutWords = "Peaks left out";
constexpr int LeftOutChannels = 17;
constexpr std::size_t LeftOutBytes = sizeof(std::int16_t) * LeftOutChannels;
static_assert(LeftOutWords.size() + LeftOutBytes <= sizeof(ResultFileHeader::Reserved.Bytes));

bool HoldsLeftOut(const ResultFileHeader& header)
{
    return std::string_view(header.Reserved.Bytes.data(), LeftOutWords.size()) == LeftOutWords;
}

std::size_t CountAt(int channel)
{
    return LeftOutWords.size() + sizeof(std::int16_t) * static_cast<std::size_t>(channel - 1);
}

} // namespace

int PeaksLeftOut(const ResultFileHeader& header, int channel)
{
    if (channel < 1 || channel > LeftOutChannels || !HoldsLeftOut(header))
        return 0;
    std::int16_t count = 0;
    std::memcpy(&count, header.Reserved.Bytes.data() + CountAt(channel), sizeof count);
    return std::max<int>(count, 0);
}

void SetPeaksLeftOut(ResultFileHeader& header, int channel, int count)
{
    if (channel < 1 || channel > LeftOutChannels || (count == 0 && !HoldsLeftOut(header)))
        return;
    if (!HoldsLeftOut(header)) {
        header.Reserved.Bytes.fill(0);
        std::copy(LeftOutWords.begin(), LeftOutWords.end(), header.Reserved.Bytes.begin());
    }
    const auto word = static_cast<std::int16_t>(std::clamp(count, 0, INT16_MAX));
    std::memcpy(header.Reserved.Bytes.data() + CountAt(channel), &word, sizeof word);

    for (int other = 1; other <= LeftOutChannels; ++other) {
        if (PeaksLeftOut(header, other) != 0)
            return;
    }
    header.Reserved = "";
}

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
