#include "formats/IniFile.h"

#include "formats/Numbers.h"
#include "formats/Text.h"

#include <numeric>

namespace dv::formats {
namespace {

constexpr std::string_view LineEnd = "\r\n";

std::string_view Strip(std::string_view text)
{
    // Editors put a byte order mark before the first line.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    constexpr std::string_view Space = " \t\r\n";
    const auto first = text.find_first_not_of(Space);
    return first == text.npos ? std::string_view() : text.substr(first, text.find_last_not_of(Space) - first + 1);
}

std::string_view Unquote(std::string_view value)
{
    const bool quoted = value.size() >= 2 && value.front() == value.back() && (value[0] == '"' || value[0] == '\'');
    return quoted ? value.substr(1, value.size() - 2) : value;
}

} // namespace

IniFile::IniFile(std::string_view bytes)
{
    while (!bytes.empty()) {
        const auto length = std::min(bytes.find('\n'), bytes.size() - 1) + 1;
        lines.emplace_back(bytes.substr(0, length));
        bytes.remove_prefix(length);
    }
}

Result<IniFile> IniFile::Load(const Path& path, Missing missing)
{
    if (std::error_code error;
        missing == Missing::IsEmpty && !std::filesystem::exists(ResolvePath(path), error) && !error)
        return IniFile();
    const auto bytes = ReadFile(path, LargestTextFile);
    if (!bytes)
        return bytes.Error();
    return IniFile(*bytes);
}

std::string IniFile::Bytes() const
{
    return std::accumulate(lines.begin(), lines.end(), std::string());
}

IniFile::Place IniFile::Locate(std::string_view section, std::string_view key) const
{
    const std::string sectionBytes = ToWindows1252(section);
    const std::string keyBytes = ToWindows1252(key);
    Place place;
    bool inside = false;
    for (std::size_t index = 0; index < lines.size() && !place.KeyLine; ++index) {
        const std::string_view line = Strip(lines[index]);
        if (line.starts_with('[')) {
            inside = EqualsIgnoringCase(Strip(line.substr(1, line.find(']') - 1)), sectionBytes);
            if (inside)
                place.SectionEnd = index + 1;
        } else if (const auto equals = line.find('='); inside && equals != line.npos && !line.starts_with(';')) {
            place.SectionEnd = index + 1;
            if (EqualsIgnoringCase(Strip(line.substr(0, equals)), keyBytes))
                place.KeyLine = index;
        }
    }
    return place;
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const
{
    const auto index = Locate(section, key).KeyLine;
    if (!index)
        return std::nullopt;
    const std::string_view line = lines[*index];
    return FromWindows1252(TrimNul(Unquote(Strip(line.substr(line.find('=') + 1)))));
}

std::string IniFile::Text(std::string_view section, std::string_view key, std::string_view fallback) const
{
    return Find(section, key).value_or(std::string(fallback));
}

float IniFile::Number(std::string_view section, std::string_view key, float fallback) const
{
    const std::string text = Text(section, key);
    return text.empty() ? fallback : ParseNumber(text);
}

int IniFile::Integer(std::string_view section, std::string_view key, int fallback) const
{
    const std::string text = Text(section, key);
    return text.empty() ? fallback : RoundToWhole(std::trunc(ParseDouble(text)));
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value)
{
    const Place place = Locate(section, key);
    if (place.KeyLine) {
        std::string& line = lines[*place.KeyLine];
        const auto start = line.find('=') + 1;
        line.replace(start, line.find_last_not_of(LineEnd) + 1 - start, ToWindows1252(value));
        return;
    }
    if (!place.SectionEnd)
        Insert(lines.size(), "[" + std::string(section) + "]");
    Insert(place.SectionEnd.value_or(lines.size()), std::string(key) + "=" + std::string(value));
}

bool IniFile::HoldsKeys() const
{
    bool inside = false;
    for (const std::string& whole : lines) {
        const std::string_view line = Strip(whole);
        if (line.starts_with('['))
            inside = true;
        else if (inside && !line.starts_with(';') && line.find('=') != line.npos)
            return true;
    }
    return false;
}

void IniFile::Insert(std::size_t index, const std::string& line)
{
    if (index > 0 && !lines[index - 1].ends_with('\n'))
        lines[index - 1] += LineEnd;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(index), ToWindows1252(line).append(LineEnd));
}

} // namespace dv::formats
