#pragma once

#include <string>

namespace dv::katro {

/// Writes a result file's samples to `baseName` + ".sli" and its peak tables to `baseName` + ".rpt", as
/// docs/board-library.md shows them. Returns KatroOk, KatroUnreadableFile or KatroUnwritableFile.
int WriteSlices(const std::string& resultPath, const std::string& baseName);

} // namespace dv::katro
