#include "methodgraphics/ListingRows.h"

#include "common/DeviceNames.h"
#include "method/Units.h"
#include "methodgraphics/PrintedLineTexts.h"

namespace dv::methodgraphics {
namespace {

using namespace method;

constexpr std::pair<PeakSituation, const char*> Situations[] = {{PeakSituation::WindowStart, "Peakwindow Start"},
                                                                {PeakSituation::PeakStart, "Peak Start"},
                                                                {PeakSituation::Valley, "Peak Valley"},
                                                                {PeakSituation::Shoulder, "Peak Shoulder"},
                                                                {PeakSituation::PeakEnd, "Peak End"},
                                                                {PeakSituation::WindowEnd, "Peakwindow End"}};

QString Trimmed(const auto& text)
{
    return Trim(ToQString(text));
}

QString PositionHeading(const TimeTableHeader& header)
{
    return GetUnitCaption(0, header, UnitCaptionStyle::UnitColumnCaption);
}

std::vector<HeaderRow> HeaderRows(const TimeTableHeader& header, const QString& name)
{
    return {{"Name ", name},
            {"Author ", Trimmed(header.Author)},
            {"Comment ", Trimmed(header.Comment)},
            {"Last modification ", FormatDateEnglish(header.LastModification, "dddd, dd.mm.yyyy")},
            {"Column ", Trimmed(header.ColumnInfo)},
            {"Sample ", Trimmed(header.SampleInfo)},
            {"Solvent A ", Trimmed(header.SolventInfo[1])},
            {"Solvent B ", Trimmed(header.SolventInfo[2])},
            {"Solvent C ", Trimmed(header.SolventInfo[3])},
            {"Solvent D ", Trimmed(header.SolventInfo[4])},
            {"Programming Mode ", PositionHeading(header)}};
}

ListingSection TimeTable(const Method& listed, const Descriptions& words, const PrintedLineTexts& texts)
{
    RowGroup table;
    for (int number = 1; const TimeTableLine& line : listed.Lines) {
        QStringList parameters = texts.ListingParameters(line);
        const QString position = GetUnitCaption(line.Position, listed.Header, UnitCaptionStyle::UnitValue);
        table.Rows.push_back({{Whole(number++), position, words.FunctionText(line), parameters.takeFirst()}});
        for (const QString& parameter : parameters)
            table.Rows.push_back({{"", "", "", parameter}, true});
    }
    return {
        SectionKind::TimeTable, "Time Table", {"No", PositionHeading(listed.Header), "Function", "Parameter"}, {table}};
}

ListingSection CheckList(const Method& listed)
{
    RowGroup items;
    for (const formats::ChecklistItem& item : listed.Checklist)
        items.Rows.push_back({{item.IsCheckBox() ? "Check Box" : "User Input", ToQString(item.Requirement)}});
    ListingSection section{SectionKind::CheckList, "Check List", {"Type", "Text"}, {}};
    if (!items.Rows.empty())
        section.Groups.push_back(std::move(items));
    return section;
}

ListingSection PeakSampling(const Method& listed, const Descriptions& words)
{
    ListingSection section{SectionKind::PeakSampling,
                           "Peaksampling Configuration",
                           {"Peakwindow", "Situation", "Device", "Operation"},
                           {}};
    for (const PeakWindow& window : listed.PeakWindows) {
        RowGroup events{Trimmed(window.Name), {}};
        for (const auto& [situation, label] : Situations) {
            for (const SamplingEvent& event : window.EventsAt(situation).Events()) {
                const auto [device, operation] = words.DescribeSamplingEvent(event);
                events.Rows.push_back({{"", label, Trim(device), Trim(operation)}});
            }
        }
        if (!events.Rows.empty())
            section.Groups.push_back(std::move(events));
    }
    return section;
}

RowGroup WindowBlock(const PeakWindow& window, const TimeTableHeader& header, const Configuration& config)
{
    const QString range = "Time = " + PrintedPosition(window.StartPosition, header) + " - " +
                          PrintedPosition(window.EndPosition, header) + "  /  " +
                          "Data Source = " + Trim(ChannelName(config, window.Channel()));
    const QString detection = "Filter Factor = " + Whole(window.FilterFactor) +
                              " Slices  /  Slope Sensitivity = " + FormatInvariant(window.SlopeSensitivity) +
                              " µV/sec  /  Maximum Baseline = " + FormatInvariant(window.MaxBaseline) + " mV";
    const QString fractions =
        "Max. Fractions = " + Whole(window.MaxFractions) +
        (window.ExcessiveFractions ? "  ( Excessive Fractions to Waste )" : "  ( Excessive Fractions to Previous )") +
        (window.EndSamplingAtWindowEnd ? "   /  End Sampling at Window End" : "");
    RowGroup block{Trimmed(window.Name), {}};
    for (const QString& text : {range, detection, fractions})
        block.Rows.push_back({QStringList{"", text}});
    return block;
}

ListingSection PeakWindows(const Method& listed, const Configuration& config)
{
    ListingSection section{SectionKind::PeakWindows, "Peakwindow Configuration", {"Peakwindow", "Parameter"}, {}};
    for (const PeakWindow& window : listed.PeakWindows)
        section.Groups.push_back(WindowBlock(window, listed.Header, config));
    return section;
}

} // namespace

Listing ListMethod(const Method& listed, const QString& fileTitle, bool modified, const Configuration& config,
                   const Settings& settings)
{
    const Descriptions words(config, settings);
    const bool validated = listed.Header.Validated && !modified;
    Listing listing{HeaderRows(listed.Header, Trim(fileTitle) + (validated ? " ( Validated File )" : "")),
                    {TimeTable(listed, words, PrintedLineTexts(config, settings, listed.Header)), CheckList(listed),
                     PeakSampling(listed, words), PeakWindows(listed, config)}};
    std::erase_if(listing.Sections, [](const ListingSection& section) { return section.Groups.empty(); });
    return listing;
}

} // namespace dv::methodgraphics
