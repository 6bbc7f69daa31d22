#pragma once

#include "formats/FileVersion.h"
#include "formats/Files.h"
#include "formats/MethodRecords.h"

namespace dv::formats {

/// What a ".tcf" holds.
struct ControlFile {
    FileVersion Version;
    /// Its lines have today's meaning whatever the version. What the version lacks (checklist, quantification,
    /// printout) is empty or zero.
    formats::Method Method;
};

/// Fails for a version below 5.0, a cut file, a count out of range and a position that no run reaches. A newer version
/// is read like the current one.
Result<ControlFile> DecodeControlFile(std::string_view bytes);

/// The most bytes that a control file can have.
std::uintmax_t LargestControlFile();
/// The bytes of a control file for `DecodeControlFile`. Of one whose version is not read, only that version is read.
Result<std::string> ReadControlFileBytes(const Path& path);

/// In the current version. Fails when a list is longer than a file can hold, and for a position that no run reaches.
Result<std::string> EncodeControlFile(const Method& method);

} // namespace dv::formats
