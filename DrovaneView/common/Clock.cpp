#include "common/Clock.h"

#include <QDateTime>

namespace dv {

Milliseconds SystemClock::Monotonic() const
{
    return std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

formats::Date SystemClock::Now() const
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate day = now.date();
    const QTime time = now.time();
    return formats::Date::From({day.year(), day.month(), day.day(), time.hour(), time.minute(), time.second()});
}

} // namespace dv
