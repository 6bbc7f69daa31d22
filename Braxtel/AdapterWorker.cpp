#include "Braxtel/AdapterWorker.h"

namespace dv::braxtel {

AdapterWorker::AdapterWorker(Adapter& adapter) : thread([this, &adapter] { Run(adapter); }) {}

void AdapterWorker::Stop()
{
    running = false;
    if (std::this_thread::get_id() != workerId)
        std::call_once(joined, [this] { thread.join(); });
}

void AdapterWorker::Run(Adapter& adapter) const
{
    do {
        adapter.Cycle(std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
        std::this_thread::sleep_for(Adapter::CyclePeriod);
    } while (running);
}

} // namespace dv::braxtel
