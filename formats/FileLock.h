#pragma once

#include "formats/Result.h"

#include <chrono>
#include <filesystem>

namespace dv::formats {

/// A lock between the processes of one computer, held for as long as this lives. It is taken on a file of its own,
/// which is made where it is missing and is never written, so that whatever it holds does not matter.
class FileLock {
public:
    /// Waits at most `patience` for another holder to let go, and then fails. A link, a FIFO, a folder or anything
    /// else but a regular file under the name is refused, and nothing is opened through it.
    static Result<FileLock> Take(const std::filesystem::path& path, std::chrono::milliseconds patience);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
    explicit FileLock(int descriptor) : descriptor(descriptor) {}
    void LetGo();

    int descriptor = -1;
};

} // namespace dv::formats
