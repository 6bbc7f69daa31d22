#include "run/LineExecutor.h"

#include "results/RunSnapshot.h"
#include "run/RunChanges.h"
#include "run/RunControl.h"
#include "security/Protocol.h"

namespace dv::run {
namespace {

using namespace method;

bool NeedsRun(TimeTableFunction function)
{
    return function == TimeTableFunction::StartChromatogram || function == TimeTableFunction::RestartTimeControlFile ||
           function == TimeTableFunction::LoadNewFile;
}

} // namespace

void LineExecutor::ExecuteDueLines()
{
    if (!NextLine())
        return;
    runState.TimeZeroExecuted = runState.RunPosition == 0 && !runState.RunActive;

    const RunEpoch::Mark begun = epoch.Now();
    while (NextLine() && IsDue(*NextLine())) {
        // A copy, since the line may load another method.
        const TimeTableLine line = *NextLine();
        const Status status = Execute(line);
        if (!begun.Holds())
            return;
        if (!status)
            protocol.AddToProtocol("Line " + QString::number(loaded.LinePointer) +
                                   " skipped: " + ToQString(status.Error().Description));
        emit tell.LineExecuted(loaded.LinePointer++);
    }
}

const TimeTableLine* LineExecutor::NextLine() const
{
    const std::vector<TimeTableLine>& lines = snapshot.Method.Lines;
    return loaded.LinePointer <= std::ssize(lines) ? &lines[loaded.LinePointer - 1] : nullptr;
}

bool LineExecutor::IsDue(const TimeTableLine& line) const
{
    // Without a run there is nothing to hold, and what stands behind the wait must not happen before it.
    if (line.Function == TimeTableFunction::WaitForInputSignal && !runState.RunActive)
        return false;
    return !runState.HoldActive && !(line.Position > runState.RunPosition);
}

Status LineExecutor::Execute(const TimeTableLine& line)
{
    if (std::isnan(line.Position))
        return Failure{"invalid position"};
    if (runState.RunPosition == 0 && !runState.RunActive && NeedsRun(line.Function))
        return {};
    switch (line.Function) {
    case TimeTableFunction::RestartTimeControlFile: changes.RestartByLine(); break;
    case TimeTableFunction::LoadNewFile: changes.LoadByLine(); break;
    case TimeTableFunction::StopAll: control.StopAll({.ByLine = true}); break;
    case TimeTableFunction::WaitForInputSignal: return Wait(ParametersOf<WaitLine>(line));
    case TimeTableFunction::Threshold: return thresholds.Add(line, loaded.LinePointer);
    default: return actions.Execute(line);
    }
    return {};
}

Status LineExecutor::Wait(const WaitLine& wait)
{
    if (wait.Input.Kind == SignalKind::Unknown)
        return Failure{"no such input"};
    control.HoldControlFile(snapshot.Method.Header.HoldStopsFlow);
    if (runState.HoldActive)
        waits.Add(wait);
    return {};
}

} // namespace dv::run
