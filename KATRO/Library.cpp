#include "KATRO/Library.h"

#include <dlfcn.h>

namespace dv::katro {
namespace {

formats::Path OwnFolder()
{
    Dl_info module{};
    ::dladdr(reinterpret_cast<void*>(&OwnFolder), &module);
    return std::filesystem::absolute(module.dli_fname).parent_path();
}

} // namespace

Library& Library::Instance()
{
    static Library library;
    return library;
}

Library::Library()
    : Folder(OwnFolder()), BoardThread(std::chrono::milliseconds(TickMs), [this] {
          Guarded(false, [this] {
              const std::scoped_lock turn(Turn);
              Instrument.Tick();
              return true;
          });
      })
{}

} // namespace dv::katro
