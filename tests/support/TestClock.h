#pragma once

#include "common/Clock.h"

namespace dv::test {

/// Stands still until it is advanced. It begins on Monday, 2 March 2026, at 10:00:00.
class TestClock final : public Clock {
public:
    Milliseconds Monotonic() const override { return elapsed; }
    formats::Date Now() const override { return stamp.PlusSeconds(InSeconds(elapsed - stampedAt)); }

    void Advance(Milliseconds span) { elapsed += span; }
    /// Sets the calendar alone, as setting the computer's clock does.
    void SetNow(const formats::CivilTime& time)
    {
        stamp = formats::Date::From(time);
        stampedAt = elapsed;
    }

private:
    Milliseconds elapsed = std::chrono::hours(1);
    Milliseconds stampedAt = elapsed;
    formats::Date stamp = formats::Date::From({2026, 3, 2, 10, 0, 0});
};

} // namespace dv::test
