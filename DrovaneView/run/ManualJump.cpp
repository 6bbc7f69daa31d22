#include "run/ManualJump.h"

#include "acquisition/Acquisition.h"
#include "devices/Pumps.h"
#include "method/FlowProfile.h"
#include "method/Units.h"
#include "results/RunSnapshot.h"
#include "security/Protocol.h"

namespace dv::run {

using namespace method;

void ManualJump::Ask()
{
    if (skipJumpQuestion)
        return JumpControlLine();
    const BoxRequest question{.Text = "Do you want to jump\rto the next Time Control Line ?",
                              .Icon = Severity::Question,
                              .FirstButton = "Yes",
                              .SecondButton = "No",
                              .OfferDontAskAgain = true};
    user.ShowMessageBox(question, nullptr, [this, asked = epoch.Now()](BoxReply reply) {
        if (reply.Result != MessageBoxResult::FirstButton)
            return;
        skipJumpQuestion = reply.DontAskAgain;
        if (asked.Holds())
            JumpControlLine();
    });
}

void ManualJump::JumpControlLine()
{
    if (!control.RunLoopEnabled() || !executor.NextLine() || !std::isfinite(executor.NextLine()->Position))
        return user.Beep();
    const RunEpoch::Mark begun = epoch.Now();
    const float target = executor.NextLine()->Position;
    const QString text =
        "Manual Jump to " + GetUnitCaption(target, snapshot.Method.Header, UnitCaptionStyle::UnitValueWithUnit);
    clock.UpdateRunClock();
    marks.AddEventMark(text);
    if (!begun.Holds())
        return;

    if (target > runState.RunPosition) {
        const FlowProfile profile(snapshot.Method, pumps.State(devices::Pump::Major).Flow);
        const double minutes = std::max(0.0, profile.ConvertToTime(target) - clock.Minutes());
        pendingTimes.Jumped(target - runState.RunPosition);
        recorder.FillJumpGap(minutes * 60);
        if (!begun.Holds())
            return;
        clock.Jump(target, minutes);
    }
    pumps.SetProgramTime(ProgramMinutes(target));
    protocol.AddToProtocol(text);
    marks.AddEventMark("Resume");
    loop.Tick();
}

float ManualJump::ProgramMinutes(float position) const
{
    const FlowProfile profile(pendingTimes.UnshiftedMethod(), pumps.State(devices::Pump::Major).Flow);
    return profile.ConvertToTime(position - pendingTimes.HeldTotal());
}

} // namespace dv::run
