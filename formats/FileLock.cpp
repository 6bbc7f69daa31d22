#include "formats/FileLock.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace dv::formats {
namespace {

constexpr mode_t LockFileMode = 0644;
constexpr std::chrono::milliseconds Retry{1};
/// A program that has just let go waits this long before it takes the lock again, so that another that waits for it
/// gets its turn: without that, one that writes again and again would keep it from the others.
constexpr std::chrono::milliseconds Turn{3};

std::atomic<std::chrono::steady_clock::rep> lastLetGo{0};

void WaitForOthersTurn()
{
    const std::chrono::steady_clock::time_point letGo{std::chrono::steady_clock::duration(lastLetGo.load())};
    if (const auto now = std::chrono::steady_clock::now(); now < letGo + Turn)
        std::this_thread::sleep_for(letGo + Turn - now);
}

} // namespace

Result<FileLock> FileLock::Take(const std::filesystem::path& path, std::chrono::milliseconds patience)
{
    const std::string name = path.filename().string();
    const Failure notAFile{name + " is not a regular file, and cannot serve as a lock"};
    // Read-only, so that a lock file made by another account can be shared; never blocking, so that a FIFO cannot
    // hold the program up.
    FileLock lock(::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, LockFileMode));
    if (lock.descriptor < 0) {
        if (errno == ELOOP || errno == EISDIR || errno == ENXIO || errno == EWOULDBLOCK)
            return notAFile;
        return Failure{name + ": " + std::generic_category().message(errno)};
    }
    if (struct stat status{}; ::fstat(lock.descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return notAFile;

    WaitForOthersTurn();
    const auto giveUpAt = std::chrono::steady_clock::now() + patience;
    while (::flock(lock.descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return Failure{name + ": " + std::generic_category().message(errno)};
        if (std::chrono::steady_clock::now() >= giveUpAt)
            return Failure{name + " is held by another program"};
        std::this_thread::sleep_for(Retry);
    }
    return lock;
}

FileLock::FileLock(FileLock&& other) noexcept : descriptor(std::exchange(other.descriptor, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other) {
        LetGo();
        descriptor = std::exchange(other.descriptor, -1);
    }
    return *this;
}

FileLock::~FileLock()
{
    LetGo();
}

void FileLock::LetGo()
{
    // Closing the last descriptor of the open file lets go of the lock.
    if (descriptor >= 0) {
        ::close(std::exchange(descriptor, -1));
        lastLetGo = std::chrono::steady_clock::now().time_since_epoch().count();
    }
}

} // namespace dv::formats
