#pragma once

#include "KATRO/board/Instrument.h"
#include "KATRO/board/TickThread.h"
#include "KATRO/peaks/PeakDetector.h"

#include <mutex>

namespace dv::katro {

/// What one loaded copy of the library holds. Its exports take no handle, so there is exactly one, made at the first
/// call.
class Library {
public:
    static Library& Instance();

    /// The folder of the library's own file.
    const formats::Path Folder;

    /// Held while the instrument or the online detector is used.
    std::mutex Turn;
    katro::Instrument Instrument{Folder};
    std::optional<PeakDetector> OnlineDetector;
    /// Last, so that it has ended before the rest goes.
    TickThread BoardThread;

private:
    Library();
};

/// Runs `action` and gives its result, or `failed` when it throws: no exception may cross the C interface.
template <class Value, class Action>
Value Guarded(Value failed, Action action) noexcept
{
    try {
        return static_cast<Value>(action());
    } catch (...) {
        return failed;
    }
}

/// Gives the result of `question(library)`, asked in its turn.
template <class Value, class Question>
Value Ask(Value failed, Question question) noexcept
{
    return Guarded(failed, [&] {
        Library& library = Library::Instance();
        const std::scoped_lock turn(library.Turn);
        return question(library);
    });
}

/// Runs `command(library)` in its turn.
template <class Command>
void Tell(Command command) noexcept
{
    Ask(false, [&](Library& library) {
        command(library);
        return true;
    });
}

} // namespace dv::katro
