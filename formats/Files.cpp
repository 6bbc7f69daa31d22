#include "formats/Files.h"

#include "formats/Text.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dv::formats {
namespace {

namespace fs = std::filesystem;

constexpr mode_t NewFileMode = 0666;
constexpr char NameTaken[] = "A file of that name exists";
constexpr mode_t AnyWriteBit = 0222;

Failure SystemFailure(int code = errno)
{
    return {code == ENOENT ? "File not found" : std::generic_category().message(code)};
}

bool WriteAll(int file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR)
            return false;
        bytes.remove_prefix(std::max<ssize_t>(written, 0));
    }
    return true;
}

/// Opened for reading or writing, without waiting on a named pipe.
FileDescriptor OpenExisting(const Path& path, int flags)
{
    return FileDescriptor(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, NewFileMode));
}

/// In words, with one decimal: "11.0 MB".
std::string SizeInWords(std::uintmax_t bytes)
{
    constexpr std::array units{"bytes", "kB", "MB", "GB", "TB"};
    if (bytes < 1000)
        return std::to_string(bytes) + " " + units[0];
    double size = static_cast<double>(bytes);
    std::size_t unit = 0;
    // What would be rounded up to 1000.0 takes the next unit.
    for (; size >= 999.95 && unit + 1 < units.size(); ++unit)
        size /= 1000;
    const auto tenths = static_cast<std::uintmax_t>(std::llround(size * 10));
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " " + units[unit];
}

/// A regular file no larger than its format allows, open for reading.
Result<struct stat> CheckedStatus(int file, std::uintmax_t largest)
{
    struct stat status {};
    if (file < 0 || ::fstat(file, &status) != 0)
        return SystemFailure();
    if (!S_ISREG(status.st_mode))
        return Failure{"Not a file"};
    if (static_cast<std::uintmax_t>(status.st_size) > largest)
        return Failure{"The file is " + SizeInWords(status.st_size) + ", more than such a file can hold (" +
                       SizeInWords(largest) + ")"};
    return status;
}

Path EntryIgnoringCase(const Path& folder, const Path& name)
{
    std::error_code error;
    if (fs::exists(folder / name, error))
        return name;
    for (fs::directory_iterator entry(folder.empty() ? "." : folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (EqualsIgnoringCase(entry->path().filename().native(), name.native()))
            return entry->path().filename();
    }
    return name;
}

} // namespace

Path ResolvePath(const Path& path)
{
    std::string text = path.native();
    std::ranges::replace(text, '\\', '/');
    if (std::error_code error; fs::exists(text, error))
        return text;
    Path resolved;
    for (const Path& name : Path(text))
        resolved /= EntryIgnoringCase(resolved, name);
    return resolved;
}

Result<std::size_t> ReadAt(int file, std::span<std::byte> into, std::uintmax_t offset)
{
    std::size_t done = 0;
    while (done < into.size()) {
        const ssize_t count = ::pread(file, into.data() + done, into.size() - done, static_cast<off_t>(offset + done));
        if (count < 0 && errno != EINTR)
            return SystemFailure();
        if (count == 0)
            break;
        done += static_cast<std::size_t>(std::max<ssize_t>(count, 0));
    }
    return done;
}

Result<std::string> ReadFile(const Path& path, std::uintmax_t largest)
{
    return ReadFile(path, largest, 0, [](std::string_view, std::uintmax_t size) { return size; });
}

Result<std::string> ReadFile(const Path& path, std::uintmax_t largest, std::size_t headLength, const FileLook& look)
{
    return ReadFile(path, largest, headLength,
                    ProbingLook([&look](std::string_view head, std::uintmax_t size, const FileProbe&) {
                        return look(head, size);
                    }));
}

Result<std::string> ReadFile(const Path& path, std::uintmax_t largest, std::size_t headLength, const ProbingLook& look)
{
    // Without O_NONBLOCK a named pipe would hold the program up before it can be refused.
    const FileDescriptor file = OpenExisting(ResolvePath(path), O_RDONLY);
    const Result<struct stat> status = CheckedStatus(file.Get(), largest);
    if (!status)
        return status.Error();
    const auto size = static_cast<std::uintmax_t>(status->st_size);

    std::string bytes;
    const auto readUpTo = [&](std::size_t length) {
        const std::size_t done = bytes.size();
        if (done >= length)
            return true;
        bytes.resize(length);
        const Result<std::size_t> read =
            ReadAt(file.Get(), std::as_writable_bytes(std::span(bytes)).subspan(done), done);
        bytes.resize(read ? done + *read : done);
        return static_cast<bool>(read);
    };
    if (!readUpTo(static_cast<std::size_t>(std::min<std::uintmax_t>(headLength, size))))
        return SystemFailure();
    const FileProbe probe = [&file, size](std::uintmax_t offset, std::size_t length) -> Result<std::string> {
        std::string piece(static_cast<std::size_t>(std::min<std::uintmax_t>(length, size - std::min(offset, size))),
                          '\0');
        const Result<std::size_t> read = ReadAt(file.Get(), std::as_writable_bytes(std::span(piece)), offset);
        if (!read)
            return read.Error();
        piece.resize(*read); // Shorter where the file has become shorter.
        return piece;
    };
    const Result<std::uintmax_t> used = look(bytes, size, probe);
    if (!used)
        return used.Error();
    const auto length = static_cast<std::size_t>(std::min(*used, size));
    try {
        bytes.reserve(length);
    } catch (const std::bad_alloc&) {
        return Failure{"Not enough memory for a file of " + SizeInWords(length)};
    }
    if (!readUpTo(length))
        return SystemFailure();
    return bytes;
}

Result<PartlyReadFile> PartlyReadFile::Open(const Path& path, std::uintmax_t largest)
{
    PartlyReadFile opened;
    opened.file = ::open(ResolvePath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const Result<struct stat> status = CheckedStatus(opened.file, largest);
    if (!status)
        return status.Error();
    if (status->st_size == 0)
        return opened;
    // Pages of an anonymous mapping take memory only once they are written.
    void* memory = ::mmap(nullptr, status->st_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return SystemFailure();
    opened.memory = static_cast<char*>(memory);
    opened.size = static_cast<std::size_t>(status->st_size);
    return opened;
}

PartlyReadFile::PartlyReadFile(PartlyReadFile&& other) noexcept
    : file(std::exchange(other.file, -1)), memory(std::exchange(other.memory, nullptr)),
      size(std::exchange(other.size, 0)), done(std::move(other.done))
{}

PartlyReadFile& PartlyReadFile::operator=(PartlyReadFile&& other) noexcept
{
    if (this != &other) {
        Release();
        file = std::exchange(other.file, -1);
        memory = std::exchange(other.memory, nullptr);
        size = std::exchange(other.size, 0);
        done = std::move(other.done);
    }
    return *this;
}

PartlyReadFile::~PartlyReadFile()
{
    Release();
}

void PartlyReadFile::Release()
{
    if (memory)
        ::munmap(memory, size);
    if (file >= 0)
        ::close(file);
}

Status PartlyReadFile::Read(std::size_t offset, std::size_t length)
{
    offset = std::min(offset, size);
    length = std::min(length, size - offset);
    for (std::size_t read = 0; read < length;) {
        const ssize_t count = ::pread(file, memory + offset + read, length - read, static_cast<off_t>(offset + read));
        if (count == 0)
            return Failure{"The file has become shorter"};
        if (count < 0 && errno != EINTR)
            return SystemFailure();
        read += std::max<ssize_t>(count, 0);
    }
    if (length > 0)
        done.emplace_back(offset, offset + length);
    return {};
}

bool PartlyReadFile::HasRead(std::string_view range) const
{
    if (range.empty())
        return true;
    if (!Holds(range))
        return false;
    // Ranges may adjoin each other: walk from the start of the range as far as they reach.
    std::size_t from = static_cast<std::size_t>(range.data() - memory);
    const std::size_t to = from + range.size();
    for (bool moved = true; moved && from < to;) {
        moved = false;
        for (const auto& [start, end] : done) {
            if (start <= from && from < end) {
                from = end;
                moved = true;
            }
        }
    }
    return from >= to;
}

bool PartlyReadFile::Holds(std::string_view piece) const
{
    return memory && piece.data() >= memory && piece.data() + piece.size() <= memory + size;
}

bool PartlyReadFile::CopyTo(int target, std::string_view piece) const
{
    constexpr std::size_t ChunkSize = std::size_t(1) << 20;
    std::vector<char> chunk(std::min(ChunkSize, piece.size()));
    for (std::size_t offset = piece.data() - memory, left = piece.size(); left > 0;) {
        const ssize_t count = ::pread(file, chunk.data(), std::min(left, chunk.size()), static_cast<off_t>(offset));
        if (count == 0) {
            errno = EIO;
            return false;
        }
        if (count < 0 && errno != EINTR)
            return false;
        if (count > 0 && !WriteAll(target, {chunk.data(), static_cast<std::size_t>(count)}))
            return false;
        offset += std::max<ssize_t>(count, 0);
        left -= std::max<ssize_t>(count, 0);
    }
    return true;
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    if (this != &other) {
        if (IsOpen())
            ::close(number);
        number = std::exchange(other.number, -1);
    }
    return *this;
}

FileDescriptor::~FileDescriptor()
{
    if (IsOpen())
        ::close(number);
}

std::string FittingName(std::string_view stem, std::string_view ending)
{
    std::size_t length = std::min(stem.size(), LongestName - std::min(LongestName, ending.size()));
    // Not within a character of UTF-8: its continuing bytes are 10xxxxxx.
    if (length < stem.size())
        while (length > 0 && (static_cast<unsigned char>(stem[length]) & 0xC0) == 0x80)
            --length;
    return std::string(stem.substr(0, length)).append(ending);
}

Result<FileDescriptor> CreateNewFile(const Path& path)
{
    // With O_EXCL nothing that has the name is opened, not even through a link, and O_NONBLOCK keeps a named pipe
    // that might still be opened in between from holding the program up.
    FileDescriptor file(
        ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, NewFileMode));
    if (!file.IsOpen())
        return errno == EEXIST ? Failure{NameTaken} : errno == ENOENT ? Failure{"Path not found"} : SystemFailure();
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0)
        return SystemFailure();
    if (!S_ISREG(status.st_mode))
        return Failure{"Not a file"};
    return file;
}

Result<Published> TakeFreeName(const NamePattern& pattern, const std::function<Status(const Path& name)>& take)
{
    for (int number = pattern.First;; ++number) {
        Path name = pattern.Spelling(number);
        const Status taken = take(name);
        if (taken)
            return Published{std::move(name), number};
        // An int runs out only after more names than a folder can hold.
        if (!IsNameTaken(taken.Error()) || number == std::numeric_limits<int>::max())
            return taken.Error();
    }
}

Path Destination::Folder() const
{
    const Path name = Where == Policy::NextFree ? ResolvePath(Pattern.Spelling(Pattern.First)) : ResolvePath(Name);
    return name.has_parent_path() ? name.parent_path() : ".";
}

bool IsNameTaken(const Failure& failure)
{
    return failure.Description == NameTaken;
}

namespace {

void SyncFolder(const Path& folder)
{
    if (const FileDescriptor directory = OpenExisting(folder, O_RDONLY | O_DIRECTORY); directory.IsOpen())
        ::fsync(directory.Get());
}

bool SameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

/// Gives a file that is whole on disk a name that is free; fails with `NameTaken` where it is taken, also by a name
/// that differs only in case, which no other writer can take in between.
Status RenameToFreeName(const Path& from, const Path& to)
{
    // A name taken in another case resolves to that name.
    const Path resolved = ResolvePath(to);
    if (struct stat there{}; ::lstat(resolved.c_str(), &there) == 0)
        return Failure{NameTaken};
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, resolved.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    if (errno == EEXIST)
        return Failure{NameTaken};
    // A file system that cannot rename so may still link.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return SystemFailure();
    return LinkToFreeName(from, resolved);
}

/// A draft beside its destination, which only this process has made and which is removed unless it is published.
class Draft {
public:
    static Result<Draft> Beside(const Destination& to)
    {
        const Path folder = to.Folder();
        const Path name = to.Where == Destination::Policy::NextFree ? to.Pattern.Spelling(to.Pattern.First) : to.Name;
        // A name of its own for each writer, where another program may write the same file at the same moment.
        const std::string ending = "." + std::to_string(::getpid()) + ".saving";
        Draft draft;
        const Result<Published> taken =
            TakeFreeName({[&](int number) {
                             return folder / FittingName("." + name.filename().native(),
                                                         number == 1 ? ending : ending + " " + std::to_string(number));
                         }},
                         [&](const Path& candidate) {
                             Result<FileDescriptor> file = CreateNewFile(candidate);
                             if (!file)
                                 return Status(file.Error());
                             draft.file = *std::move(file);
                             return Status();
                         });
        if (!taken)
            return taken.Error();
        draft.path = taken->Name;
        return draft;
    }

    Draft() = default;
    Draft(Draft&& other) noexcept : path(std::move(other.path)), file(std::move(other.file)) { other.path.clear(); }
    Draft& operator=(Draft&&) = delete;
    Draft(const Draft&) = delete;
    Draft& operator=(const Draft&) = delete;
    ~Draft()
    {
        if (!path.empty() && StillOurs())
            ::unlink(path.c_str());
    }

    int Get() const { return file.Get(); }

    /// Flushes it to disk and gives it its name.
    Result<Published> Publish(const Destination& to)
    {
        if (::fsync(file.Get()) != 0)
            return SystemFailure();
        // What is published is the file that was written, not whatever may have been put under its name since.
        if (!StillOurs())
            return Failure{"The file being saved was replaced"};
        Published published;
        Status status;
        switch (to.Where) {
        case Destination::Policy::Replace:
            published.Name = ResolvePath(to.Name);
            status = ::rename(path.c_str(), published.Name.c_str()) == 0 ? Status() : SystemFailure();
            break;
        case Destination::Policy::Refuse:
            published.Name = to.Name;
            status = RenameToFreeName(path, to.Name);
            break;
        case Destination::Policy::NextFree: {
            const Result<Published> taken =
                TakeFreeName(to.Pattern, [&](const Path& name) { return RenameToFreeName(path, name); });
            status = taken ? Status() : Status(taken.Error());
            if (taken)
                published = *taken;
            break;
        }
        }
        if (!status)
            return status.Error();
        path.clear();
        SyncFolder(to.Folder());
        return published;
    }

private:
    bool StillOurs() const
    {
        struct stat named {
        }, open{};
        return ::lstat(path.c_str(), &named) == 0 && ::fstat(file.Get(), &open) == 0 && SameFile(named, open);
    }

    Path path;
    FileDescriptor file;
};

/// The permissions that the new file takes, or the refusal to replace a file that nobody may write to.
Result<mode_t> ModeFor(const Destination& to, const Path& permissionsOf)
{
    struct stat model {};
    if (!permissionsOf.empty())
        return ::stat(ResolvePath(permissionsOf).c_str(), &model) == 0 ? model.st_mode & 0777 : NewFileMode;
    // A link is replaced, and tells nothing of the file that replaces it.
    if (to.Where != Destination::Policy::Replace || ::lstat(ResolvePath(to.Name).c_str(), &model) != 0 ||
        !S_ISREG(model.st_mode))
        return NewFileMode;
    if ((model.st_mode & AnyWriteBit) == 0)
        return SystemFailure(EACCES);
    return model.st_mode & 0777;
}

} // namespace

Status LinkToFreeName(const Path& draft, const Path& name)
{
    if (::link(draft.c_str(), name.c_str()) != 0)
        return errno == EEXIST ? Failure{NameTaken} : SystemFailure();
    ::unlink(draft.c_str());
    return {};
}

Result<Published> WriteFile(const Destination& to, std::span<const std::string_view> pieces,
                            std::span<const PartlyReadFile* const> sources, const Path& permissionsOf)
{
    const Result<mode_t> mode = ModeFor(to, permissionsOf);
    if (!mode)
        return mode.Error();
    Result<Draft> draft = Draft::Beside(to);
    if (!draft)
        return draft.Error();
    ::fchmod(draft->Get(), *mode); // Not every file system has permissions.
    const auto write = [&](std::string_view piece) {
        const auto source = std::ranges::find_if(sources, [piece](auto* candidate) { return candidate->Holds(piece); });
        return source == sources.end() ? WriteAll(draft->Get(), piece) : (*source)->CopyTo(draft->Get(), piece);
    };
    if (!std::ranges::all_of(pieces, write))
        return SystemFailure();
    return draft->Publish(to);
}

Status ReplaceFile(const Path& path, std::string_view bytes)
{
    return ReplaceFile(path, std::span(&bytes, 1));
}

Status ReplaceFile(const Path& path, std::span<const std::string_view> pieces,
                   std::span<const PartlyReadFile* const> sources)
{
    const Result<Published> written = WriteFile(Destination::Replace(path), pieces, sources);
    return written ? Status() : Status(written.Error());
}

Status AppendToFile(const Path& path, std::string_view bytes, Durability durability)
{
    const FileDescriptor file = OpenExisting(ResolvePath(path), O_WRONLY | O_CREAT | O_APPEND);
    if (!file.IsOpen())
        return errno == ENOENT ? Failure{"Path not found"} : SystemFailure();
    if (struct stat status{}; ::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        return Failure{"Not a file"};
    const off_t oldLength = ::lseek(file.Get(), 0, SEEK_END);
    if (WriteAll(file.Get(), bytes) && (durability == Durability::Cached || ::fdatasync(file.Get()) == 0))
        return {};
    const Failure failure = SystemFailure();
    [[maybe_unused]] const int ignored = ::ftruncate(file.Get(), oldLength);
    return failure;
}

Result<Published> MoveFile(const Path& from, const Destination& to)
{
    const FileDescriptor in = OpenExisting(from, O_RDONLY | O_NOFOLLOW);
    struct stat source {
    }, named{};
    if (!in.IsOpen() || ::fstat(in.Get(), &source) != 0)
        return errno == ELOOP ? Failure{"Not a file"} : SystemFailure();
    if (!S_ISREG(source.st_mode))
        return Failure{"Not a file"};

    // Within a file system the name alone moves.
    const auto rename = [&](const Path& name) -> Status {
        if (::lstat(from.c_str(), &named) != 0 || !SameFile(named, source))
            return Failure{"The file has been replaced"};
        if (to.Where == Destination::Policy::Replace)
            return ::rename(from.c_str(), ResolvePath(name).c_str()) == 0 ? Status() : SystemFailure();
        return RenameToFreeName(from, name);
    };
    Result<Published> moved = Failure{};
    if (to.Where == Destination::Policy::NextFree) {
        moved = TakeFreeName(to.Pattern, rename);
    } else if (const Status renamed = rename(to.Name); renamed) {
        moved = Published{to.Name};
    } else {
        moved = renamed.Error();
    }
    if (moved) {
        SyncFolder(to.Folder());
        return moved;
    }
    if (moved.Error().Description != SystemFailure(EXDEV).Description)
        return moved;

    // Another file system: a copy that is whole on disk takes the name, and only then does the original go.
    Result<Draft> draft = Draft::Beside(to);
    if (!draft)
        return draft.Error();
    ::fchmod(draft->Get(), source.st_mode & 0777);
    std::vector<char> chunk(std::size_t(1) << 20);
    for (ssize_t count = 0; (count = ::read(in.Get(), chunk.data(), chunk.size())) != 0;) {
        if (count < 0 && errno != EINTR)
            return SystemFailure();
        if (count > 0 && !WriteAll(draft->Get(), {chunk.data(), static_cast<std::size_t>(count)}))
            return SystemFailure();
    }
    Result<Published> copied = draft->Publish(to);
    if (copied)
        ::unlink(from.c_str());
    return copied;
}

} // namespace dv::formats
