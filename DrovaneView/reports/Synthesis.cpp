#include "reports/Synthesis.h"

#include "common/Text.h"
#include "reports/ReportRows.h"
#include "results/DecayCorrection.h"

namespace dv::reports {
namespace {

using formats::PeakResultEntry;
using formats::QuantificationTable;
using results::LoadedChannel;
using results::StoredRun;

constexpr float ActivityAreaUnit = 1000;
constexpr double SecondsPerMinute = 60;

int ActivityChannel(const QuantificationTable& table)
{
    const std::vector<int> others =
        (table.DecayChannels() - formats::ChannelSet{table.StartChannel, table.ProductChannel}).Channels();
    return others.empty() ? 0 : others.front();
}

/// Hands out a channel's peaks in ascending order, each at most once.
class PeakMatcher {
public:
    explicit PeakMatcher(const LoadedChannel& channel) : channel(channel) {}

    /// The bounds and the peak are in minutes of the run.
    std::optional<PeakResultEntry> Take(float earliest, float latest)
    {
        for (std::size_t index = next; index < channel.Peaks.size(); ++index) {
            const PeakResultEntry peak = channel.InRunTerms(channel.Peaks[index]);
            if (earliest <= peak.ApexTime && peak.ApexTime <= latest) {
                next = index + 1;
                return peak;
            }
        }
        return std::nullopt;
    }

private:
    const LoadedChannel& channel;
    std::size_t next = 0;
};

QString ActivityText(const StoredRun& run, const results::MeasuredActivity& measured, int number)
{
    const bool timesStored = run.StartActivity.MeasuredAt.Days > 0 && run.ProductActivity.MeasuredAt.Days > 0;
    const Date time =
        timesStored ? measured.MeasuredAt : run.Header.StartTime.PlusSeconds(measured.StartTime * SecondsPerMinute);
    const LoadedChannel* channel = run.Channel(number);
    return FormatInvariant(measured.Activity, "0.000") + " " + (channel ? Trim(channel->Unit()) : "") +
           "  (measured at " + FormatDateEnglish(time, "hh:mm:ss") + ")";
}

QString SpecificActivityText(const SynthesisTable& table)
{
    if (!(table.UvAreaTotal > 0) || table.Lines.back().Amount == 0)
        return "-";
    const float specific = table.ActivityAreaTotal / table.Lines.back().Amount;
    return std::isfinite(specific) ? FormatInvariant(specific, "0.000") : "-";
}

/// Carries the product's activity back to the moment at which the start activity was measured.
std::optional<double> DecayFactor(const StoredRun& run)
{
    const QuantificationTable& table = run.Method.Quantification;
    const double halfLife = results::HalfLifeSeconds(table).value_or(0);
    if (!(halfLife > 0) || table.ProductChannel == table.StartChannel ||
        !table.DecayChannels().Contains(table.ProductChannel))
        return std::nullopt;
    return std::exp2((run.ProductActivity.StartTime - run.StartActivity.StartTime) * SecondsPerMinute / halfLife);
}

QString YieldText(const StoredRun& run)
{
    const double yield = 100.0 * run.ProductActivity.Activity / run.StartActivity.Activity;
    const auto percent = [](double value) { return FormatInvariant(static_cast<float>(value), "0.0") + " %"; };
    const std::optional<double> factor = DecayFactor(run);
    if (!factor || !(yield * *factor <= std::numeric_limits<float>::max()))
        return percent(yield);
    return percent(yield) + " (decay corrected: " + percent(yield * *factor) + ")";
}

} // namespace

SynthesisTable MatchQuantification(const StoredRun& run)
{
    const QuantificationTable& quantification = run.Method.Quantification;
    const LoadedChannel* uv = run.Channel(quantification.CalibrationChannel);
    const LoadedChannel* activity = run.Channel(ActivityChannel(quantification));
    if (!uv || !activity || uv->Peaks.empty() || activity->Peaks.empty())
        return {};

    const float uvStart = uv->Header.StartTime;
    PeakMatcher uvPeaks(*uv), activityPeaks(*activity);
    SynthesisTable table;
    for (const formats::QuantificationLine& expected : quantification.UsedLines()) {
        const auto bound = [&](double percent) {
            return static_cast<float>((1 + percent / 100) * expected.RetentionTime) + uvStart;
        };
        const float earliest = bound(-expected.WindowPercent), latest = bound(expected.WindowPercent);
        SynthesisLine line{Trim(ToQString(expected.PeakName))};
        if (const auto peak = uvPeaks.Take(earliest, latest)) {
            line.RetUv = peak->ApexTime - uvStart;
            line.AreaUv = peak->Area;
            line.Amount = peak->Amount;
        }
        if (const auto peak = activityPeaks.Take(earliest, latest)) {
            line.RetActivity = peak->ApexTime - uvStart;
            line.AreaActivity = peak->Area / ActivityAreaUnit;
        }
        table.UvAreaTotal += line.AreaUv;
        table.ActivityAreaTotal += line.AreaActivity;
        table.AmountTotal += line.Amount;
        table.Lines.push_back(line);
    }
    return table;
}

std::vector<QStringList> SynthesisRows(const SynthesisTable& table)
{
    std::vector<QStringList> rows;
    rows.reserve(table.Lines.size());
    for (const SynthesisLine& line : table.Lines) {
        rows.push_back({QString::number(rows.size() + 1), line.Name, Figure(line.RetUv), Figure(line.AreaUv),
                        Figure(line.RetActivity), Figure(line.AreaActivity),
                        line.Amount != 0 ? Figure(line.Amount) : "-"});
    }
    if (!rows.empty())
        rows.push_back(
            {"", "", "", Figure(table.UvAreaTotal), "", Figure(table.ActivityAreaTotal), Figure(table.AmountTotal)});
    return rows;
}

std::vector<SummaryRow> ActivitySummary(const StoredRun& run, const SynthesisTable& table)
{
    if (!(run.StartActivity.Activity > 0 && run.ProductActivity.Activity > 0))
        return {};
    const QuantificationTable& quantification = run.Method.Quantification;
    return {{"Start activity ", ActivityText(run, run.StartActivity, quantification.StartChannel)},
            {"Product activity ", ActivityText(run, run.ProductActivity, quantification.ProductChannel)},
            {"Specific activity ", SpecificActivityText(table)},
            {"Yield ", YieldText(run)}};
}

} // namespace dv::reports
