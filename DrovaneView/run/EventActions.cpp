#include "run/EventActions.h"

#include "acquisition/Acquisition.h"
#include "common/DeviceNames.h"
#include "devices/Outputs.h"
#include "devices/Pumps.h"
#include "devices/Valves.h"
#include "results/RunSnapshot.h"
#include "run/MethodPlan.h"
#include "run/RunChanges.h"
#include "run/RunControl.h"
#include "run/RunMarks.h"
#include "security/Protocol.h"

namespace dv::run {
namespace {

using namespace method;

devices::Origin OriginOf(const EventSource& source)
{
    return {.Text = source.Label, .NoRedraw = true, .LineIndex = source.LineIndex};
}

} // namespace

void EventActions::ExecuteEventAction(const EventAction& action, const EventSource& source)
{
    const Status status = [&]() -> Status {
        switch (action.Target) {
        case EventTarget::Run: return ActOnRun(action, source);
        case EventTarget::PeakSampling: return ActOnSampling(action.ForSampling());
        case EventTarget::DigitalOutput: return SwitchOutput(action, source);
        case EventTarget::Valve: return SwitchValve(action, source);
        default: return Failure{"no such device"};
        }
    }();
    if (!status)
        Log(source, "Event skipped: " + ToQString(status.Error().Description));
}

Status EventActions::ActOnRun(const EventAction& action, const EventSource& source)
{
    const TimeTableHeader& header = snapshot.Method.Header;
    switch (action.ForRun()) {
    case RunOperation::Stop: control.StopAll(); break;
    case RunOperation::Hold: control.HoldControlFile(header.HoldStopsFlow); break;
    case RunOperation::Continue: control.ContinueControlFile("Peaksampling"); break;
    case RunOperation::Restart: changes.RestartByEvent(action.Parameter == 0); break;
    case RunOperation::AcousticSignal: user.PlaySound(ToQString(header.SoundFilePath)); break;
    case RunOperation::LoadNewFile:
        Log(source, "Loading new Time Control File ( " + ExtractFileName(source.FileName) + " )");
        changes.LoadByEvent(source.FileName);
        break;
    case RunOperation::Flowrate: return SetFlow(action.Parameter, source);
    case RunOperation::NextInjection:
        Log(source, "Next Injection");
        control.StopAll({.SkipMajorStop = true, .SkipAutosamplerStop = true});
        break;
    case RunOperation::StartChromatogram: return StartChromatogram(action, source);
    case RunOperation::StopChromatogram: return StopChromatogram(action.Channel(), source);
    }
    return {};
}

Status EventActions::SetFlow(float flow, const EventSource& source)
{
    if (!std::isfinite(flow) || flow < 0)
        return Failure{"invalid flow"};
    pumps.SetFlow(devices::Pump::Major, flow);
    Log(source, "Flowrate Major Pump = " + FormatInvariant(flow, "0.00") + "  ml/min");
    return {};
}

Status EventActions::StartChromatogram(const EventAction& action, const EventSource& source)
{
    if (!InRange(action.Channel(), 1, MaxChannels))
        return Failure{"no such channel"};
    if (!IsSliceWidth(action.SliceWidth()))
        return Failure{"invalid slice width"};
    Log(source, "Start Chromatogram " + ChannelName(config, action.Channel()) + " , " +
                    QString::number(action.SliceWidth()) + " ms");
    recorder.StartChromatogram(action.Channel(), action.SliceWidth(), runState.RunPosition);
    return {};
}

Status EventActions::StopChromatogram(int channel, const EventSource& source)
{
    if (!InRange(channel, 1, MaxChannels))
        return Failure{"no such channel"};
    Log(source, "Stop Chromatogram " + ChannelName(config, channel));
    recorder.StopChromatograms({channel}, acquisition::Interval::Keep);
    return {};
}

Status EventActions::ActOnSampling(SamplingOperation operation)
{
    switch (operation) {
    case SamplingOperation::Off: peaks.EndOpenPeak(); [[fallthrough]];
    case SamplingOperation::OffAfterPeakEnd: peaks.SetSamplingDisabled(true); break;
    case SamplingOperation::On: peaks.SetSamplingDisabled(false); break;
    case SamplingOperation::SetDrop: return marks.SetDrop() ? Status() : Failure{"too many drops"};
    }
    return {};
}

Status EventActions::SwitchOutput(const EventAction& action, const EventSource& source)
{
    const OutputState state = action.ForOutput();
    if (state != OutputState::Off && state != OutputState::On && state != OutputState::Pulse)
        return {};
    const bool on = state != OutputState::Off;
    const LimiterSettings& limiter = config.Limiter;
    if (source.Counted && limiter.ActivationSource == LimiterSettings::Source::DigitalOutput &&
        action.Number == limiter.ActivationOutput + 1 && CountTriggerEvents(on == limiter.ActivationOutputState))
        return {};
    if (state == OutputState::Pulse)
        outputs.PulseDigitalOutput(action.Number, OriginOf(source));
    else
        outputs.SetDigitalOutput(action.Number, on, OriginOf(source));
    return {};
}

Status EventActions::SwitchValve(const EventAction& action, const EventSource& source)
{
    if (!InRange(action.Number, 1, MaxValves))
        return Failure{"no such valve"};
    if (action.Operation < 0)
        return Failure{"no such position"};
    const LimiterSettings& limiter = config.Limiter;
    if (source.Counted && limiter.ActivationSource == LimiterSettings::Source::Valve &&
        action.Number == limiter.ActivationValve + 1 &&
        CountTriggerEvents(action.Operation == limiter.ActivationValvePosition + 1))
        return {};
    const int position =
        action.Operation == EventAction::NextPosition ? valves.ValvePosition(action.Number) + 1 : action.Operation;
    valves.SetValvePosition(action.Number, position, OriginOf(source), devices::WriteProtocol::No);
    return {};
}

bool EventActions::CountTriggerEvents(bool activates)
{
    triggerEventCount = std::max(0, triggerEventCount + (activates ? 1 : -1));
    return !activates && triggerEventCount > 0;
}

void EventActions::Log(const EventSource& source, const QString& text)
{
    protocol.AddToProtocol(source.Label + " - " + text);
}

} // namespace dv::run
