#include "method/Method.h"

#include "common/Paths.h"
#include "common/Settings.h"
#include "method/FlowProfile.h"
#include "method/LineParameters.h"

#include <numeric>

namespace dv::method {
namespace {

constexpr float AxisMargin = 1.1f;
constexpr float NewDrawWidth = 1.5f;

bool IsThreshold(const TimeTableLine& line)
{
    return line.Function == TimeTableFunction::Threshold;
}

void ConvertLine(TimeTableLine& line, const auto& convert)
{
    line.Position = convert(line.Position);
    if (IsThreshold(line))
        SetThresholdEnd(line, convert(ParametersOf<ThresholdLine>(line).End));
}

} // namespace

void ClearTimeTable(Method& method, const formats::PrintoutSettings& printOptions, formats::Date now)
{
    const TimeTableHeader old = method.Header;
    method = {.Header = {.LastModification = now,
                         .TimeUnit = formats::TimeUnit::Minutes,
                         .VolumeUnit = formats::VolumeUnit::Millilitres,
                         .ColumnVolumeUnit = formats::VolumeUnit::Millilitres,
                         .ResultFileNaming = {.AutoIncrement = true},
                         .StartPumpsOnLoad = old.StartPumpsOnLoad,
                         .HoldStopsFlow = old.HoldStopsFlow,
                         .DisablePeaksampling = old.DisablePeaksampling,
                         .DisableThresholds = old.DisableThresholds,
                         .AutomaticPrint = old.AutomaticPrint},
              .Printout = printOptions};
    method.Printout.Set(formats::ReportOption::AutomaticReportPrinting, false);
    method.Printout.Headline = (ExeName() + " Report").toStdString();
    method.Printout.FontName = "Arial";
    method.Printout.DrawWidth = NewDrawWidth;
}

PeakWindow NewPeakWindow(const IntegrationPresetSettings& presets)
{
    return {.MaxFractions = 1,
            .EndSamplingAtWindowEnd = true,
            .FilterFactor = RoundToWhole<std::int16_t>(presets.FilterFactor),
            .SlopeSensitivity = presets.SlopeSensitivity,
            .MaxBaseline = presets.MaxBaselineLevel};
}

int SortTimeTable(std::vector<TimeTableLine>& lines, int selected)
{
    // Lines are large, so their indexes are sorted and each is copied once.
    std::vector<int> order(lines.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, {}, [&lines](int index) { return lines[index].Position; });

    std::vector<TimeTableLine> sorted;
    sorted.reserve(lines.size());
    for (const int index : order)
        sorted.push_back(lines[index]);
    lines = std::move(sorted);

    const auto found = std::ranges::find(order, selected);
    return found == order.end() ? selected : static_cast<int>(found - order.begin());
}

std::optional<int> DeleteFunctionLine(Method& method, int line)
{
    if (line < 0 || line >= std::ssize(method.Lines))
        return std::nullopt;
    method.Lines.erase(method.Lines.begin() + line);
    return std::min(line, static_cast<int>(method.Lines.size()) - 1);
}

void ShiftLine(TimeTableLine& line, float amount)
{
    ConvertLine(line, [amount](float position) { return position + amount; });
}

void ChangeProgrammingMode(Method& method, ProgrammingMode mode)
{
    const bool toTime = mode == ProgrammingMode::Time;
    if (toTime != (method.Header.ProgrammingMode == ProgrammingMode::Time)) {
        const FlowProfile profile(method);
        const auto convert = [&](float position) {
            return toTime ? profile.ConvertToTime(position) : profile.ConvertToVolume(position);
        };
        for (TimeTableLine& line : method.Lines)
            ConvertLine(line, convert);
        for (PeakWindow& window : method.PeakWindows) {
            window.StartPosition = convert(window.StartPosition);
            window.EndPosition = convert(window.EndPosition);
        }
    }
    method.Header.ProgrammingMode = mode;
}

MethodExtent ExtentOf(const std::vector<TimeTableLine>& lines)
{
    MethodExtent extent;
    std::optional<float> highestLevel;
    for (const TimeTableLine& line : lines) {
        extent.TimeMax = std::max(extent.TimeMax, line.Position * AxisMargin);
        if (IsThreshold(line)) {
            const auto threshold = ParametersOf<ThresholdLine>(line);
            extent.TimeMax = std::max(extent.TimeMax, threshold.End * AxisMargin);
            extent.LevelMin = std::min(extent.LevelMin, threshold.Level);
            highestLevel = std::max(highestLevel.value_or(threshold.Level), threshold.Level);
        }
    }
    if (highestLevel.value_or(0) != 0)
        extent.LevelMax = *highestLevel;
    return extent;
}

Numbered<std::optional<float>, MaxChannels> ChromatogramStarts(const std::vector<TimeTableLine>& lines)
{
    Numbered<std::optional<float>, MaxChannels> starts;
    for (const TimeTableLine& line : lines) {
        if (line.Function != TimeTableFunction::StartChromatogram)
            continue;
        for (const int channel : ParametersOf<StartChromatogramLine>(line).Channels.Channels())
            starts[channel] = line.Position;
    }
    return starts;
}

} // namespace dv::method
