#pragma once

#include "formats/Result.h"

#include <QLibrary>
#include <QString>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace dv {

/// A library of C functions that is loaded, and whose functions are bound by name, at their first call.
/// Two files are two instances, even when one is a copy of the other.
class SharedLibrary {
public:
    using FailureHandler = std::function<void(const Failure&)>;

    /// `onFailure` hears of a missing library or function once for each function, at its first call.
    SharedLibrary(const QString& path, FailureHandler onFailure);
    ~SharedLibrary();

    /// The function, or null when it is missing: `if (auto* stop = library.Bind<void()>("stop_thread")) stop();`
    template <class Signature>
    Signature* Bind(const char* name)
    {
        return reinterpret_cast<Signature*>(Resolve(name));
    }

    /// Calls the function and drops its result. A missing function does nothing.
    template <class Signature, class... Arguments>
    void Call(const char* name, Arguments... arguments)
    {
        if (auto* function = Bind<Signature>(name))
            function(arguments...);
    }

    /// Calls the function for its result. A missing function gives `missing`.
    template <class Signature, class Value, class... Arguments>
    Value CallOr(Value missing, const char* name, Arguments... arguments)
    {
        auto* function = Bind<Signature>(name);
        return function ? static_cast<Value>(function(arguments...)) : missing;
    }

private:
    QFunctionPointer Resolve(const char* name);

    QLibrary library;
    FailureHandler onFailure;
    std::map<std::string, QFunctionPointer, std::less<>> bound;
};

} // namespace dv
