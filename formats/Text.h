#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace dv::formats {

/// Files and instruments speak Windows-1252; in memory a std::string is UTF-8 unless it is called "bytes".
std::string FromWindows1252(std::string_view bytes);
/// A character that the code page lacks becomes "?".
std::string ToWindows1252(std::string_view text);

/// Drops blanks at both ends, and only blanks: a frame keeps its CR LF.
std::string_view Trim(std::string_view text);
/// The text up to its first NUL, trimmed.
std::string_view TrimNul(std::string_view text);
/// Compares without regard to the case of A to Z.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

/// A text field of a record. It keeps the bytes it was read with, so that a record is written back unchanged.
template <std::size_t Length>
struct FixedText {
    /// Zero until a text is assigned.
    std::array<char, Length> Bytes{};

    FixedText() = default;
    FixedText(std::string_view text)
    {
        const std::string encoded = ToWindows1252(text);
        Bytes.fill(' ');
        std::copy_n(encoded.begin(), std::min(encoded.size(), Length), Bytes.begin());
    }
    FixedText(const std::string& text) : FixedText(std::string_view(text)) {}
    FixedText(const char* text) : FixedText(std::string_view(text)) {}

    /// The text without its padding.
    std::string Text() const { return FromWindows1252(TrimNul({Bytes.data(), Length})); }
    bool IsEmpty() const { return TrimNul({Bytes.data(), Length}).empty(); }
    bool operator==(const FixedText&) const = default;
};

} // namespace dv::formats
