#include "Braxtel/Adapter.h"

namespace dv::braxtel {
namespace {

constexpr double HighestRatedFlow = 5.5;

} // namespace

void Adapter::PcInput(std::string_view frame)
{
    const std::lock_guard lock(mutex);
    interpreter.Receive(frame);
}

AnswerBuffer Adapter::PcOutput()
{
    const std::lock_guard lock(mutex);
    return interpreter.TakeAnswer();
}

void Adapter::DeviceInput(std::string_view bytes)
{
    const std::lock_guard lock(mutex);
    dialogue.Receive(bytes);
}

PumpCommandBuffer Adapter::DeviceOutput()
{
    const std::lock_guard lock(mutex);
    return dialogue.TakeCommand();
}

void Adapter::RegisterOutput(TraceCallback callback)
{
    const std::lock_guard lock(mutex);
    dialogue.SetTrace(std::move(callback));
}

void Adapter::Cycle(double now)
{
    std::unique_lock lock(mutex);
    dialogue.CountIdleCycle();
    dialogue.ReadPumpAnswers([this](const PumpStatus& status) { control.TakeStatus(status); });
    interpreter.AnswerDeferredIdentity();
    dialogue.CountWaitingCycle();
    control.Tick(now);
    interpreter.InterpretFrames(now);

    const double flow = control.State().PumpFlow();
    const auto posted = dialogue.NextPumpCommand(flow, control.State().MaxPressure);
    lock.unlock();
    if (posted == PumpCommand::SetFlow && flow > HighestRatedFlow && warn)
        warn();
}

} // namespace dv::braxtel
