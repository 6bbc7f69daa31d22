#pragma once

#include "formats/Numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace dv::braxtel {

/// A text of at most Capacity bytes that never allocates. What does not fit is cut off.
template <std::size_t Capacity>
class TextBuffer {
public:
    std::string_view View() const { return {bytes.data(), length}; }
    bool IsEmpty() const { return length == 0; }
    std::size_t Room() const { return Capacity - length; }

    void Clear() { length = 0; }
    void CutTo(std::size_t count) { length = std::min(length, count); }

    TextBuffer& Append(std::string_view text)
    {
        length += text.copy(bytes.data() + length, Room());
        return *this;
    }

    TextBuffer& Append(char c) { return Append({&c, 1}); }
    TextBuffer& AppendInUpperCase(char c) { return Append(c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c); }

    /// As printf's "%*.*f", but with "." whatever locale the host has chosen.
    TextBuffer& AppendNumber(double value, int decimals, int width = 0)
    {
        char digits[48]{};
        const char* end = std::to_chars(digits, std::end(digits), value, std::chars_format::fixed, decimals).ptr;
        for (auto used = end - digits; used < width; ++used)
            Append(' ');
        return Append(std::string_view(digits, end));
    }

private:
    std::array<char, Capacity> bytes{};
    std::size_t length = 0;
};

using AnswerBuffer = TextBuffer<511>;
using PumpCommandBuffer = TextBuffer<63>;

/// The number that leads a field, or 0. It is limited so that any text built from it fits its buffer.
inline double FieldValue(std::string_view field)
{
    constexpr std::size_t LongestField = 19;
    constexpr double Largest = 1e12;
    return std::clamp(formats::ParseDouble(field.substr(0, LongestField)), -Largest, Largest);
}

} // namespace dv::braxtel
