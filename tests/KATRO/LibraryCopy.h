#pragma once

#include "KATRO/KATRO.h"
#include "formats/Files.h"
#include "support/ScratchFolder.h"

#include <dlfcn.h>

/// `DLL(SetValve)(3, 2)` calls that export of the LibraryCopy named `dll`.
#define DLL(function) dll.Export<decltype(::function)>(#function)

namespace dv::test {

/// KATRO.DLL in a folder of its own, and so with settings and a state of its own.
class LibraryCopy {
public:
    /// Without settings there is no settings file. The library comes from `program`, a program folder.
    explicit LibraryCopy(std::string_view settings = {}, const std::filesystem::path& program = BuiltProgramFolder())
    {
        std::filesystem::copy_file(program / "KATRO.DLL", Folder / "KATRO.DLL");
        if (!settings.empty() && !formats::ReplaceFile(Folder / "DrovaneView.ini", settings))
            throw std::runtime_error("cannot write the settings");
        Load();
    }
    ~LibraryCopy() { ::dlclose(handle); }

    /// As at the program's next start.
    void Restart()
    {
        ::dlclose(handle);
        Load();
    }

    bool Exports(const char* name) const { return ::dlsym(handle, name) != nullptr; }

    template <class Signature>
    Signature* Export(const char* name) const
    {
        if (!Exports(name))
            throw std::runtime_error(::dlerror());
        return reinterpret_cast<Signature*>(::dlsym(handle, name));
    }

    const ScratchFolder Folder;

private:
    void Load()
    {
        handle = ::dlopen((Folder / "KATRO.DLL").c_str(), RTLD_NOW);
        if (!handle)
            throw std::runtime_error(::dlerror());
    }

    void* handle = nullptr;
};

} // namespace dv::test
