#include "results/PeakResults.h"

#include "common/Limits.h"
#include "common/Text.h"

namespace dv::results {
namespace {

QString Figure(float value)
{
    return FormatInvariant(value, "0.00");
}

void AddRows(std::vector<QStringList>& rows, const LoadedChannel& channel, const QStringList& names)
{
    float totalArea = 0;
    for (const formats::PeakResultEntry& peak : channel.Peaks)
        totalArea += std::abs(peak.Area);

    for (int index = 0; index < std::ssize(channel.Peaks); ++index) {
        const formats::PeakResultEntry& peak = channel.Peaks[index];
        const float area = std::abs(peak.Area);
        rows.push_back({index == 0 ? channel.Name() : "", QString::number(index + 1), names[index],
                        Figure(peak.ApexTime), Figure(channel.Scaled(peak.Height)),
                        Figure(area * channel.Header.Factor), totalArea > 0 ? Figure(area / totalArea * 100) : "-",
                        Figure(peak.Amount)});
    }
    if (const QString note = LeftOutNote(channel); !note.isEmpty())
        rows.push_back({"", "", note, "", "", "", "", ""});
}

} // namespace

QString LeftOutNote(const LoadedChannel& channel)
{
    if (channel.PeaksLeftOut <= 0)
        return {};
    return QString("The peak table is full: %1 %2 left out.")
        .arg(channel.PeaksLeftOut)
        .arg(channel.PeaksLeftOut == 1 ? "peak was" : "peaks were");
}

std::vector<QStringList> PeakResultRows(const StoredRun& run, formats::ChannelSet shown)
{
    std::vector<QStringList> rows;
    for (const int number : (shown - formats::ChannelSet{UserChannelNumber}).Channels()) {
        if (const LoadedChannel* channel = run.Channel(number))
            AddRows(rows, *channel, run.PeakNames(*channel));
    }
    return rows;
}

} // namespace dv::results
