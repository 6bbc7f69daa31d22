#pragma once

#include "formats/FileVersion.h"
#include "formats/MethodRecords.h"
#include "formats/RecordLists.h"

/// What control files and result files share: a method's header with its lines, peak windows and checklist behind it.
namespace dv::formats {

/// `secondWindows` is a result file's reintegration set, and null for a control file.
void ReadMethodLists(ListReader& in, FileVersion version, Method& method, std::vector<PeakWindow>* secondWindows);
void WriteMethodLists(ListWriter& out, FileVersion version, const Method& method,
                      const std::vector<PeakWindow>& secondWindows);

/// The most bytes that header and lists can take, with one set of peak windows.
std::size_t LargestMethodLists();

/// Gives the lines of a method read from a file of that version the meaning they have today.
void UpgradeLines(std::vector<TimeTableLine>& lines, FileVersion version);

} // namespace dv::formats
