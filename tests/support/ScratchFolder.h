#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace dv::test {

/// An empty folder that is gone after the test. It needs no Qt, so the libraries' tests use it too.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = std::filesystem::temp_directory_path() / "drovane-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create " + pattern);
        path = pattern;
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path / name; }

private:
    std::filesystem::path path;
};

/// The program folder of the build that this test belongs to: programs, libraries and factory files. Read only.
inline std::filesystem::path BuiltProgramFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "program";
}

} // namespace dv::test
