#include "run/RunClock.h"

#include "common/RunState.h"
#include "devices/Pumps.h"
#include "results/RunSnapshot.h"

namespace dv::run {

void RunClock::Reset()
{
    started = false;
    elapsed = {};
    jumpedMinutes = volume = 0;
    ShowPosition();
}

void RunClock::Start()
{
    Reset();
    started = true;
    updatedAt = clock.Monotonic();
}

void RunClock::UpdateRunClock()
{
    if (!started || !runState.RunActive)
        return;
    const Milliseconds now = clock.Monotonic();
    const Milliseconds step = now - std::exchange(updatedAt, now);
    if (elapsed == Milliseconds::zero() && progress.OperationInProgress())
        return;
    elapsed += step;
    if (const float flow = pumps.State(devices::Pump::Major).Flow; flow > 0)
        volume += flow * InMinutes(step);
    ShowPosition();
}

void RunClock::Jump(float position, double minutes)
{
    jumpedMinutes += minutes;
    volume = CountsVolume() ? position : volume;
    runState.RunPosition = position;
}

bool RunClock::CountsVolume() const
{
    return snapshot.Method.Header.ProgrammingMode != formats::ProgrammingMode::Time;
}

void RunClock::ShowPosition()
{
    runState.RunPosition = static_cast<float>(CountsVolume() ? volume : Minutes());
}

} // namespace dv::run
