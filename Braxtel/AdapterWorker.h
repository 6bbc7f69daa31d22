#pragma once

#include "Braxtel/Adapter.h"

#include <atomic>
#include <thread>

namespace dv::braxtel {

/// The thread that cycles an adapter in real time, from its construction until Stop.
class AdapterWorker {
public:
    explicit AdapterWorker(Adapter& adapter);
    ~AdapterWorker() { Stop(); }

    /// Waits for the end of the cycle under way, unless it is called from within that cycle.
    void Stop();

private:
    void Run(Adapter& adapter) const;

    std::atomic<bool> running = true;
    std::once_flag joined;
    std::thread thread;
    const std::thread::id workerId = thread.get_id();
};

} // namespace dv::braxtel
