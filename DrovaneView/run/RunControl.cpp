#include "run/RunControl.h"

#include "acquisition/DataSystem.h"
#include "devices/Devices.h"
#include "security/Protocol.h"

namespace dv::run {

using devices::Pump;

void RunControl::ResetControlFile(AfterReset then)
{
    Suspend();
    Rewind();
    downloadCutShort = false;
    devices.pumps.State(Pump::Major).Volume = devices.pumps.State(Pump::Minor).Volume = 0;
    emit tell.Reset();
    devices.download.SendTimeTable(snapshot.Method, 0, parts.epoch.Guard([this, then] {
        if (then == AfterReset::Start)
            StartControlFile();
        else
            parts.executor.ExecuteDueLines();
    }));
}

void RunControl::StartLoadedMethod()
{
    if (runState.RunActive || snapshot.Method.Lines.empty())
        return;
    devices.progress.WhenIdle(parts.epoch.Guard([this] {
        if (downloadCutShort)
            return ResetControlFile(AfterReset::Start);
        Rewind();
        StartControlFile();
    }));
}

void RunControl::HoldControlFile(bool stopFlow)
{
    if (!CatchUp())
        return;
    if (!std::exchange(runState.HoldActive, true))
        parts.pendingTimes.BeginHold();
    devices.pumps.HoldPrograms(stopFlow);
    protocol.AddToProtocol("Time Control Hold");
    emit tell.Held();
}

void RunControl::ContinueControlFile(const QString& reason)
{
    if (!CatchUp())
        return;
    if (std::exchange(runState.HoldActive, false) && loopEnabled)
        parts.pendingTimes.ShiftPendingTimes();
    parts.waits.Clear();
    devices.pumps.ContinuePrograms();
    emit tell.Continued();

    const QString text = "Time Control Continue" + (reason.isEmpty() ? QString() : " (" + reason + ")");
    protocol.AddToProtocol(text);
    parts.marks.AddEventMark(text);
}

void RunControl::StopAll(const StopRequest& request)
{
    if (!request.ByLine)
        parts.epoch.End();
    loopEnabled = false;
    StopDevices(request);

    parts.warning.SwitchOff();
    parts.waits.Clear();
    parts.thresholds.Clear();
    if (!request.KeepRestarts)
        loaded.RestartsDone = 0;
    runState.HoldActive = runState.TimeZeroExecuted = runState.ChecklistConfirmed = runState.RunReady = false;
    protocol.AddToProtocol(request.Origin.isEmpty() ? "Stop all" : "Stop all ( " + request.Origin + " )");
    runState.RunActive = false;

    StopRecording();
    parts.result.Finish(RunResult::Report::IfAskedFor);
    parts.result.CloseProtocol();
    emit tell.Stopped();
}

void RunControl::Suspend()
{
    parts.epoch.End();
    loopEnabled = false;
}

void RunControl::Rewind()
{
    parts.delayed.SwitchAllNow();
    parts.pendingTimes.Undo();
    parts.thresholds.Clear();
    parts.clock.Reset();
    parts.result.PrepareProtocol();
    loaded.LinePointer = 1;
}

void RunControl::StartControlFile()
{
    if (!parts.result.Begin())
        return StopAll();
    parts.epoch.End();
    parts.waits.Clear();
    parts.marks.Clear();
    parts.fractions.Clear();
    data.Peaks.BeginRun();
    runState.HoldActive = runState.ChecklistConfirmed = false;
    runState.RunActive = true;
    // A hold in the pass before has moved the channels' starts.
    data.Analysis.PlanChannels();
    data.Analysis.PrepareAnalysisWindows();

    protocol.AddToProtocol("Time Control Start");
    parts.clock.Start();
    loopEnabled = true;
    devices.pumps.StartPrograms();
    emit tell.Started();
    if (devices.download.FlashFlowInTable())
        emit tell.FlowWanted();
}

void RunControl::StopDevices(const StopRequest& request)
{
    downloadCutShort |= devices.progress.OperationInProgress();
    devices.pumps.Stop(request.SkipMajorStop, request.SkipAutosamplerStop);
    devices.setPoints.ZeroAnalogOutputs();
    devices.setPoints.PresetHeatZones();
    dispensers.StopDispensers();
    // Only now: the pumps' stop empties the command ring.
    parts.delayed.SwitchAllNow();
    // The stop goes out now, and not only once the chromatograms are stored.
    devices.scheduler.SendNextCommand();
    emit tell.DataSystemCommand("STOP");
}

void RunControl::StopRecording()
{
    // The last points are still stored, but no event of theirs may undo the stop.
    data.Peaks.ActivePeakWindow = 0;
    data.Recorder.StopChromatograms(formats::ChannelSet::All(), acquisition::Interval::Reset);
    data.Peaks.ResetSituationLEDs();
    data.Analysis.FinishRun();
}

bool RunControl::CatchUp()
{
    if (!runState.RunActive)
        return false;
    const RunEpoch::Mark begun = parts.epoch.Now();
    data.Recorder.GetData();
    parts.clock.UpdateRunClock();
    return begun.Holds();
}

} // namespace dv::run
