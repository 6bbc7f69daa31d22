#include "reports/ReportRows.h"

#include "common/Text.h"
#include "results/PeakResults.h"

namespace dv::reports {
namespace {

void AddPeaks(std::vector<ReportRow>& rows, const results::LoadedChannel& channel, const QStringList& names)
{
    float areaTotal = 0;
    for (const formats::PeakResultEntry& peak : channel.Peaks)
        areaTotal += peak.Area;

    for (int index = 0; index < std::ssize(channel.Peaks); ++index) {
        const formats::PeakResultEntry peak = channel.InRunTerms(channel.Peaks[index]);
        rows.push_back(
            {{index == 0 ? channel.Name() : "", QString::number(index + 1), names[index], Figure(peak.ApexTime),
              Figure(peak.Height), Figure(peak.Area), areaTotal != 0 ? Figure(peak.Area / areaTotal * 100) : "-"}});
    }
    if (const QString note = results::LeftOutNote(channel); !note.isEmpty())
        rows.push_back({{"", "", note, "", "", "", ""}});
}

bool IsChecklistLine(const QString& text)
{
    return text.contains("Checklist");
}

ReportTable SelectLines(const results::StoredRun& run, bool (*wanted)(const QString& text))
{
    ReportTable table;
    for (const formats::ProtocolLine& line : run.Protocol) {
        const QString text = Trim(ToQString(line.Text));
        table.OpenEnded = !wanted(text);
        if (!table.OpenEnded)
            table.Rows.push_back({{FormatDateEnglish(line.Time, "hh:mm:ss"), text}});
    }
    return table;
}

} // namespace

QString Figure(float value)
{
    return FormatInvariant(value, "0.00");
}

ReportTable IntegrationRows(const results::StoredRun& run, formats::ChannelSet shown)
{
    ReportTable table;
    for (const int number : shown.Channels()) {
        const results::LoadedChannel* channel = run.Channel(number);
        if (!channel || channel->Peaks.empty())
            continue;
        if (!table.Rows.empty())
            table.Rows.back().EndsGroup = true;
        AddPeaks(table.Rows, *channel, run.PeakNames(*channel));
    }
    return table;
}

ReportTable ChecklistRows(const results::StoredRun& run)
{
    return SelectLines(run, IsChecklistLine);
}

ReportTable ManualOperationRows(const results::StoredRun& run)
{
    return SelectLines(run, [](const QString& text) { return (text + ' ').toUpper().contains("MANUAL "); });
}

ReportTable RunProtocolRows(const results::StoredRun& run)
{
    ReportTable table = SelectLines(run, [](const QString& text) { return !IsChecklistLine(text); });
    for (ReportRow& row : table.Rows)
        row.Emphasis = row.Cells.last().contains("Manual");
    return table;
}

} // namespace dv::reports
