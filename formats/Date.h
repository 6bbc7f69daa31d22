#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace dv::formats {

struct CivilTime {
    int Year = 1899;
    int Month = 12;
    int Day = 30;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;

    bool operator==(const CivilTime&) const = default;
};

/// A local date and time as the files hold it: days since 30 December 1899, the time of day as the fraction.
struct Date {
    double Days = 0;

    static Date From(const CivilTime& time);
    /// To the nearest second. A value that is no date between 1899 and 9999 gives day 0.
    CivilTime ToCivil() const;
    Date PlusSeconds(double seconds) const { return {Days + seconds / SecondsPerDay}; }
    double SecondsSince(Date earlier) const { return (Days - earlier.Days) * SecondsPerDay; }

    auto operator<=>(const Date&) const = default;
    static void Fields(auto& self, auto& io) { io(self.Days); }

    static constexpr int SecondsPerDay = 86400;
};

/// Fills in "dddd" (the English weekday), "dd", "mm", "yy", "yyyy", "hh" (24 hours), "nn" and "ss", in either case.
/// "mm" behind an hour or before the seconds is the minute, otherwise the month.
std::string FormatDate(Date date, std::string_view pattern);

} // namespace dv::formats
