#pragma once

#include "Braxtel/CommandInterpreter.h"

#include <chrono>
#include <mutex>

namespace dv::braxtel {

/// One pump adapter, without a thread or a clock. The library's C functions (Braxtel.h) forward to it.
/// Any thread may call any function.
class Adapter {
public:
    /// The pump's time-out and poll period are counted in cycles, so Cycle wants to be called at this pace.
    static constexpr std::chrono::milliseconds CyclePeriod{9};

    /// `warn` is called whenever the pump is sent a higher flow than it is made for.
    explicit Adapter(std::function<void()> warn = {}) : warn(std::move(warn)) {}

    void PcInput(std::string_view frame);
    AnswerBuffer PcOutput();
    void DeviceInput(std::string_view bytes);
    PumpCommandBuffer DeviceOutput();
    void RegisterOutput(TraceCallback callback);

    /// Reads the pump's answers, runs the time program, interprets the frames and posts the next pump command.
    /// `now` is in seconds of any monotonic clock.
    void Cycle(double now);

private:
    /// Recursive, because the trace callback may call the adapter.
    std::recursive_mutex mutex;
    std::function<void()> warn;
    PumpDialogue dialogue;
    TimeTable table;
    PumpControl control{dialogue, table};
    CommandInterpreter interpreter{control, table, dialogue};
};

} // namespace dv::braxtel
