#pragma once

#include "formats/ResultFile.h"

#include <QString>

#include <functional>

/// Whole result files, samples and all. None of these reports anything.
namespace dv::results {

Result<formats::ResultFile> ReadResultFile(const QString& path);

/// In the layout of the file's version. After a failure an earlier file is as it was.
Status WriteResultFile(const QString& path, const formats::ResultFile& file);

/// Reads an existing file, lets `change` work on it and replaces it. After any failure, that of `change` too, every
/// byte is as it was.
Status RewriteResultFile(const QString& path, const std::function<Status(formats::ResultFile&)>& change);

/// A method without running numbers stores every run under one name. This fails when the file is no longer that of the
/// run which began at `runStart`, so that what belongs to one run never goes into another.
Status CheckSameRun(const formats::ResultFile& file, formats::Date runStart);

} // namespace dv::results
