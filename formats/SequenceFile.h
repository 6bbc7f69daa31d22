#pragma once

#include "formats/Bytes.h"
#include "formats/Files.h"
#include "formats/Result.h"

#include <cstdint>
#include <vector>

/// A ".tcs" file: a version stamp that nobody evaluates, a count, and that many entries.
namespace dv::formats {

/// One control file of a sequence. 516 bytes.
struct SequenceEntry {
    /// The file's name. A run looks for it in the folder of the sequence file.
    FixedText<256> Title;
    /// Where the file was when it was added.
    FixedText<256> Path;
    /// The position of its last line, in minutes or ml.
    float Runtime = 0;

    bool operator==(const SequenceEntry&) const = default;
    static void Fields(auto& self, auto& io) { io(self.Title, self.Path, self.Runtime); }
};

using Sequence = std::vector<SequenceEntry>;

/// The most bytes that a sequence file can have.
std::uintmax_t LargestSequenceFile();

/// What lies behind the last entry is ignored. A runtime that is no number, or infinite, is refused with its line.
Result<Sequence> DecodeSequenceFile(std::string_view bytes);
/// Refuses the same runtimes.
Result<std::string> EncodeSequenceFile(const Sequence& sequence);
/// The bytes of a sequence file up to its last entry, as many as its count says; a negative count is refused unread.
Result<std::string> ReadSequenceFileBytes(const Path& path);

} // namespace dv::formats
