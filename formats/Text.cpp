#include "formats/Text.h"

namespace dv::formats {
namespace {

/// Bytes 0x80 to 0x9F. The five that the code page leaves open stand for themselves, so every byte survives a trip.
constexpr std::u16string_view UpperBlock = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
static_assert(UpperBlock.size() == 32);

void AppendUtf8(std::string& text, char16_t code)
{
    if (code < 0x80) {
        text += static_cast<char>(code);
        return;
    }
    if (code < 0x800) {
        text += static_cast<char>(0xC0 | code >> 6);
    } else {
        text += static_cast<char>(0xE0 | code >> 12);
        text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    }
    text += static_cast<char>(0x80 | (code & 0x3F));
}

/// Takes one character off the front of a UTF-8 text.
char32_t TakeCharacter(std::string_view& text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0xC0)
        return lead < 0x80 ? lead : U'?';
    int following = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t code = lead & (0x3F >> following);
    for (; following > 0; --following, text.remove_prefix(1)) {
        if (text.empty() || (text.front() & 0xC0) != 0x80)
            return U'?';
        code = code << 6 | (text.front() & 0x3F);
    }
    return code;
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 'a' - 'A') : c;
}

} // namespace

std::string FromWindows1252(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (const unsigned char byte : bytes)
        AppendUtf8(text, byte >= 0x80 && byte < 0xA0 ? UpperBlock[byte - 0x80] : char16_t{byte});
    return text;
}

std::string ToWindows1252(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    while (!text.empty()) {
        const char32_t code = TakeCharacter(text);
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            bytes += static_cast<char>(code);
            continue;
        }
        const auto place = code <= 0xFFFF ? UpperBlock.find(static_cast<char16_t>(code)) : UpperBlock.npos;
        bytes += place == UpperBlock.npos ? '?' : static_cast<char>(0x80 + place);
    }
    return bytes;
}

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    return first == text.npos ? std::string_view() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view TrimNul(std::string_view text)
{
    return Trim(text.substr(0, text.find('\0')));
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, Lower, Lower);
}

} // namespace dv::formats
