#pragma once

#include "method/Method.h"

#include <QString>

namespace dv {
class ErrorLog;
class Operator;
} // namespace dv

namespace dv::method {

/// Numbered as the editor's tabs.
enum class MethodPart { Information = 1, Checklist, Options, Printout, DadParameters, Functions, Thresholds, Sampling };

/// For the Open dialog: "Import Time Control Functions".
QString ImportTitle(MethodPart part);

/// Functions and thresholds join the method's lines, as if inserted; every other part replaces what the method has.
/// Positions are converted where the programming modes differ. False, and no change, when there would be too many
/// lines.
bool ImportPart(Method& method, Method source, MethodPart part);

/// The same from a ".tcf" or ".rfp". When it returns false it has told the operator why, and nothing has changed.
bool ImportTimeTablePart(Method& method, const QString& path, MethodPart part, Operator& user, ErrorLog& errors);

} // namespace dv::method
