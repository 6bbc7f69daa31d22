#pragma once

#include "formats/ResultFile.h"

#include <QString>

#include <functional>
#include <span>

/// Whole result files, samples and all. None of these reports anything.
namespace dv::results {

Result<formats::ResultFile> ReadResultFile(const QString& path);

/// A stored result file without its samples: they stay in `Source`, to which the segments of `File` refer, and are
/// copied from there when it is written. Neither outlives the other.
struct StoredResultFile {
    formats::PartlyReadFile Source;
    formats::ResultFile File;
};

/// For a file that is to be written again, so that its samples are not held in memory.
Result<StoredResultFile> OpenResultFile(const QString& path);

/// In the layout of the file's version. After a failure an earlier file is as it was. Samples that refer to one of
/// `sources` are copied from there.
Status WriteResultFile(const QString& path, const formats::ResultFile& file,
                       std::span<const formats::PartlyReadFile* const> sources = {});
/// The same, under the name that `to` gives it.
Result<formats::Published> WriteResultFile(const formats::Destination& to, const formats::ResultFile& file,
                                           std::span<const formats::PartlyReadFile* const> sources);

/// Reads an existing file, lets `change` work on it and replaces it. After any failure, that of `change` too, every
/// byte is as it was. The segments' samples are in `StoredSamples` only.
Status RewriteResultFile(const QString& path, const std::function<Status(formats::ResultFile&)>& change);

/// A method without running numbers stores every run under one name. This fails when the file is no longer that of the
/// run which began at `runStart`, so that what belongs to one run never goes into another.
Status CheckSameRun(const formats::ResultFile& file, formats::Date runStart);

} // namespace dv::results
