#include "formats/Numbers.h"

#include <charconv>

namespace dv::formats {
namespace {

constexpr int FloatDigits = 7;
constexpr int DoubleDigits = 15;

/// A magnitude as 0.Digits x 10^Point. Zero has no digits.
struct Decimal {
    std::string Digits;
    int Point = 0;

    Decimal(double magnitude, int significant)
    {
        char buffer[32];
        const auto end =
            std::to_chars(buffer, std::end(buffer), magnitude, std::chars_format::scientific, significant - 1).ptr;
        const std::string text(buffer, end);
        const auto exponent = text.find('e');
        Digits = text.substr(0, 1) + text.substr(2, exponent - 2);
        Point = std::stoi(text.substr(exponent + 1)) + 1;
        DropTrailingZeros();
    }

    void RoundToDigits(int count)
    {
        if (count >= std::ssize(Digits))
            return;
        const bool up = count >= 0 && Digits[count] >= '5';
        Digits.resize(std::max(count, 0));
        if (up) {
            Digits.erase(Digits.find_last_not_of('9') + 1);
            if (Digits.empty())
                Digits = "1", ++Point;
            else
                ++Digits.back();
        }
        DropTrailingZeros();
    }

    std::string Text(int minimumWhole, int minimumDecimals) const
    {
        const auto digit = [this](int place) { return place >= 0 && place < std::ssize(Digits) ? Digits[place] : '0'; };
        std::string text;
        for (int place = std::min(0, Point - minimumWhole); place < Point; ++place)
            text += digit(place);
        const int decimals = std::max(minimumDecimals, static_cast<int>(Digits.size()) - Point);
        if (decimals > 0)
            text += '.';
        for (int place = Point; place < Point + decimals; ++place)
            text += digit(place);
        return text;
    }

private:
    void DropTrailingZeros()
    {
        Digits.erase(Digits.find_last_not_of('0') + 1);
        if (Digits.empty())
            Point = 0;
    }
};

struct Pattern {
    std::string_view Before, Whole, Decimals, BeforeExponent, Exponent, After;
    bool ExponentAlwaysSigned = false;

    explicit Pattern(std::string_view rest)
    {
        const auto take = [&rest](std::size_t count) {
            const std::string_view taken = rest.substr(0, count);
            rest.remove_prefix(taken.size());
            return taken;
        };
        Before = take(rest.find_first_of("#0."));
        Whole = take(rest.find_first_not_of("#0"));
        if (rest.starts_with('.')) {
            take(1);
            Decimals = take(rest.find_first_not_of("#0"));
        }
        if (const auto e = rest.find_first_of("eE"); e != rest.npos) {
            if (const std::string_view form = rest.substr(e + 1, 2); form == "+0" || form == "-0") {
                BeforeExponent = take(e + 1);
                ExponentAlwaysSigned = take(1) == "+";
                Exponent = take(rest.find_first_not_of('0'));
            }
        }
        After = rest;
    }
};

int Zeros(std::string_view places)
{
    return static_cast<int>(std::ranges::count(places, '0'));
}

std::string ExponentText(int exponent, int width, bool alwaysSigned)
{
    const char* sign = exponent < 0 ? "-" : alwaysSigned ? "+" : "";
    return sign + Decimal(std::abs(exponent), DoubleDigits).Text(width, 0);
}

std::string General(Decimal number, int significant)
{
    const int exponent = number.Point - 1;
    if (number.Point <= significant && std::ssize(number.Digits) - number.Point <= std::max(significant, 10))
        return number.Text(1, 0);
    number.Point = 1;
    return number.Text(1, 0) + "E" + ExponentText(exponent, 2, true);
}

std::string Format(double value, int significant, std::string_view patternText)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? "NaN" : value < 0 ? "-Inf" : "Inf";
    Decimal number(std::abs(value), significant);
    if (patternText.empty())
        return (value < 0 ? "-" : "") + General(number, significant);

    const Pattern pattern(patternText);
    const int decimals = static_cast<int>(pattern.Decimals.size());
    std::string exponent;
    if (pattern.Exponent.empty()) {
        number.RoundToDigits(number.Point + decimals);
    } else {
        const int whole = std::max(1, static_cast<int>(pattern.Whole.size()));
        number.RoundToDigits(whole + decimals);
        const int power = number.Digits.empty() ? 0 : number.Point - whole;
        number.Point -= power;
        exponent = ExponentText(power, Zeros(pattern.Exponent), pattern.ExponentAlwaysSigned);
    }
    std::string text = value < 0 && !number.Digits.empty() ? "-" : "";
    text.append(pattern.Before).append(number.Text(Zeros(pattern.Whole), Zeros(pattern.Decimals)));
    return text.append(pattern.BeforeExponent).append(exponent).append(pattern.After);
}

} // namespace

std::string FormatInvariant(double value, std::string_view pattern)
{
    return Format(value, DoubleDigits, pattern);
}

std::string FormatInvariant(float value, std::string_view pattern)
{
    return Format(value, FloatDigits, pattern);
}

double ParseDouble(std::string_view text)
{
    std::string number;
    for (const char c : text) {
        if (c == ' ' || c == '\t')
            continue;
        if (std::string_view("0123456789+-.,eE").find(c) == std::string_view::npos)
            break;
        number += c == ',' ? '.' : c;
    }
    const bool plus = number.starts_with('+') && !number.starts_with("+-");
    double value = 0;
    if (std::from_chars(number.data() + plus, number.data() + number.size(), value).ec !=
        std::errc::result_out_of_range)
        return value;
    const bool tiny = number.find('-', 1) != number.npos;
    return tiny ? 0 : std::copysign(std::numeric_limits<double>::max(), number.starts_with('-') ? -1.0 : 1.0);
}

float ParseNumber(std::string_view text)
{
    constexpr double Largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(ParseDouble(text), -Largest, Largest));
}

} // namespace dv::formats
