#pragma once

#include "formats/Result.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace dv::formats {

using Path = std::filesystem::path;

/// The file that a stored or typed path means: "\" counts as "/", and a name that does not exist as written is
/// matched without case. Names that match nothing stay as they are, so the result can also be created.
/// The functions below all do this themselves.
Path ResolvePath(const Path& path);

/// The bytes of a regular file.
Result<std::string> ReadFile(const Path& path);

/// Writes beside the target, flushes to disk and renames: afterwards the file is the old one or the new one, whole.
/// A file that nobody may write to is left alone, and a replaced one keeps its permissions.
Status ReplaceFile(const Path& path, std::string_view bytes);

enum class Durability { Cached, OnDisk };

/// Adds to the end of a file, which is created when missing. After a failure the file has its old length.
Status AppendToFile(const Path& path, std::string_view bytes, Durability durability = Durability::Cached);

} // namespace dv::formats
