#pragma once

#include "formats/Result.h"
#include "method/Method.h"

/// What can be told of a run from its method alone.
namespace dv::run {

/// As a number of restarts.
inline constexpr int Unlimited = -1;

/// How often the run may restart: what its last restart event says, or else its last restart line; 0 without either.
int RestartCountOf(const method::Method& method);

/// Of the major pump.
bool SetsComposition(const method::Method& method);

/// Fails for a count that does not fit its table; the reader has checked those that the file's layout depends on.
Status CheckCounts(const method::Method& method);

/// In ms: what the board can sample at and a result file can hold.
constexpr bool IsSliceWidth(int milliseconds)
{
    return InRange(milliseconds, 100, std::numeric_limits<std::int16_t>::max());
}

/// The board has one sampling interval, so chromatograms that overlap must agree on it.
bool HasSliceWidthConflict(const method::Method& method);

/// The ml of solvents A to D that the major pump takes up to the last line. A FLASH line counts as `flashFlow`.
Numbered<float, SolventCount> SolventNeed(const method::Method& method, float flashFlow);

} // namespace dv::run
