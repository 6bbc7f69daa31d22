#include "formats/Files.h"

#include "formats/Text.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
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

class Descriptor {
public:
    Descriptor(const Path& path, int flags) : number(::open(path.c_str(), flags | O_CLOEXEC, NewFileMode)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (IsOpen())
            ::close(number);
    }

    bool IsOpen() const { return number >= 0; }
    operator int() const { return number; }

private:
    int number;
};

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

/// Fails with EEXIST where the name is taken, which no other writer can take in between.
bool RenameToFreeName(const Path& from, const Path& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // A file system that cannot rename so may still link.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    ::unlink(from.c_str());
    return true;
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
    const Descriptor file(ResolvePath(path), O_RDONLY | O_NONBLOCK);
    const Result<struct stat> status = CheckedStatus(file, largest);
    if (!status)
        return status.Error();
    const auto size = static_cast<std::uintmax_t>(status->st_size);

    std::string bytes;
    const auto readUpTo = [&](std::size_t length) {
        for (std::size_t done = bytes.size(); done < length;) {
            bytes.resize(length);
            const ssize_t count = ::pread(file, bytes.data() + done, length - done, static_cast<off_t>(done));
            if (count < 0 && errno != EINTR)
                return false;
            if (count == 0)
                length = done; // It has become shorter.
            done += std::max<ssize_t>(count, 0);
            bytes.resize(done);
        }
        return true;
    };
    if (!readUpTo(static_cast<std::size_t>(std::min<std::uintmax_t>(headLength, size))))
        return SystemFailure();
    const FileProbe probe = [&file, size](std::uintmax_t offset, std::size_t length) -> Result<std::string> {
        std::string piece(static_cast<std::size_t>(std::min<std::uintmax_t>(length, size - std::min(offset, size))),
                          '\0');
        for (std::size_t done = 0; done < piece.size();) {
            const ssize_t count =
                ::pread(file, piece.data() + done, piece.size() - done, static_cast<off_t>(offset + done));
            if (count < 0 && errno != EINTR)
                return SystemFailure();
            if (count == 0) {
                piece.resize(done); // It has become shorter.
                break;
            }
            done += std::max<ssize_t>(count, 0);
        }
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

Status ReplaceFile(const Path& path, std::string_view bytes)
{
    return ReplaceFile(path, std::span(&bytes, 1));
}

Status ReplaceFile(const Path& path, std::span<const std::string_view> pieces,
                   std::span<const PartlyReadFile* const> sources)
{
    return WriteFile(path, pieces, sources, WhereTaken::Replace);
}

Status WriteFile(const Path& path, std::span<const std::string_view> pieces,
                 std::span<const PartlyReadFile* const> sources, WhereTaken whereTaken)
{
    const bool replacing = whereTaken == WhereTaken::Replace;
    Path target = ResolvePath(path);
    if (std::error_code error; replacing && fs::is_symlink(target, error) && fs::exists(target, error))
        target = fs::canonical(target, error);
    struct stat old {};
    // Where it is to be refused, a link that leads nowhere takes the name too.
    const bool exists = (replacing ? ::stat(target.c_str(), &old) : ::lstat(target.c_str(), &old)) == 0;
    if (exists && !replacing)
        return Failure{NameTaken};
    if (exists && (old.st_mode & AnyWriteBit) == 0)
        return SystemFailure(EACCES);

    // A new file may be written by another program at the same moment, so its draft has a name of its own.
    const Path folder = target.has_parent_path() ? target.parent_path() : ".";
    const std::string writer = replacing ? std::string() : "." + std::to_string(::getpid());
    const Path draft = folder / ("." + target.filename().native() + writer + ".saving");
    const Descriptor file(draft, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
    if (!file.IsOpen())
        return errno == ENOENT ? Failure{"Path not found"} : SystemFailure();
    if (exists)
        ::fchmod(file, old.st_mode & 0777); // Not every file system has permissions.
    const auto write = [&](std::string_view piece) {
        const auto source = std::ranges::find_if(sources, [piece](auto* candidate) { return candidate->Holds(piece); });
        return source == sources.end() ? WriteAll(file, piece) : (*source)->CopyTo(file, piece);
    };
    if (!std::ranges::all_of(pieces, write) || ::fsync(file) != 0 ||
        !(replacing ? ::rename(draft.c_str(), target.c_str()) == 0 : RenameToFreeName(draft, target))) {
        const Failure failure = errno == EEXIST ? Failure{NameTaken} : SystemFailure();
        ::unlink(draft.c_str());
        return failure;
    }
    if (const Descriptor directory(folder, O_RDONLY | O_DIRECTORY); directory.IsOpen())
        ::fsync(directory);
    return {};
}

bool IsNameTaken(const Failure& failure)
{
    return failure.Description == NameTaken;
}

Status AppendToFile(const Path& path, std::string_view bytes, Durability durability)
{
    const Descriptor file(ResolvePath(path), O_WRONLY | O_CREAT | O_APPEND);
    if (!file.IsOpen())
        return errno == ENOENT ? Failure{"Path not found"} : SystemFailure();
    const off_t oldLength = ::lseek(file, 0, SEEK_END);
    if (WriteAll(file, bytes) && (durability == Durability::Cached || ::fdatasync(file) == 0))
        return {};
    const Failure failure = SystemFailure();
    [[maybe_unused]] const int ignored = ::ftruncate(file, oldLength);
    return failure;
}

namespace {

/// Beside the target, hidden.
Path DraftOf(const Path& target)
{
    const Path folder = target.has_parent_path() ? target.parent_path() : ".";
    return folder / ("." + target.filename().native() + ".saving");
}

void SyncFolderOf(const Path& target)
{
    if (const Descriptor directory(target.has_parent_path() ? target.parent_path() : ".", O_RDONLY | O_DIRECTORY);
        directory.IsOpen())
        ::fsync(directory);
}

} // namespace

Status ReplaceFileAnew(const Path& path, std::string_view bytes, const Path& permissionsOf)
{
    const Path target = ResolvePath(path);
    const Path draft = DraftOf(target);
    // Whatever lies under the draft's name, a link or another name of some file, is not written to.
    ::unlink(draft.c_str());
    const Descriptor file(draft, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
    if (!file.IsOpen())
        return errno == ENOENT ? Failure{"Path not found"} : SystemFailure();
    if (struct stat model{}; ::stat(ResolvePath(permissionsOf).c_str(), &model) == 0)
        ::fchmod(file, model.st_mode & 0777);
    if (!WriteAll(file, bytes) || ::fsync(file) != 0 || ::rename(draft.c_str(), target.c_str()) != 0) {
        const Failure failure = SystemFailure();
        ::unlink(draft.c_str());
        return failure;
    }
    SyncFolderOf(target);
    return {};
}

Status MoveFile(const Path& from, const Path& to)
{
    struct stat source {};
    if (::lstat(from.c_str(), &source) != 0)
        return SystemFailure();
    if (!S_ISREG(source.st_mode))
        return Failure{"Not a file"};
    if (RenameToFreeName(from, to)) {
        SyncFolderOf(to);
        return {};
    }
    if (errno != EXDEV)
        return SystemFailure();

    // Another file system: a copy that is whole on disk takes the name, and only then does the original go.
    const Descriptor in(from, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    if (!in.IsOpen())
        return SystemFailure();
    const Path draft = DraftOf(to);
    ::unlink(draft.c_str());
    const Descriptor out(draft, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
    if (!out.IsOpen())
        return SystemFailure();
    ::fchmod(out, source.st_mode & 0777);
    std::vector<char> chunk(std::size_t(1) << 20);
    bool copied = true;
    for (ssize_t count = 0; copied && (count = ::read(in, chunk.data(), chunk.size())) != 0;)
        copied = count > 0 ? WriteAll(out, {chunk.data(), static_cast<std::size_t>(count)}) : errno == EINTR;
    if (!copied || ::fsync(out) != 0 || !RenameToFreeName(draft, to)) {
        const Failure failure = SystemFailure();
        ::unlink(draft.c_str());
        return failure;
    }
    SyncFolderOf(to);
    ::unlink(from.c_str());
    return {};
}

} // namespace dv::formats
