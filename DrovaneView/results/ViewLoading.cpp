#include "results/ViewLoading.h"

#include "common/ErrorLog.h"
#include "results/ResultReader.h"

namespace dv::results {
namespace {

void TakeHeader(ViewChannel& entry, const LoadedChannel& channel)
{
    entry.Recorded = entry.Recorded || channel.Header.Points > 0;
    entry.Name = channel.Name();
    entry.Unit = channel.Unit();
    entry.Offset = channel.Header.Offset;
    entry.Factor = channel.Header.Factor;
}

void MergeChannel(ChromatogramView& view, const LoadedChannel& channel)
{
    ViewChannel& entry = view.Channels[channel.Number()];
    const formats::ResultChannelHeader& header = channel.Header;
    TakeHeader(entry, channel);
    entry.ChannelValueMin = std::min(entry.ChannelValueMin, header.MinValue);
    entry.ChannelValueMax = std::max(entry.ChannelValueMax, header.MaxValue);
    entry.ChannelStart = std::max(entry.ChannelStart, header.StartTime);
    entry.ChannelLength = std::max(entry.ChannelLength, header.Length);
    entry.AxisStart = std::max(entry.AxisStart, view.PositionAt(header.StartTime));
}

/// The axis begins where the method starts a channel, which may be a moment before its first sample.
void StartAxesAsProgrammed(ChromatogramView& view, const formats::Method& method)
{
    const auto starts = method::ChromatogramStarts(method.Lines);
    for (int channel = 1; channel <= MaxChannels; ++channel)
        view.Channels[channel].AxisStart = starts[channel].value_or(view.Channels[channel].AxisStart);
}

} // namespace

void LoadView(ViewMode mode, ChromatogramView& view, const StoredRun& run)
{
    const bool ownMethod = mode == ViewMode::Editor;
    for (ViewChannel& entry : view.Channels)
        entry =
            ownMethod ? ViewChannel{.ChannelStart = entry.ChannelStart, .AxisStart = entry.AxisStart} : ViewChannel{};
    if (!ownMethod) {
        view.GetFlowProfile(run.Method);
        view.LoadFunctionLines(run.Method.Lines);
    }
    for (const LoadedChannel& channel : run.Channels) {
        ViewChannel& entry = view.Channels[channel.Number()];
        TakeHeader(entry, channel);
        entry.ChannelValueMin = channel.Curve.ValueMin;
        entry.ChannelValueMax = channel.Curve.ValueMax;
        view.SetChannelSpan(channel.Number(), ownMethod ? entry.ChannelStart : channel.Header.StartTime,
                            channel.Header.Length);
    }
    if (mode == ViewMode::Editor || mode == ViewMode::Print)
        view.ShowChannel = run.ChannelsWithData();
    if (mode == ViewMode::Print)
        view.ShowGradient = view.ShowEventMarks = true;
    view.Loaded = true;
}

std::vector<StoredRun> LoadComparedRuns(const QStringList& paths, ErrorLog& errors)
{
    std::vector<StoredRun> runs;
    for (const QString& path : paths) {
        Result<StoredRun> run = ReadStoredRun(path);
        if (!run)
            errors.Report("Error while Loading Resultfile !", "ModResultFile - GetCompareScaling", run.Error());
        runs.push_back(run ? *std::move(run) : StoredRun());
    }
    return runs;
}

void GetCompareScaling(ChromatogramView& view, std::span<const StoredRun> runs, bool selectFirst)
{
    view.Channels = {};
    const auto first = std::ranges::find_if(runs, &StoredRun::IsLoaded);
    view.Loaded = first != runs.end();
    if (!view.Loaded)
        return;
    view.GetFlowProfile(first->Method);
    for (const StoredRun& run : runs) {
        for (const LoadedChannel& channel : run.Channels)
            MergeChannel(view, channel);
        if (selectFirst && !run.Channels.empty())
            view.ShowChannel.Set(run.Channels.front().Number());
        if (&run == &*first)
            StartAxesAsProgrammed(view, run.Method);
    }
    for (ViewChannel& entry : view.Channels) {
        const float end = view.PositionAt(entry.ChannelStart + entry.ChannelLength);
        entry.AxisLength = view.FlowProfile ? end - entry.AxisStart : entry.ChannelLength;
    }
}

std::vector<ChannelButton> ShowChannelButtons(const ChromatogramView& view)
{
    std::vector<ChannelButton> buttons;
    for (int channel = 1; channel <= MaxChannels; ++channel) {
        if (view.Channels[channel].Recorded)
            buttons.push_back({channel, "Show " + view.Channels[channel].Name.trimmed()});
    }
    return buttons;
}

} // namespace dv::results
