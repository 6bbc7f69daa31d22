#include "acquisition/PeakDetection.h"

#include "common/BoardLibrary.h"

namespace dv::acquisition {
namespace {

struct FlaggedSituation {
    std::uint8_t Bit;
    PeakSituation Situation;
    const char* Label;
};

constexpr std::array FlaggedSituations{
    FlaggedSituation{PeakFlags::Start, PeakSituation::PeakStart, "Peak Start"},
    FlaggedSituation{PeakFlags::Valley, PeakSituation::Valley, "Peak Valley"},
    FlaggedSituation{PeakFlags::Shoulder, PeakSituation::Shoulder, "Peak Shoulder"},
    FlaggedSituation{PeakFlags::End, PeakSituation::PeakEnd, "Peak End"},
};

} // namespace

PeakDetection::PeakDetection(BoardLibrary& board, formats::Method& runMethod, RunLink& link)
    : board(board), runMethod(runMethod), link(link)
{}

const formats::PeakWindow* PeakDetection::WindowInForce() const
{
    const auto& windows = runMethod.PeakWindows;
    return InRange(ActivePeakWindow, 1, static_cast<int>(windows.size())) ? &windows[ActivePeakWindow - 1] : nullptr;
}

void PeakDetection::BeginRun()
{
    ActivePeakWindow = 0;
    PeakDetectionChannel = runMethod.PeakWindows.empty() ? 0 : runMethod.PeakWindows.front().Channel();
    ResetSituationLEDs();
    emit SamplingSwitched();
}

void PeakDetection::ShowSituationLED(PeakSituation situation)
{
    if (situation == PeakSituation::WindowStart || situation == PeakSituation::WindowEnd)
        insideWindow = situation == PeakSituation::WindowStart;
    else
        peakInProgress = situation != PeakSituation::PeakEnd;
    emit SituationShown(situation);
}

void PeakDetection::ResetSituationLEDs()
{
    peakInProgress = insideWindow = false;
    emit SituationsReset();
}

void PeakDetection::HandlePeakFlags(PeakFlags flags)
{
    for (const FlaggedSituation& flagged : FlaggedSituations) {
        if (!flags.Has(flagged.Bit))
            continue;
        ShowSituationLED(flagged.Situation);
        RunPeakEvents(flagged.Situation, flagged.Label);
    }
}

void PeakDetection::Fire(PeakSituation situation)
{
    for (const FlaggedSituation& flagged : FlaggedSituations)
        if (flagged.Situation == situation)
            HandlePeakFlags({flagged.Bit});
}

void PeakDetection::EndOpenPeak()
{
    if (!peakInProgress)
        return;
    board.ForcePeakEnd();
    HandlePeakFlags({PeakFlags::End});
}

void PeakDetection::SetSamplingDisabled(bool disabled)
{
    runMethod.Header.DisablePeaksampling = disabled;
    emit SamplingSwitched();
}

void PeakDetection::ChromatogramStarted(int channel, int sliceWidth)
{
    if (channel == PeakDetectionChannel)
        board.InitPeak(sliceWidth);
}

void PeakDetection::ChromatogramStopped(int channel)
{
    if (channel == PeakDetectionChannel)
        board.EndPeak();
}

void PeakDetection::Feed(float point)
{
    // The events' marks and fractions take their position from the run clock.
    link.UpdateRunClock();
    HandlePeakFlags(board.DoPeak(point));
}

void PeakDetection::RunPeakEvents(PeakSituation situation, const QString& label)
{
    const formats::PeakWindow* window = WindowInForce();
    if (!window || SamplingDisabled())
        return;

    // A copy, because an event may load another method.
    const std::vector<method::EventAction> actions = method::ActionsOf(window->EventsAt(situation));
    const bool counted = situation == PeakSituation::PeakStart || situation == PeakSituation::PeakEnd;
    for (const method::EventAction& action : actions)
        emit link.PeakEvent(action, label, counted);
    if (!actions.empty())
        emit EventsRan();
}

} // namespace dv::acquisition
