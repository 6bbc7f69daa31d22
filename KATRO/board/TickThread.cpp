#include "KATRO/board/TickThread.h"

#include <condition_variable>

namespace dv::katro {

void TickThread::Start()
{
    const std::scoped_lock lock(control);
    if (!thread.joinable())
        thread = std::jthread([this](const std::stop_token& stop) { Run(stop); });
}

void TickThread::Stop()
{
    const std::scoped_lock lock(control);
    thread = {};
}

void TickThread::Run(const std::stop_token& stop) const
{
    std::mutex unshared;
    std::unique_lock lock(unshared);
    std::condition_variable_any pause;
    const auto stopped = [&stop] { return stop.stop_requested(); };

    auto due = std::chrono::steady_clock::now();
    while (!pause.wait_until(lock, stop, due += period, stopped))
        tick();
}

} // namespace dv::katro
