#pragma once

#include "results/StoredRun.h"

namespace dv::results {

/// The peaks of the shown board channels as the operator reads them, a row each: channel (in its first row only),
/// number, name, retention time from the channel's start, height, absolute area, relative area and amount.
std::vector<QStringList> PeakResultRows(const StoredRun& run, formats::ChannelSet shown);

} // namespace dv::results
