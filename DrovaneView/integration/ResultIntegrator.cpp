#include "integration/ResultIntegrator.h"

#include "common/BoardLibrary.h"
#include "common/Configuration.h"
#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "results/PeakWindows.h"
#include "results/ResultStorage.h"

namespace dv::integration {
namespace {

using formats::ResultFile;
using formats::ResultSegment;

/// Of several lines that match a peak the last one decides; a peak that none matches keeps its amount.
void Quantify(ResultSegment& segment, const formats::QuantificationTable& table)
{
    if (segment.Header.Channel != table.CalibrationChannel)
        return;
    for (formats::PeakResultEntry& peak : segment.Peaks) {
        for (const formats::QuantificationLine& line : table.UsedLines()) {
            if (line.Matches(peak.ApexTime))
                peak.Amount = peak.Area * line.Response;
        }
    }
}

/// `results` are the engine's `IntegratedPeaks` or a view's `LoadedChannel`; what the engine left out of a full table
/// stays out of an edited one.
void StoreResults(ResultFile& file, ResultSegment& segment, const auto& results, int leftOut,
                  std::optional<IntegrationMode> mode)
{
    segment.Peaks = results.Peaks;
    segment.Events = results.Events;
    formats::SetPeaksLeftOut(file.Header, segment.Header.Channel, leftOut);
    if (mode)
        segment.Flags = mode == IntegrationMode::ReintegrationWindows;
    Quantify(segment, file.Method.Quantification);
}

void TakeOverWindows(ResultFile& file, const results::StoredRun& view, IntegrationMode mode)
{
    file.ReintegrationWindows = view.ReintegrationWindows;
    file.Header.Reintegrated = mode == IntegrationMode::ReintegrationWindows;
}

} // namespace

bool ResultIntegrator::IntegrateResultfile(const QString& path, int channel)
{
    return Rewrite(path, [&](ResultFile& file) { return Integrate(file, path, channel, std::nullopt); });
}

bool ResultIntegrator::IntegrateResultfile(IntegrationMode mode, const results::StoredRun& view,
                                           formats::ChannelSet channels)
{
    return Rewrite(view.Path, [&](ResultFile& file) {
        TakeOverWindows(file, view, mode);
        for (const int channel : channels.Channels()) {
            if (const Status status = Integrate(file, view.Path, channel, mode); !status)
                return status;
        }
        return results::CheckSameRun(file, view.Header.StartTime);
    });
}

bool ResultIntegrator::KeepViewResults(IntegrationMode mode, const results::StoredRun& view, int channel)
{
    return Rewrite(view.Path, [&](ResultFile& file) {
        TakeOverWindows(file, view, mode);
        const results::LoadedChannel* edited = view.Channel(channel);
        if (ResultSegment* segment = file.FindSegment(channel); segment && edited)
            StoreResults(file, *segment, *edited, edited->PeaksLeftOut, mode);
        return results::CheckSameRun(file, view.Header.StartTime);
    });
}

bool ResultIntegrator::Rewrite(const QString& path, const Change& change)
{
    const Status status = results::RewriteResultFile(path, [&](ResultFile& file) {
        if (file.Segments.empty())
            return Status();
        file.Upgrade(config.PrintOptions);
        return change(file);
    });
    if (!status)
        errors.Report("Error while integrating Resultfile", "ModResultFile - IntegrateResultfile", status.Error());
    return static_cast<bool>(status);
}

Status ResultIntegrator::Integrate(ResultFile& file, const QString& path, int channel,
                                   std::optional<IntegrationMode> mode) const
{
    ResultSegment* segment = file.FindSegment(channel);
    if (!segment)
        return {};

    IntegratedPeaks found;
    if (!settings.IntegrateInhibit[channel]) {
        const method::FlowProfile profile(file.Method);
        const auto& windows =
            mode == IntegrationMode::ReintegrationWindows ? file.ReintegrationWindows : file.Method.PeakWindows;
        std::vector<float> drops = segment->LimiterTimes;
        for (float& drop : drops)
            drop = profile.ConvertToTime(drop);
        found = board.Peak(path, results::PeakDetectionWindows(windows, profile), drops, channel);
    }

    switch (found.Status) {
    case PeakStatus::Done: StoreResults(file, *segment, found, found.LeftOut, mode); return {};
    case PeakStatus::NoSuchChannel: return {};
    case PeakStatus::NoMemory: return Failure{"Out of memory"};
    default: return Failure{"The peak detection cannot read the file"};
    }
}

} // namespace dv::integration
