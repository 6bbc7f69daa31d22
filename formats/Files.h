#pragma once

#include "formats/Result.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dv::formats {

using Path = std::filesystem::path;

/// The file that a stored or typed path means: "\" counts as "/", and a name that does not exist as written is
/// matched without case. Names that match nothing stay as they are, so the result can also be created.
/// The functions below all do this themselves.
Path ResolvePath(const Path& path);

/// The bytes of a regular file. One larger than `largest`, the most that its format can hold, is refused unread.
Result<std::string> ReadFile(const Path& path, std::uintmax_t largest);

/// A format's look at the first bytes of a file of `size` bytes, before the rest is read: how many bytes of it the
/// reader can use, or the reader's refusal.
using FileLook = std::function<Result<std::uintmax_t>(std::string_view head, std::uintmax_t size)>;
/// The same, for a format that tells from the first `headLength` bytes, or fewer in a shorter file, whether a file is
/// one of its own and how much of it counts: nothing beyond the first bytes is read before `look` has answered.
Result<std::string> ReadFile(const Path& path, std::uintmax_t largest, std::size_t headLength, const FileLook& look);
/// Up to `length` bytes from `offset` of the file that a look is looking at, fewer at its end.
using FileProbe = std::function<Result<std::string>(std::uintmax_t offset, std::size_t length)>;
/// A look that must see more than the first bytes, such as headers spread over the file, before it can answer.
using ProbingLook =
    std::function<Result<std::uintmax_t>(std::string_view head, std::uintmax_t size, const FileProbe& probe)>;
Result<std::string> ReadFile(const Path& path, std::uintmax_t largest, std::size_t headLength, const ProbingLook& look);

/// For the formats that people write or edit, which have no bound of their own: far more than any of them needs.
inline constexpr std::uintmax_t LargestTextFile = std::uintmax_t(16) << 20;

/// A regular file, open, of which only the ranges asked for are in memory. The rest reads as zeros, costs no memory,
/// and is copied from the file itself when `ReplaceFile` is given a piece of it. It stays the file that was opened,
/// even once its path has been given to another.
class PartlyReadFile {
public:
    /// An empty file.
    PartlyReadFile() = default;
    /// Refused when larger than `largest`, as by `ReadFile`.
    static Result<PartlyReadFile> Open(const Path& path, std::uintmax_t largest);
    PartlyReadFile(PartlyReadFile&& other) noexcept;
    PartlyReadFile& operator=(PartlyReadFile&& other) noexcept;
    ~PartlyReadFile();

    /// As long as the file; valid, also after a move, as long as this is.
    std::string_view Bytes() const { return {memory, size}; }
    /// Brings a range of the file into `Bytes`; what lies beyond the end is left out.
    Status Read(std::size_t offset, std::size_t length);
    /// The range is in `Bytes` and has been read.
    bool HasRead(std::string_view range) const;
    bool Holds(std::string_view piece) const;
    /// Sends a piece of `Bytes` from the file to the descriptor `target`.
    bool CopyTo(int target, std::string_view piece) const;

private:
    void Release();

    int file = -1;
    char* memory = nullptr;
    std::size_t size = 0;
    /// Offsets from and to.
    std::vector<std::pair<std::size_t, std::size_t>> done;
};

/// Writes beside the target, flushes to disk and renames: afterwards the file is the old one or the new one, whole.
/// A file that nobody may write to is left alone, and a replaced one keeps its permissions.
Status ReplaceFile(const Path& path, std::string_view bytes);
/// The same for a file in pieces. A piece that one of `sources` holds is copied from its file, not from memory.
Status ReplaceFile(const Path& path, std::span<const std::string_view> pieces,
                   std::span<const PartlyReadFile* const> sources = {});

/// What `WriteFile` does where the name is taken, in any case or by a link.
enum class WhereTaken { Replace, Refuse };

/// `ReplaceFile`, or with `WhereTaken::Refuse` the same for a new file: its name is taken in one step, so that of two
/// writers at once only one gets it, and where it is taken already it fails with `IsNameTaken` and writes nothing.
Status WriteFile(const Path& path, std::span<const std::string_view> pieces,
                 std::span<const PartlyReadFile* const> sources, WhereTaken whereTaken);

bool IsNameTaken(const Failure& failure);

enum class Durability { Cached, OnDisk };

/// Adds to the end of a file, which is created when missing. After a failure the file has its old length.
Status AppendToFile(const Path& path, std::string_view bytes, Durability durability = Durability::Cached);

/// As `ReplaceFile`, for a file that only the program makes: it is always created anew and renamed over whatever has
/// that name, so a link there is replaced and never written through. It takes the permissions of `permissionsOf`.
Status ReplaceFileAnew(const Path& path, std::string_view bytes, const Path& permissionsOf);

/// Gives a regular file another name, which must be free: `to` is never replaced. Onto another file system it is
/// copied, and a copy that fails is removed while the original stays.
Status MoveFile(const Path& from, const Path& to);

} // namespace dv::formats
