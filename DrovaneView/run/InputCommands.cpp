#include "run/InputCommands.h"

#include "common/RunState.h"
#include "common/Settings.h"
#include "devices/SwitchStates.h"
#include "results/RunSnapshot.h"
#include "security/Administration.h"

namespace dv::run {
namespace {

QString DigInText(int input, const QString& action)
{
    return "DigitalInControl DigIn No. " + QString::number(input) + ": " + action;
}

} // namespace

void InputCommands::CheckControlInputs()
{
    if (Rises(config.ControlInputs[ControlInput::StopAll], controlInputLatches.Stop))
        control.StopAll({"Event Input"});
    if (Rises(config.ControlInputs[ControlInput::Start], controlInputLatches.Start))
        control.StartLoadedMethod();
    if (Rises(config.ControlInputs[ControlInput::HoldContinue], controlInputLatches.HoldContinue)) {
        if (runState.HoldActive)
            control.ContinueControlFile("Event Box Control Input");
        else
            control.HoldControlFile(snapshot.Method.Header.HoldStopsFlow);
    }
}

void InputCommands::CheckDigitalInControl()
{
    if (!runState.RunActive)
        CheckLoadInputs();
    if (load.InputLoadDone() && Rises(settings.DigInStart, digInLatches.Start) && !runState.RunActive) {
        Audit(settings.DigInStart, "start time control file ");
        control.StartLoadedMethod();
    }
    if (Rises(settings.DigInStop, digInLatches.Stop)) {
        Audit(settings.DigInStop, "stop all");
        control.StopAll({"DigitalInControl"});
    }
    if (Rises(settings.DigInHoldCont, digInLatches.HoldContinue) && runState.RunActive) {
        if (runState.HoldActive)
            return control.ContinueControlFile(DigInText(settings.DigInHoldCont, "continue"));
        control.HoldControlFile(snapshot.Method.Header.HoldStopsFlow);
        Audit(settings.DigInHoldCont, "hold");
    }
}

bool InputCommands::Rises(int input, bool& latch) const
{
    const bool on = InRange(input, 1, DigitalInputCount) && switches.InputStates[input];
    return !std::exchange(latch, on) && on;
}

void InputCommands::CheckLoadInputs()
{
    for (std::size_t entry = 1; entry < loadLatches.size(); ++entry) {
        if (!Rises(settings.InputControlInputs[entry], loadLatches[entry]))
            continue;
        const QString path = TrimNul(settings.InputControlFiles[entry]);
        Audit(settings.InputControlInputs[entry], "load time control file " + path);
        return load.LoadByInput(path);
    }
}

void InputCommands::Audit(int input, const QString& action)
{
    administration.AppendAuditTrail(DigInText(input, action));
}

} // namespace dv::run
