#include "formats/MethodLayout.h"

namespace dv::formats {
namespace {

constexpr ListLimit LineLimit{"lines", MaxLines};
constexpr ListLimit WindowLimit{"peak windows", MaxPeakWindows};
constexpr ListLimit ChecklistLimit{"checklist items"};

/// The second set of peak windows is counted in the high byte.
constexpr int SecondSetWeight = 256;

struct Counts {
    std::int16_t LineCount = 0;
    std::int16_t PeakWindowCount = 0;
    std::int16_t ChecklistCount = 0;
};

void HeaderFields(auto& header, auto& counts, FileVersion version, auto& io)
{
    io(header.Author, header.LastModification, header.Comment, header.SolventInfo, header.ColumnInfo, header.SampleInfo,
       header.ProgrammingMode, header.TimeUnit, header.VolumeUnit, header.ColumnVolumeUnit, header.ColumnVolume,
       header.SoundFilePath, header.SoundFileTitle, header.NextFilePath, header.NextFileTitle, header.ResultFileNaming,
       header.StartPumpsOnLoad, header.HoldStopsFlow, header.DisablePeaksampling, header.DisableThresholds,
       counts.LineCount, counts.PeakWindowCount);
    if (version.HasChecklist())
        io(counts.ChecklistCount);
    io(header.AutomaticPrint, header.DadParameters, header.Validated);
}

constexpr int OldChannelCount = 8;
constexpr int OldUserChannel = 9;
constexpr int OldSliceWidthParameter = 10;

void UpgradeChromatogramLine(TimeTableLine& line)
{
    ChannelSet channels;
    for (int channel = 1; channel <= OldChannelCount; ++channel)
        channels.Set(channel, line.Parameter[channel] == 1);
    channels.Set(ChannelSet::LastChannel, line.Parameter[OldUserChannel] == 1);
    line.Parameter = {line.Parameter[0], channels.LineMask(), line.Parameter[OldSliceWidthParameter]};
}

void UpgradeThresholdLine(TimeTableLine& line)
{
    float& source = line.Parameter[2];
    if (source > OldChannelCount)
        source += ChannelSet::LastChannel - OldUserChannel;
}

} // namespace

void ReadMethodLists(ListReader& in, FileVersion version, Method& method, std::vector<PeakWindow>* secondWindows)
{
    Counts counts;
    HeaderFields(method.Header, counts, version, in);
    in.ReadList(method.Lines, counts.LineCount, LineLimit);
    if (secondWindows) {
        in.ReadList(method.PeakWindows, counts.PeakWindowCount % SecondSetWeight, WindowLimit);
        in.ReadList(*secondWindows, counts.PeakWindowCount / SecondSetWeight, WindowLimit);
    } else {
        in.ReadList(method.PeakWindows, counts.PeakWindowCount, WindowLimit);
    }
    in.ReadList(method.Checklist, counts.ChecklistCount, ChecklistLimit);
}

void WriteMethodLists(ListWriter& out, FileVersion version, const Method& method,
                      const std::vector<PeakWindow>& secondWindows)
{
    const int windows =
        out.CountOf(method.PeakWindows, WindowLimit) + SecondSetWeight * out.CountOf(secondWindows, WindowLimit);
    const Counts counts{out.CountOf(method.Lines, LineLimit), static_cast<std::int16_t>(windows),
                        out.CountOf(method.Checklist, ChecklistLimit)};
    HeaderFields(method.Header, counts, version, out);
    out.WriteList(method.Lines);
    out.WriteList(method.PeakWindows);
    out.WriteList(secondWindows);
    if (version.HasChecklist())
        out.WriteList(method.Checklist);
}

std::size_t LargestMethodLists()
{
    ListWriter header;
    WriteMethodLists(header, FileVersion{}, {}, {});
    return std::move(header).Bytes().size() + LineLimit.Maximum * EncodedSize<TimeTableLine>() +
           WindowLimit.Maximum * EncodedSize<PeakWindow>() + ChecklistLimit.Maximum * EncodedSize<ChecklistItem>();
}

void UpgradeLines(std::vector<TimeTableLine>& lines, FileVersion version)
{
    if (version.HasChannelMasks())
        return;
    for (TimeTableLine& line : lines) {
        using enum TimeTableFunction;
        if (line.Function == StartChromatogram || line.Function == StopChromatogram)
            UpgradeChromatogramLine(line);
        else if (line.Function == Threshold)
            UpgradeThresholdLine(line);
    }
}

} // namespace dv::formats
