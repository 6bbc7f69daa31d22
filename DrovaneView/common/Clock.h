#pragma once

#include "formats/Date.h"

#include <chrono>

namespace dv {

using Milliseconds = std::chrono::milliseconds;

/// The one source of time, so that a test can run an hour's method in a moment.
class Clock {
public:
    virtual ~Clock() = default;

    /// For intervals: it starts anywhere, and neither midnight nor a set clock makes it jump.
    virtual Milliseconds Monotonic() const = 0;
    /// For stamps: the local date and time.
    virtual formats::Date Now() const = 0;
};

class SystemClock final : public Clock {
public:
    Milliseconds Monotonic() const override;
    formats::Date Now() const override;
};

constexpr double InSeconds(Milliseconds span)
{
    return std::chrono::duration<double>(span).count();
}

constexpr double InMinutes(Milliseconds span)
{
    return InSeconds(span) / 60;
}

} // namespace dv
