#pragma once

#include "common/ErrorLog.h"
#include "formats/MethodRecords.h"
#include "formats/SequenceFile.h"

namespace dv::run {

using formats::Sequence;
using formats::SequenceEntry;

Result<Sequence> ReadSequenceFile(const QString& path);
/// The file is the old one or the new one afterwards, whole.
Status WriteSequenceFile(const QString& path, const Sequence& sequence);

/// The position of the last line, in the method's own unit; 0 without lines.
float RuntimeOf(const formats::Method& method);
/// The same of a control file. One that cannot be read is reported and gives 0.
float GetTimeControlRuntime(const QString& path, Operator& user, ErrorLog& errors);

} // namespace dv::run
