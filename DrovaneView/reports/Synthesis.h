#pragma once

#include "results/StoredRun.h"

/// What a radiosynthesis produced, worked out from its result file alone.
namespace dv::reports {

/// A line of the quantification with the peaks found in its window; without a peak its numbers are 0.
struct SynthesisLine {
    QString Name;
    /// Both times are minutes from the start of the UV channel.
    float RetUv = 0, AreaUv = 0;
    /// The area in thousands.
    float RetActivity = 0, AreaActivity = 0;
    float Amount = 0;
};

struct SynthesisTable {
    /// Empty unless the UV channel and the activity channel both have peaks.
    std::vector<SynthesisLine> Lines;
    float UvAreaTotal = 0, ActivityAreaTotal = 0, AmountTotal = 0;
};

/// Pairs each line with the first peaks in its window that no earlier line has taken or passed. The UV channel is the
/// calibration channel; the activity channel is the lowest decay-corrected one that is neither start nor product.
SynthesisTable MatchQuantification(const results::StoredRun& run);

/// A row for each line, and the totals. Nothing for an empty table.
std::vector<QStringList> SynthesisRows(const SynthesisTable& table);

struct SummaryRow {
    QString Label, Value;
};

/// Start activity, product activity, specific activity and yield. Nothing unless both activities are positive.
std::vector<SummaryRow> ActivitySummary(const results::StoredRun& run, const SynthesisTable& table);

} // namespace dv::reports
