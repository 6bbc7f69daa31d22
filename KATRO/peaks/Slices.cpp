#include "KATRO/peaks/Slices.h"

#include "KATRO/KATRO.h"
#include "formats/Files.h"
#include "formats/Numbers.h"
#include "formats/ResultFile.h"

namespace dv::katro {
namespace {

using formats::FormatInvariant;
using formats::ResultFile;
using formats::ResultSegment;

constexpr auto LineEnd = "\r\n";
constexpr auto TimeFormat = "0.000";

/// One line of cells with tabs between them. A tab or line break in a name would shift the cells behind it.
std::string Row(std::initializer_list<std::string> cells)
{
    std::string row;
    for (std::string cell : cells) {
        std::ranges::replace_if(
            cell, [](unsigned char c) { return c < ' '; }, ' ');
        row += cell + '\t';
    }
    row.pop_back();
    return row + LineEnd;
}

std::string Heading(const std::string& title, const formats::Path& path, const ResultFile& file)
{
    return Row({title}) + Row({"Result File", path.filename()}) + Row({"Sample", file.Header.SampleName.Text()}) +
           Row({"Method", file.MethodFileTitle.Text()}) + Row({"Operator", file.Header.UserName.Text()}) +
           Row({"Run Start", formats::FormatDate(file.Header.StartTime, "dd.mm.yyyy hh:nn:ss")});
}

std::string ChannelHeading(const formats::ResultChannelHeader& header)
{
    return LineEnd + Row({"Channel", FormatInvariant(header.Channel)}) + Row({"Name", header.Name.Text()}) +
           Row({"Unit", header.Unit.Text()});
}

std::string SliceBlock(const ResultSegment& segment)
{
    const formats::ResultChannelHeader& header = segment.Header;
    std::string block = ChannelHeading(header) + Row({"Start [min]", FormatInvariant(header.StartTime, TimeFormat)}) +
                        Row({"Slice Width [ms]", FormatInvariant(header.SliceWidth)}) +
                        Row({"Slices", FormatInvariant(header.Points)});
    for (const float sample : segment.Samples) {
        const auto value = static_cast<float>(sample * header.ScaleFactor * header.Factor + header.Offset);
        block += (std::isfinite(value) ? FormatInvariant(value) : "NaN") + LineEnd;
    }
    return block;
}

std::string PeakBlock(const ResultSegment& segment)
{
    const formats::ResultChannelHeader& header = segment.Header;
    const auto time = [&](float minutes) { return FormatInvariant(header.StartTime + minutes, TimeFormat); };
    const auto border = [](int kind) { return kind == KatroDrop ? "V" : "B"; };
    double total = 0;
    for (const auto& peak : segment.Peaks)
        total += peak.Area;

    std::string block =
        ChannelHeading(header) + Row({"Peaks", FormatInvariant(segment.Peaks.size())}) +
        Row({"No", "Apex [min]", "Start [min]", "End [min]", "Height", "Area", "Area [%]", "Amount", "Type"});
    int number = 0;
    for (const auto& peak : segment.Peaks) {
        block += Row({FormatInvariant(++number), time(peak.ApexTime), time(peak.StartTime), time(peak.EndTime),
                      FormatInvariant(peak.Height * header.Factor), FormatInvariant(peak.Area * header.Factor),
                      FormatInvariant(total != 0 ? 100 * peak.Area / total : 0, "0.00"), FormatInvariant(peak.Amount),
                      std::string(border(peak.StartKind)) + border(peak.EndKind)});
    }
    return block;
}

} // namespace

int WriteSlices(const std::string& resultPath, const std::string& baseName)
{
    const auto bytes = formats::ReadResultFileBytes(resultPath);
    if (!bytes)
        return KatroUnreadableFile;
    const auto file = formats::DecodeResultFile(*bytes);
    if (!file)
        return KatroUnreadableFile;

    std::string slices = Heading("Tessarin Slice File", resultPath, *file);
    std::string report = Heading("Tessarin Report File", resultPath, *file);
    for (int channel = 1; channel <= formats::MaxSegments; ++channel) {
        if (const ResultSegment* segment = file->FindSegment(channel)) {
            slices += SliceBlock(*segment);
            report += PeakBlock(*segment);
        }
    }
    const bool written = formats::ReplaceFile(baseName + ".sli", formats::ToWindows1252(slices)) &&
                         formats::ReplaceFile(baseName + ".rpt", formats::ToWindows1252(report));
    return written ? KatroOk : KatroUnwritableFile;
}

} // namespace dv::katro
