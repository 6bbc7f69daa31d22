#pragma once

#include "common/Configuration.h"
#include "formats/Files.h"
#include "formats/Result.h"
#include "formats/Version.h"

namespace dv {

struct SetupFile {
    float Version = ProgramVersion;
    Configuration Records;
};

/// The bytes of a setup file, in the layout of its version. docs/setup-file.md lists the records.
std::string EncodeSetupFile(SetupFile file);
/// The most bytes that a setup file of this version can have: every path at its longest and every list full.
std::uintmax_t LargestSetupFile();
/// The bytes of a setup file for `DecodeSetupFile`. One that does not begin with a version of its own is refused
/// unread.
Result<std::string> ReadSetupFileBytes(const formats::Path& path);
/// All or nothing. What an older version lacks has its default, and a number that indexes a table is in its range.
Result<SetupFile> DecodeSetupFile(std::string_view bytes);

} // namespace dv
