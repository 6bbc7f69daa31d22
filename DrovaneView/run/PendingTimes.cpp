#include "run/PendingTimes.h"

#include "acquisition/AnalysisChannels.h"
#include "acquisition/PeakDetection.h"
#include "common/RunState.h"
#include "devices/Pumps.h"
#include "results/RunSnapshot.h"

namespace dv::run {
namespace {

using namespace method;

constexpr std::chrono::seconds ShiftInterval{1};

} // namespace

void PendingTimes::BeginHold()
{
    firstPendingLine = loaded.ExecutedLines();
    shiftedAt = runState.RunPosition;
    shiftTime = clock.Monotonic();
}

void PendingTimes::Tick()
{
    if (clock.Monotonic() - shiftTime > ShiftInterval)
        ShiftPendingTimes();
}

void PendingTimes::ShiftPendingTimes()
{
    const float amount = runState.RunPosition - shiftedAt;
    if (!(amount > 0))
        return;
    ShiftMethod(amount);
    thresholds.ShiftEnds(runState.RunPosition, amount);
    pumps.ShiftSimulatedProgram(amount);
    heldTotal += amount;
    shiftedAt = runState.RunPosition;
    shiftTime = clock.Monotonic();
    analysis.ShiftPendingTimes(amount);
    emit tell.TimesShifted();
}

void PendingTimes::ShiftMethod(float amount)
{
    Method& method = snapshot.Method;
    if (!unshifted)
        unshifted = method;

    for (int index = 0; index < std::ssize(method.Lines); ++index) {
        TimeTableLine& line = method.Lines[index];
        const bool pending = index >= firstPendingLine;
        if (pending)
            line.Position += amount;
        if (line.Function != TimeTableFunction::Threshold)
            continue;
        if (const float end = ParametersOf<ThresholdLine>(line).End; pending || end > runState.RunPosition)
            SetThresholdEnd(line, end + amount);
    }
    if (const PeakWindow* window = peaks.WindowInForce(); window && window->EndPosition > runState.RunPosition)
        method.PeakWindows[peaks.ActivePeakWindow - 1].EndPosition += amount;
}

const Method& PendingTimes::UnshiftedMethod() const
{
    return unshifted ? *unshifted : snapshot.Method;
}

void PendingTimes::Undo()
{
    if (unshifted) {
        snapshot.Method.Lines = std::move(unshifted->Lines);
        snapshot.Method.PeakWindows = std::move(unshifted->PeakWindows);
    }
    Forget();
}

void PendingTimes::Forget()
{
    unshifted.reset();
    heldTotal = 0;
}

} // namespace dv::run
