#include "Braxtel/PumpStatus.h"

#include "Braxtel/TextBuffer.h"

namespace dv::braxtel {
namespace {

/// A line below this length is taken on trust; a longer one must have exactly the expected form.
constexpr std::size_t LongLine = 12;

std::string_view TakeField(std::string_view& rest, bool skipBlanks)
{
    while (skipBlanks && rest.starts_with(' '))
        rest.remove_prefix(1);
    const std::string_view field = rest.substr(0, rest.find(' '));
    rest.remove_prefix(std::min(field.size() + 1, rest.size()));
    return field;
}

bool IsNumber(std::string_view field)
{
    if (field.starts_with('-'))
        field.remove_prefix(1);
    const auto digits = std::ranges::count_if(field, [](char c) { return c >= '0' && c <= '9'; });
    const auto points = std::ranges::count(field, '.');
    return digits > 0 && points <= 1 && digits + points == std::ssize(field);
}

} // namespace

std::optional<PumpStatus> ParseStatusAnswer(std::string_view line)
{
    if (line.size() < 2 || line[1] != ' ')
        return std::nullopt;

    const bool isLong = line.size() >= LongLine;
    std::string_view rest = line;
    const std::string_view code = TakeField(rest, isLong);
    const std::string_view flow = TakeField(rest, isLong);
    const std::string_view pressure = TakeField(rest, isLong);
    const bool wellFormed =
        isLong ? code.size() == 1 && IsNumber(code) && IsNumber(flow) && IsNumber(pressure) && rest.empty()
               : line.find('.') != line.npos;
    if (!wellFormed)
        return std::nullopt;
    return PumpStatus{static_cast<PumpStatus::Code>(static_cast<int>(FieldValue(code))), FieldValue(pressure)};
}

} // namespace dv::braxtel
