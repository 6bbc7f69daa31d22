#pragma once

#include "formats/Text.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

/// Records to bytes and back. A record states its layout once, for both directions:
///
///     static void Fields(auto& self, auto& io) { io(self.Position, self.Function, self.Parameter); }
///
/// Fields follow each other without gaps, little-endian, each as wide as its C++ type; an enum as its underlying
/// type, a bool as a 16-bit -1 or 0, an array element by element. A type of someone else's takes part through an
/// overload of `ReadField(ByteReader&, T&)` and `WriteField(ByteWriter&, const T&)` in this namespace.
namespace dv::formats {

static_assert(std::endian::native == std::endian::little, "numbers are copied to and from files as they are");

/// A 16-bit yes or no that keeps the word it was read with, so that a record is written back unchanged.
struct Flag {
    std::int16_t Word = 0;

    constexpr Flag() = default;
    constexpr Flag(bool set) : Word(set ? -1 : 0) {}
    constexpr operator bool() const { return Word != 0; }

    static void Fields(auto& self, auto& io) { io(self.Word); }
};

template <class T>
concept PlainNumber = (std::is_arithmetic_v<T> || std::is_enum_v<T>)&&!std::is_same_v<T, bool>;

/// Reads fields from bytes that it does not own. Past the end it yields zeros and remembers that it ran short.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes(bytes) {}

    template <class... T>
    void operator()(T&... fields)
    {
        (ReadField(*this, fields), ...);
    }

    template <class T>
    T Read()
    {
        T field{};
        (*this)(field);
        return field;
    }

    void ReadRaw(void* target, std::size_t size)
    {
        const std::string_view taken = Take(size);
        std::fill_n(std::copy(taken.begin(), taken.end(), static_cast<char*>(target)), size - taken.size(), '\0');
    }

    /// The next bytes themselves; fewer than asked for at the end.
    std::string_view Take(std::size_t size)
    {
        ranShort |= size > Remaining();
        const std::string_view taken = bytes.substr(position, size);
        position += taken.size();
        return taken;
    }

    void Seek(std::size_t offset)
    {
        ranShort |= offset > bytes.size();
        position = std::min(offset, bytes.size());
    }

    std::size_t Position() const { return position; }
    std::size_t Remaining() const { return bytes.size() - position; }
    bool RanShort() const { return ranShort; }

private:
    std::string_view bytes;
    std::size_t position = 0;
    bool ranShort = false;
};

class ByteWriter {
public:
    template <class... T>
    void operator()(const T&... fields)
    {
        (WriteField(*this, fields), ...);
    }

    void WriteRaw(const void* source, std::size_t size) { bytes.append(static_cast<const char*>(source), size); }

    std::size_t Position() const { return bytes.size(); }
    const std::string& Bytes() const& { return bytes; }
    std::string Bytes() && { return std::move(bytes); }

private:
    std::string bytes;
};

template <PlainNumber T>
void ReadField(ByteReader& in, T& number)
{
    in.ReadRaw(&number, sizeof number);
}

template <PlainNumber T>
void WriteField(ByteWriter& out, const T& number)
{
    out.WriteRaw(&number, sizeof number);
}

inline void ReadField(ByteReader& in, bool& flag)
{
    flag = in.Read<std::int16_t>() != 0;
}

inline void WriteField(ByteWriter& out, const std::same_as<bool> auto& flag)
{
    out(Flag(flag).Word);
}

template <class T, std::size_t Count>
void ReadField(ByteReader& in, std::array<T, Count>& elements)
{
    if constexpr (PlainNumber<T>)
        in.ReadRaw(elements.data(), sizeof(T) * Count);
    else
        std::ranges::for_each(elements, std::ref(in));
}

template <class T, std::size_t Count>
void WriteField(ByteWriter& out, const std::array<T, Count>& elements)
{
    if constexpr (PlainNumber<T>)
        out.WriteRaw(elements.data(), sizeof(T) * Count);
    else
        std::ranges::for_each(elements, std::ref(out));
}

template <std::size_t Length>
void ReadField(ByteReader& in, FixedText<Length>& text)
{
    in(text.Bytes);
}

template <std::size_t Length>
void WriteField(ByteWriter& out, const FixedText<Length>& text)
{
    out(text.Bytes);
}

template <class T>
concept Record = requires(T& record, ByteReader& in)
{
    T::Fields(record, in);
};

template <Record T>
void ReadField(ByteReader& in, T& record)
{
    T::Fields(record, in);
}

template <Record T>
void WriteField(ByteWriter& out, const T& record)
{
    T::Fields(record, out);
}

/// The bytes of one record.
template <class T>
std::string Encode(const T& record)
{
    ByteWriter out;
    out(record);
    return std::move(out).Bytes();
}

} // namespace dv::formats
