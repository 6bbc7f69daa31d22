#pragma once

#include "acquisition/RunLink.h"
#include "common/BoardRecords.h"

namespace dv {
class BoardLibrary;
}

namespace dv::acquisition {

using formats::PeakSituation;

/// Online peak detection: whether a peak is open, and which events its situations fire. All of it holds with the
/// "Peak Detection" window closed.
class PeakDetection : public QObject {
    Q_OBJECT
public:
    /// `runMethod` has the peak windows and `DisablePeaksampling`.
    PeakDetection(BoardLibrary& board, formats::Method& runMethod, RunLink& link);

    /// The number, from 1, of the peak window in force; 0 is none. Run control writes it.
    int ActivePeakWindow = 0;
    /// The channel whose points go to the detector; 0 is none. Run control writes it.
    int PeakDetectionChannel = 0;

    bool PeakInProgress() const { return peakInProgress; }
    /// Null when none is in force.
    const formats::PeakWindow* WindowInForce() const;
    /// The run is between the `WindowStart` and the `WindowEnd` that were last shown.
    bool InsideWindow() const { return insideWindow; }

    /// At the start of a run: no peak is open, no window is in force, and the first window's channel is watched.
    void BeginRun();
    /// Lights the situation's lamp. Start, valley and shoulder open the peak, its end closes it. Run control reports
    /// `WindowStart` (with `ActivePeakWindow` set) and `WindowEnd`; no events run here.
    void ShowSituationLED(PeakSituation situation);
    /// At Stop all: every lamp goes off and no peak is open.
    void ResetSituationLEDs();

    /// Shows start, valley, shoulder and end, as far as they are set and in this order, and fires the events that the
    /// window in force has for each, unless peak sampling is disabled.
    void HandlePeakFlags(PeakFlags flags);
    /// The same for one of the four, as when the operator fires it by hand.
    void Fire(PeakSituation situation);
    /// Forces the end of an open peak, with its end events. Nothing happens without one.
    void EndOpenPeak();

    bool SamplingDisabled() const { return runMethod.Header.DisablePeaksampling; }
    /// Leaves an open peak alone: call `EndOpenPeak` first where it has to end.
    void SetSamplingDisabled(bool disabled);

    // For the acquisition tick. Only `PeakDetectionChannel` counts.
    void ChromatogramStarted(int channel, int sliceWidth);
    void ChromatogramStopped(int channel);
    void Feed(float point);

signals:
    void SituationShown(dv::formats::PeakSituation situation);
    void SituationsReset();
    /// `SamplingDisabled` may have changed.
    void SamplingSwitched();
    /// Events have run, and may have set marks.
    void EventsRan();

private:
    void RunPeakEvents(PeakSituation situation, const QString& label);

    BoardLibrary& board;
    formats::Method& runMethod;
    RunLink& link;
    bool peakInProgress = false;
    bool insideWindow = false;
};

} // namespace dv::acquisition
