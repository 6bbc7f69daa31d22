#pragma once

#include "results/StoredRun.h"

/// The tables of a run report as texts, before there is a page.
namespace dv::reports {

struct ReportRow {
    QStringList Cells;
    /// The last cell is bold.
    bool Emphasis = false;
    /// An empty row with a rule follows.
    bool EndsGroup = false;
};

struct ReportTable {
    std::vector<ReportRow> Rows;
    /// The protocol goes on behind the last row, so a page that this row fills is still followed by another.
    bool OpenEnded = false;
};

/// A number of a table, with two decimals.
QString Figure(float value);

/// A row for each peak of the shown channels: channel (in its first row only), number, name, apex in minutes of the
/// run, height in the channel's unit, area as stored, and its share of the channel's total. A channel whose table was
/// full ends with its `LeftOutNote` in the name's column.
ReportTable IntegrationRows(const results::StoredRun& run, formats::ChannelSet shown);

/// These three have the time and the text of a protocol line.
ReportTable ChecklistRows(const results::StoredRun& run);
ReportTable ManualOperationRows(const results::StoredRun& run);
ReportTable RunProtocolRows(const results::StoredRun& run);

} // namespace dv::reports
