#pragma once

#include "formats/ResultFile.h"

namespace dv {
class ErrorLog;
}

namespace dv::results {

/// Nothing for a unit that does not exist.
std::optional<double> HalfLifeSeconds(const formats::QuantificationTable& table);

/// Corrects what lies above the background back to the start of the recording, and widens the header's extremes. The
/// background is the mean of the table's reference area. Without a half-life or such an area nothing happens; when the
/// correction cannot be made it is logged, and the samples stay as they are.
void RadioCorrection(formats::ResultSegment& segment, const formats::QuantificationTable& table, ErrorLog& errors);

} // namespace dv::results
