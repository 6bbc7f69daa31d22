#pragma once

#include "mainwindow/Guard.h"

#include <deque>

namespace dv::mainwindow {

/// Every periodic job of the program on one beat, so that those which fall together always run in the same order:
/// the order in which they were started.
class Timers {
public:
    static constexpr Milliseconds Beat{50};

    explicit Timers(Guard& guard) : guard(guard) {}

    /// `interval` is a multiple of the beat. A job may start others, or stop them all.
    void Start(const char* name, Milliseconds interval, std::function<void()> job);
    /// Looks now, and then at every beat, until `ready` says yes; `then` follows once.
    void Await(const char* name, std::function<bool()> ready, std::function<void()> then);
    /// For good.
    void StopTimers() { stopped = true; }
    /// Every `Beat`.
    void Tick();

private:
    struct Timer {
        const char* Name;
        std::int64_t Beats;
        std::function<void()> Job;
    };

    Guard& guard;
    std::deque<Timer> timers;
    std::int64_t beat = 0;
    bool stopped = false;
};

} // namespace dv::mainwindow
