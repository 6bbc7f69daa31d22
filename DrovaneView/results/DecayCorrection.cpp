#include "results/DecayCorrection.h"

#include "common/ErrorLog.h"
#include "common/Text.h"

#include <numbers>

namespace dv::results {
namespace {

constexpr char Procedure[] = "ModResultFile - RadioCorrection";

/// The mean over the reference area, in which samples behind the last count as 0. An area that begins before the
/// first sample begins with it.
std::optional<float> Background(const formats::ResultSegment& segment, const formats::QuantificationTable& table)
{
    constexpr double MillisecondsPerMinute = 60000;
    const auto indexAt = [&](float minutes) {
        return RoundToWhole<std::int64_t>(minutes * MillisecondsPerMinute / segment.Header.SliceWidth);
    };
    const std::int64_t start = indexAt(table.ReferenceAreaStart);
    const std::int64_t end = indexAt(table.ReferenceAreaEnd);
    const std::int64_t first = std::max<std::int64_t>(start, 0);
    if (end <= start || end < first)
        return std::nullopt;
    const std::int64_t last = std::min<std::int64_t>(end, std::ssize(segment.Samples) - 1);
    // Summed in single precision, like the samples themselves.
    float sum = 0;
    for (std::int64_t index = first; index <= last; ++index)
        sum += segment.Samples[static_cast<std::size_t>(index)];
    return sum / static_cast<float>(end - first + 1);
}

/// Nothing when a corrected sample is too large for a float.
std::optional<std::vector<float>> Corrected(std::vector<float> samples, double background, double meanLifeInSamples)
{
    double age = 0;
    for (float& sample : samples) {
        const double corrected = (sample - background) * std::exp(++age / meanLifeInSamples) + background;
        if (!(std::abs(corrected) <= std::numeric_limits<float>::max()))
            return std::nullopt;
        sample = static_cast<float>(corrected);
    }
    return samples;
}

} // namespace

std::optional<double> HalfLifeSeconds(const formats::QuantificationTable& table)
{
    constexpr std::array<double, 4> SecondsPerUnit{1, 60, 3600, 365.25 * Date::SecondsPerDay};
    const auto unit = static_cast<std::size_t>(table.HalfLifeUnit);
    return unit < SecondsPerUnit.size() ? std::optional(table.HalfLife * SecondsPerUnit[unit]) : std::nullopt;
}

void RadioCorrection(formats::ResultSegment& segment, const formats::QuantificationTable& table, ErrorLog& errors)
{
    const double halfLife = HalfLifeSeconds(table).value_or(0);
    if (halfLife == 0 || table.ReferenceAreaEnd == table.ReferenceAreaStart)
        return;
    const std::optional<float> background = Background(segment, table);
    if (!background)
        return errors.LogError(Procedure, "No valid reference area defined!");

    const double sliceSeconds = InSeconds(Milliseconds(segment.Header.SliceWidth));
    const auto meanLife = static_cast<float>(halfLife / sliceSeconds / std::numbers::ln2);
    std::optional<std::vector<float>> corrected = Corrected(segment.Samples, *background, meanLife);
    if (!corrected)
        return errors.Report("Error while correcting Resultfile", Procedure, {"Overflow"});

    segment.Samples = *std::move(corrected);
    const auto [lowest, highest] = std::ranges::minmax(segment.Samples);
    segment.Header.MinValue = std::min(segment.Header.MinValue, lowest);
    segment.Header.MaxValue = std::max(segment.Header.MaxValue, highest);
}

} // namespace dv::results
