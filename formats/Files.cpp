#include "formats/Files.h"

#include "formats/Text.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dv::formats {
namespace {

namespace fs = std::filesystem;

constexpr mode_t NewFileMode = 0666;
constexpr mode_t AnyWriteBit = 0222;

Failure SystemFailure(int code = errno)
{
    return {code == ENOENT ? "File not found" : std::generic_category().message(code)};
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

    bool Write(std::string_view bytes) const
    {
        while (!bytes.empty()) {
            const ssize_t written = ::write(number, bytes.data(), bytes.size());
            if (written < 0 && errno != EINTR)
                return false;
            bytes.remove_prefix(std::max<ssize_t>(written, 0));
        }
        return true;
    }

private:
    int number;
};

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

Result<std::string> ReadFile(const Path& path)
{
    // Without O_NONBLOCK a named pipe would hold the program up before it can be refused.
    const Descriptor file(ResolvePath(path), O_RDONLY | O_NONBLOCK);
    struct stat status {};
    if (!file.IsOpen() || ::fstat(file, &status) != 0)
        return SystemFailure();
    if (!S_ISREG(status.st_mode))
        return Failure{"Not a file"};

    std::string bytes(status.st_size, '\0');
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t count = ::read(file, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno != EINTR)
            return SystemFailure();
        if (count == 0)
            bytes.resize(done);
        done += std::max<ssize_t>(count, 0);
    }
    return bytes;
}

Status ReplaceFile(const Path& path, std::string_view bytes)
{
    Path target = ResolvePath(path);
    if (std::error_code error; fs::is_symlink(target, error) && fs::exists(target, error))
        target = fs::canonical(target, error);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && (old.st_mode & AnyWriteBit) == 0)
        return SystemFailure(EACCES);

    const Path folder = target.has_parent_path() ? target.parent_path() : ".";
    const Path draft = folder / ("." + target.filename().native() + ".saving");
    const Descriptor file(draft, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
    if (!file.IsOpen())
        return errno == ENOENT ? Failure{"Path not found"} : SystemFailure();
    if (exists)
        ::fchmod(file, old.st_mode & 0777); // Not every file system has permissions.
    if (!file.Write(bytes) || ::fsync(file) != 0 || ::rename(draft.c_str(), target.c_str()) != 0) {
        const Failure failure = SystemFailure();
        ::unlink(draft.c_str());
        return failure;
    }
    if (const Descriptor directory(folder, O_RDONLY | O_DIRECTORY); directory.IsOpen())
        ::fsync(directory);
    return {};
}

Status AppendToFile(const Path& path, std::string_view bytes, Durability durability)
{
    const Descriptor file(ResolvePath(path), O_WRONLY | O_CREAT | O_APPEND);
    if (!file.IsOpen())
        return errno == ENOENT ? Failure{"Path not found"} : SystemFailure();
    const off_t oldLength = ::lseek(file, 0, SEEK_END);
    if (file.Write(bytes) && (durability == Durability::Cached || ::fdatasync(file) == 0))
        return {};
    const Failure failure = SystemFailure();
    [[maybe_unused]] const int ignored = ::ftruncate(file, oldLength);
    return failure;
}

} // namespace dv::formats
