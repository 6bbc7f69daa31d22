#pragma once

#include "common/Limits.h"
#include "formats/MethodRecords.h"

#include <optional>

namespace dv {
struct IntegrationPresetSettings;
}

/// A method is a plain value: the run, the editor and every view own their copy. Lines are addressed by their index
/// in `Method::Lines`, from 0.
namespace dv::method {

using formats::ChannelSet;
using formats::Method;
using formats::PeakSituation;
using formats::PeakWindow;
using formats::ProgrammingMode;
using formats::TimeTableFunction;
using formats::TimeTableHeader;
using formats::TimeTableLine;

/// In place of an index.
inline constexpr int NoLine = -1;

/// Makes it a new method, programmed in minutes. Only its pump and sampling switches stay as they are.
void ClearTimeTable(Method& method, const formats::PrintoutSettings& printOptions, formats::Date now);

/// What every peak window starts as.
PeakWindow NewPeakWindow(const IntegrationPresetSettings& presets);

/// By position; lines of equal position keep their order. Returns where the line at `selected` has gone.
int SortTimeTable(std::vector<TimeTableLine>& lines, int selected = NoLine);

/// Returns the line to select next, which may be `NoLine`; nothing, and no change, when there is no such line.
std::optional<int> DeleteFunctionLine(Method& method, int line);

/// Moves a line, and with a threshold also its end. Sort afterwards.
void ShiftLine(TimeTableLine& line, float amount);

/// Converts all positions, threshold ends and peak windows when going from time to a volume mode or back. Whoever
/// has positions of their own to convert takes a `FlowProfile` first.
void ChangeProgrammingMode(Method& method, ProgrammingMode mode);

/// The room that a method's lines take in a picture.
struct MethodExtent {
    /// 1.1 times the largest position or threshold end.
    float TimeMax = 0;
    /// Of the threshold levels. Without a threshold they are 999999 and 100; a largest level of 0 gives 100 too.
    float LevelMin = 999999;
    float LevelMax = 100;
};
MethodExtent ExtentOf(const std::vector<TimeTableLine>& lines);

/// By channel, the position of its last "Start Chromatogram" line.
Numbered<std::optional<float>, MaxChannels> ChromatogramStarts(const std::vector<TimeTableLine>& lines);

} // namespace dv::method
