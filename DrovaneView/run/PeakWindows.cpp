#include "run/PeakWindows.h"

#include "acquisition/Acquisition.h"
#include "common/BoardLibrary.h"
#include "results/RunSnapshot.h"
#include "run/EventActions.h"
#include "security/Protocol.h"

namespace dv::run {

using formats::PeakSituation;
using formats::PeakWindow;

void PeakWindows::UpdatePeakWindows(float position)
{
    const int number = WindowAt(position);
    const bool passedBefore = std::exchange(passed, number == 0);
    if (number != 0 && number != peaks.ActivePeakWindow)
        Enter(number);
    else if (number == 0 && !passedBefore && peaks.WindowInForce())
        Leave();
}

int PeakWindows::WindowAt(float position) const
{
    const std::vector<PeakWindow>& windows = snapshot.Method.PeakWindows;
    const auto found = std::find_if(windows.rbegin(), windows.rend(), [position](const PeakWindow& window) {
        return window.StartPosition <= position && position <= window.EndPosition;
    });
    return static_cast<int>(windows.rend() - found);
}

void PeakWindows::Enter(int number)
{
    const PeakWindow window = snapshot.Method.PeakWindows[number - 1];
    const bool hasChannel = InRange(window.Channel(), 1, MaxChannels);
    peaks.ActivePeakWindow = number;
    peaks.PeakDetectionChannel = hasChannel ? window.Channel() : 0;
    if (!hasChannel)
        protocol.AddToProtocol("Peakwindow " + QString::number(number) + " detects no peaks: no such channel");
    if (recorder.RunningChannels().Contains(window.Channel()))
        board.SetParam(window.SlopeSensitivity, window.FilterFactor, RoundToWhole<std::int16_t>(window.MaxBaseline));
    peaks.ShowSituationLED(PeakSituation::WindowStart);

    // A peak that begins with the points fetched by a start event fires its own events.
    const bool peakWasOpen = peaks.PeakInProgress();
    if (Fire(window.EventsAt(PeakSituation::WindowStart), "Peakwindow Start", false) && peakWasOpen &&
        peaks.PeakInProgress())
        Fire(window.EventsAt(PeakSituation::PeakStart), "Peak Start", true);
}

void PeakWindows::Leave()
{
    const PeakWindow window = *peaks.WindowInForce();
    const RunEpoch::Mark begun = epoch.Now();
    peaks.ShowSituationLED(PeakSituation::WindowEnd);
    if (!Fire(window.EventsAt(PeakSituation::WindowEnd), "Peakwindow End", false) || !window.EndSamplingAtWindowEnd)
        return;
    peaks.EndOpenPeak();
    if (begun.Holds())
        peaks.ActivePeakWindow = 0;
}

bool PeakWindows::Fire(const formats::SamplingEventList& list, const QString& label, bool counted)
{
    const RunEpoch::Mark begun = epoch.Now();
    if (!peaks.SamplingDisabled()) {
        for (const method::EventAction& action : method::ActionsOf(list))
            events.ExecuteEventAction(action, {.Label = label, .Counted = counted});
    }
    return begun.Holds();
}

} // namespace dv::run
