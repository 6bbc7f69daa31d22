#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace dv::katro {

/// Calls a function at a steady rate on a thread of its own. Ticks that a busy machine delayed are made up for, so that
/// the number of points keeps in step with the clock.
class TickThread {
public:
    TickThread(std::chrono::milliseconds period, std::function<void()> tick) : period(period), tick(std::move(tick)) {}

    /// Harmless while it runs.
    void Start();
    /// Waits for the thread, so the caller must hold nothing that the tick needs.
    void Stop();

private:
    void Run(const std::stop_token& stop) const;

    const std::chrono::milliseconds period;
    const std::function<void()> tick;
    std::mutex control;
    std::jthread thread;
};

} // namespace dv::katro
