#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace dv {

/// Why something could not be done, in words fit for the parentheses of an error message (UTF-8).
struct Failure {
    std::string Description;
};

/// A value, or the failure that prevented it. Whoever reads or writes returns one; whoever asked reports it.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : outcome(std::move(value)) {}
    Result(Failure failure) : outcome(std::move(failure)) {}

    explicit operator bool() const { return outcome.index() == 0; }
    T& operator*() & { return std::get<0>(outcome); }
    const T& operator*() const& { return std::get<0>(outcome); }
    T operator*() && { return std::get<0>(std::move(outcome)); }
    T* operator->() { return &**this; }
    const T* operator->() const { return &**this; }
    const Failure& Error() const { return std::get<1>(outcome); }

private:
    std::variant<T, Failure> outcome;
};

/// Success (`return {};`) or a failure.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Failure failure) : outcome(std::move(failure)) {}

    explicit operator bool() const { return outcome.index() == 0; }
    const Failure& Error() const { return std::get<1>(outcome); }

private:
    std::variant<std::monostate, Failure> outcome;
};

} // namespace dv
