// The binary files have fixed layouts and are mostly padding, so most of the fuzzer's own changes shift every field or
// hit none. Every other change is therefore an extreme number in place of something that is there.

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>
#include <span>
#include <string>

extern "C" std::size_t LLVMFuzzerMutate(char* bytes, std::size_t size, std::size_t capacity);

namespace {

using Float = std::numeric_limits<float>;

constexpr float Floats[] = {Float::quiet_NaN(),
                            Float::infinity(),
                            -Float::infinity(),
                            Float::max(),
                            Float::lowest(),
                            Float::denorm_min(),
                            0,
                            -1,
                            1e-9f,
                            1e6f,
                            3e9f,
                            -3e9f};
constexpr std::int32_t Longs[] = {INT32_MIN, INT32_MAX, -1, 65536};
constexpr std::int16_t Shorts[] = {INT16_MIN, INT16_MAX, -1, 0, 1, 19, 255};
constexpr std::string_view Texts[] = {"nan", "inf",        "1e39",        "-1e30",      "-",
                                      "0",   "2147483647", "-2147483648", "99999999999"};

class Mutator {
public:
    Mutator(std::span<char> input, unsigned seed) : input(input), chance(seed) {}

    std::size_t Mutate(std::size_t capacity)
    {
        constexpr int Ways = 8;
        switch (Below(Ways)) {
        case 0:
        case 1: return Overwrite(Floats);
        case 2: return Below(2) ? Overwrite(Longs) : Overwrite(Shorts);
        case 3: return ReplaceDigits(capacity);
        default: return LLVMFuzzerMutate(input.data(), input.size(), capacity);
        }
    }

private:
    std::size_t Below(std::size_t count) { return chance() % count; }

    /// The input's size when none is found.
    std::size_t PlaceOf(bool (*wanted)(char))
    {
        constexpr int Tries = 200;
        for (int attempt = 0; attempt < Tries && !input.empty(); ++attempt) {
            if (const std::size_t place = Below(input.size()); wanted(input[place]))
                return place;
        }
        return input.size();
    }

    template <class Number, std::size_t Count>
    std::size_t Overwrite(const Number (&extremes)[Count])
    {
        const std::size_t used = PlaceOf([](char c) { return c != 0 && c != ' '; });
        const std::size_t start = used - std::min(used, Below(sizeof(Number)));
        if (start + sizeof(Number) <= input.size())
            std::memcpy(&input[start], &extremes[Below(Count)], sizeof(Number));
        return input.size();
    }

    /// A count or an index in a text goes wrong just beside a small limit as well.
    std::size_t ReplaceDigits(std::size_t capacity)
    {
        constexpr std::string_view Digits = "0123456789.";
        constexpr int SmallLimit = 130;
        std::string text(input.begin(), input.end());
        const std::size_t digit = PlaceOf([](char c) { return c >= '0' && c <= '9'; });
        const std::size_t start = text.find_last_not_of(Digits, digit) + 1;
        text.replace(start, text.find_first_not_of(Digits, start) - start,
                     Below(2) ? std::string(Texts[Below(std::size(Texts))]) : std::to_string(Below(SmallLimit)));
        return text.copy(input.data(), capacity);
    }

    std::span<char> input;
    std::minstd_rand chance;
};

} // namespace

extern "C" [[gnu::visibility("default")]] std::size_t LLVMFuzzerCustomMutator(char* bytes, std::size_t size,
                                                                              std::size_t capacity, unsigned seed)
{
    return Mutator({bytes, size}, seed).Mutate(capacity);
}
