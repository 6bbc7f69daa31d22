#pragma once

#include <array>

namespace dv {

/// A table indexed by the number that the operator sees, 1 to Last. Element 0 stands for "none".
template <class T, int Last>
using Numbered = std::array<T, Last + 1>;

constexpr bool InRange(int number, int first, int last)
{
    return number >= first && number <= last;
}

} // namespace dv
