#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace dv::formats {

/// A number as text, with "." whatever the locale.
///
/// In the pattern "0" is a digit that is always written and "#" one that is written when it counts; "e+00" and
/// "e-00" ask for an exponent (with "-" only a negative one has a sign). Text before and after stands as it is, and
/// a minus sign goes in front of everything. A tie rounds away from zero, judged on the digits that the type holds:
/// 7 of a float, 15 of a double. The empty pattern gives just those digits: "5", "0.25", "1E+20".
std::string FormatInvariant(double value, std::string_view pattern = {});
std::string FormatInvariant(float value, std::string_view pattern = {});
std::string FormatInvariant(std::integral auto value, std::string_view pattern = {})
{
    return FormatInvariant(static_cast<double>(value), pattern);
}

/// The number that leads the text, with "," or "."; blanks and tabs are skipped anywhere. Without one it is 0.
/// The result is always finite.
float ParseNumber(std::string_view text);
double ParseDouble(std::string_view text);

/// The nearest whole number, a tie going to the even one; nothing when it does not fit the type.
template <std::integral T = int>
std::optional<T> CheckedRound(double value)
{
    const double rounded = std::nearbyint(value);
    const double beyond = std::ldexp(1.0, std::numeric_limits<T>::digits);
    if (!(rounded >= static_cast<double>(std::numeric_limits<T>::min()) && rounded < beyond))
        return std::nullopt;
    return static_cast<T>(rounded);
}

/// As CheckedRound, but what does not fit becomes the type's nearest limit, and NaN becomes 0.
template <std::integral T = int>
T RoundToWhole(double value)
{
    using Limits = std::numeric_limits<T>;
    return CheckedRound<T>(value).value_or(value > 0 ? Limits::max() : value < 0 ? Limits::min() : T{});
}

} // namespace dv::formats
