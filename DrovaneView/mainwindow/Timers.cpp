#include "mainwindow/Timers.h"

namespace dv::mainwindow {

void Timers::Start(const char* name, Milliseconds interval, std::function<void()> job)
{
    timers.push_back({name, interval / Beat, std::move(job)});
}

void Timers::Await(const char* name, std::function<bool()> ready, std::function<void()> then)
{
    if (ready())
        return then();
    Start(name, Beat, [ready = std::move(ready), then = std::move(then)]() mutable {
        if (then && ready())
            std::exchange(then, {})();
    });
}

void Timers::Tick()
{
    ++beat;
    for (std::size_t index = 0, count = timers.size(); index < count && !stopped; ++index) {
        if (const Timer& timer = timers[index]; beat % timer.Beats == 0)
            guard.Run(timer.Name, timer.Job);
    }
}

} // namespace dv::mainwindow
