#pragma once

#include "formats/ResultRecords.h"
#include "method/Method.h"

#include <QString>

namespace dv {
class ErrorLog;
class Operator;
} // namespace dv

/// The calibration lines of a method. They are addressed by their index in `QuantificationTable::UsedLines`, from 0.
namespace dv::method {

using formats::QuantificationTable;

/// As typed.
struct QuantificationDraft {
    QString PeakName, RetentionTime, WindowPercent, Amount;
};

/// Writes over `line`, or adds one for `NoLine`, with a response of 1, and sorts by retention time. Returns where the
/// line stands then; nothing, and no change, when the table is full or has no such line.
std::optional<int> SetQuantificationLine(QuantificationTable& table, const QuantificationDraft& draft, int line);
bool DeleteQuantificationLine(QuantificationTable& table, int line);

/// Every line that matches a peak gets the response amount / area; of several peaks the last one decides. A peak
/// without area changes nothing.
void SetResponses(QuantificationTable& table, std::span<const formats::PeakResultEntry> peaks);

/// Sets the responses from a channel's peaks in a result file. Otherwise it tells the operator why not (a beep for an
/// empty path) and returns false.
bool Calibrate(QuantificationTable& table, const QString& resultFile, int channel, Operator& user, ErrorLog& errors);

} // namespace dv::method
