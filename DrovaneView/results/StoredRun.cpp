#include "results/StoredRun.h"

#include "common/Paths.h"
#include "common/Text.h"
#include "results/PeakWindows.h"

namespace dv::results {
namespace {

/// An apex on the border of two windows belongs to the later one.
QString NameAt(float minute, const std::vector<formats::PeakWindow>& windows,
               const std::vector<PeakDetectionWindow>& spans)
{
    if (spans.empty())
        return "-";
    const auto span = std::find_if(spans.begin(), spans.end() - 1,
                                   [minute](const auto& candidate) { return minute < candidate.End; });
    return span->Start <= minute && minute <= span->End ? ToQString(windows[span - spans.begin()].Name) : "-";
}

} // namespace

QString StoredRun::Title() const
{
    return FileNameOf(Path);
}

formats::ChannelSet StoredRun::ChannelsWithData() const
{
    formats::ChannelSet channels;
    for (const LoadedChannel& channel : Channels)
        channels.Set(channel.Number(), channel.Header.Points > 0);
    return channels;
}

QStringList StoredRun::PeakNames(const LoadedChannel& channel) const
{
    const std::vector<PeakDetectionWindow> spans = PeakDetectionWindows(WindowsInUse(), method::FlowProfile(Method));
    QStringList names;
    for (const formats::PeakResultEntry& peak : channel.Peaks)
        names += NameAt(channel.InRunTerms(peak).ApexTime, WindowsInUse(), spans);
    return names;
}

} // namespace dv::results
