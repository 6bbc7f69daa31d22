#pragma once

#include "results/StoredRun.h"

namespace dv::results {

/// The peaks of the shown board channels as the operator reads them, a row each: channel (in its first row only),
/// number, name, retention time from the channel's start, height, absolute area, relative area and amount. Behind the
/// peaks of a channel whose table was full a row with its `LeftOutNote` in the name's column, and no number.
std::vector<QStringList> PeakResultRows(const StoredRun& run, formats::ChannelSet shown);

/// That a full table left peaks out, and how many; empty for a channel whose table held every peak.
QString LeftOutNote(const LoadedChannel& channel);

} // namespace dv::results
