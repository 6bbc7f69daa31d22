#pragma once

#include "formats/Result.h"

#include <cstddef>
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

/// Reads an open file from `offset` into `into` until it is full or the file ends: how many bytes it read.
Result<std::size_t> ReadAt(int file, std::span<std::byte> into, std::uintmax_t offset);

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

/// The longest name that a folder takes, in bytes.
inline constexpr std::size_t LongestName = 255;

/// `stem` followed by `ending`, with `stem` shortened at the end of a character where the two together would not fit
/// into a name.
std::string FittingName(std::string_view stem, std::string_view ending);

/// An open descriptor, which it closes.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int number) : number(number) {}
    FileDescriptor(FileDescriptor&& other) noexcept : number(std::exchange(other.number, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    bool IsOpen() const { return number >= 0; }
    int Get() const { return number; }
    /// Hands the descriptor over: it is no longer closed here.
    int Release() { return std::exchange(number, -1); }

private:
    int number = -1;
};

/// A file that this process has just made, empty and open for reading and writing: where anything has the name
/// already, a file, a link (whether or not it leads anywhere), a named pipe or a folder, it fails with `IsNameTaken`.
/// It never follows a link and never waits.
Result<FileDescriptor> CreateNewFile(const Path& path);

/// The names that a file may take, in the order in which they are tried: `Spelling(First)`, `Spelling(First + 1)`...
/// Each pattern keeps the spelling that its files have always had, such as "Report.pdf", "Report (2).pdf".
struct NamePattern {
    std::function<Path(int number)> Spelling;
    int First = 1;
};

/// What a file was published as: its name, and with `Destination::NextFree` the number of that name.
struct Published {
    Path Name;
    int Number = 0;
};

/// The first name of `pattern` that `take` takes: a name whose failure `IsNameTaken` is followed by the next, and any
/// other failure ends the search. There is no last number to give up at, so however many names are taken, one is
/// found.
Result<Published> TakeFreeName(const NamePattern& pattern, const std::function<Status(const Path& name)>& take);

/// Where a file takes its name.
class Destination {
public:
    /// Whatever has that name, in any case, is replaced; a link there is replaced as well, and the file it leads to
    /// is left alone. A file that nobody may write to is not replaced.
    static Destination Replace(Path path) { return {Policy::Replace, std::move(path), {}}; }
    /// Only where the name is free, in any case and of any link: of two writers at once only one gets it, and the
    /// other fails with `IsNameTaken` having written nothing.
    static Destination Refuse(Path path) { return {Policy::Refuse, std::move(path), {}}; }
    /// The first of the names of `pattern` that is free, taken as with `Refuse`.
    static Destination NextFree(NamePattern pattern) { return {Policy::NextFree, {}, std::move(pattern)}; }

    enum class Policy { Replace, Refuse, NextFree };
    Policy Where;
    Path Name;
    NamePattern Pattern;

    /// The folder that the file goes into.
    Path Folder() const;
};

/// The one way in which the programs write a file. A draft beside the destination, hidden and named after it and this
/// process, is made with `CreateNewFile`, written, flushed to disk and then given its name as `to` says; afterwards
/// the name holds the old file or the new one, whole. A piece that one of `sources` holds is copied from its file, not
/// from memory. The new file takes the permissions of the file that it replaces, or of `permissionsOf` where that is
/// given, in which case also a file that nobody may write to is replaced. Nothing is left behind by a failure.
Result<Published> WriteFile(const Destination& to, std::span<const std::string_view> pieces,
                            std::span<const PartlyReadFile* const> sources = {}, const Path& permissionsOf = {});

/// `WriteFile` with `Destination::Replace`.
Status ReplaceFile(const Path& path, std::string_view bytes);
Status ReplaceFile(const Path& path, std::span<const std::string_view> pieces,
                   std::span<const PartlyReadFile* const> sources = {});

bool IsNameTaken(const Failure& failure);

/// Gives the name `draft` to `name` where that is free, for a file system that cannot rename without replacing: the
/// file is linked under `name`, which fails where the name is taken, and only then loses its old name.
Status LinkToFreeName(const Path& draft, const Path& name);

enum class Durability { Cached, OnDisk };

/// Adds to the end of a file, which is created when missing. After a failure the file has its old length. Anything but
/// a regular file is refused at once.
Status AppendToFile(const Path& path, std::string_view bytes, Durability durability = Durability::Cached);

/// Gives a regular file another name. Onto another file system it is copied into a draft as by `WriteFile`, and only
/// once the copy has its name does the original go; a copy that fails is removed while the original stays.
Result<Published> MoveFile(const Path& from, const Destination& to);

} // namespace dv::formats
