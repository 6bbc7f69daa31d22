#include "formats/Date.h"

#include "formats/Numbers.h"
#include "formats/Text.h"

#include <chrono>
#include <utility>

namespace dv::formats {
namespace {

using namespace std::chrono;

constexpr sys_days DayZero = year(1899) / December / 30;
constexpr double DaysUntilYear10000 = 2958466;

sys_days DayOf(const CivilTime& time)
{
    return year(time.Year) / month(time.Month) / day(time.Day);
}

const char* WeekdayName(const CivilTime& time)
{
    static constexpr std::array Names{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return Names[weekday(DayOf(time)).c_encoding()];
}

} // namespace

Date Date::From(const CivilTime& time)
{
    const double seconds = time.Hour * 3600 + time.Minute * 60 + time.Second;
    return {static_cast<double>((DayOf(time) - DayZero).count()) + seconds / SecondsPerDay};
}

CivilTime Date::ToCivil() const
{
    if (!(Days >= 0 && Days < DaysUntilYear10000))
        return {};
    const sys_seconds moment = DayZero + seconds(std::llround(Days * SecondsPerDay));
    const year_month_day date(floor<days>(moment));
    const hh_mm_ss time(moment - floor<days>(moment));
    return {int(date.year()),          int(unsigned(date.month())), int(unsigned(date.day())),
            int(time.hours().count()), int(time.minutes().count()), int(time.seconds().count())};
}

std::string FormatDate(Date date, std::string_view pattern)
{
    const CivilTime time = date.ToCivil();
    const auto take = [&pattern](std::string_view token) {
        const bool found = EqualsIgnoringCase(pattern.substr(0, token.size()), token);
        pattern.remove_prefix(found ? token.size() : 0);
        return found;
    };
    const auto twoDigits = [](int number) { return FormatInvariant(number, "00"); };

    std::string text;
    bool behindHour = false;
    while (!pattern.empty()) {
        if (take("dddd")) {
            text += WeekdayName(time);
        } else if (take("dd")) {
            text += twoDigits(time.Day);
        } else if (take("yyyy")) {
            text += std::to_string(time.Year);
        } else if (take("yy")) {
            text += twoDigits(time.Year % 100);
        } else if (take("hh")) {
            text += twoDigits(time.Hour);
            behindHour = true;
        } else if (take("mm")) {
            const bool minute = std::exchange(behindHour, false) || EqualsIgnoringCase(pattern.substr(0, 3), ":ss");
            text += twoDigits(minute ? time.Minute : time.Month);
        } else if (take("nn")) {
            text += twoDigits(time.Minute);
        } else if (take("ss")) {
            text += twoDigits(time.Second);
        } else {
            text += pattern.front();
            pattern.remove_prefix(1);
        }
    }
    return text;
}

} // namespace dv::formats
