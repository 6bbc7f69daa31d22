#pragma once

#include <optional>
#include <stdexcept>
#include <utility>

namespace dv::test {

/// The value that a test goes on with. Without one the test ends here as failed, as after a failed `ASSERT_TRUE`.
template <class T>
T& Held(std::optional<T>& held)
{
    if (!held)
        throw std::logic_error("The optional holds no value");
    return *held;
}

template <class T>
const T& Held(const std::optional<T>& held)
{
    if (!held)
        throw std::logic_error("The optional holds no value");
    return *held;
}

template <class T>
T Held(std::optional<T>&& held)
{
    if (!held)
        throw std::logic_error("The optional holds no value");
    return *std::move(held);
}

} // namespace dv::test
