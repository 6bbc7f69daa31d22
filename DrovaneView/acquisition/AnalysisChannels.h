#pragma once

#include "acquisition/AcquisitionBuffer.h"
#include "common/Configuration.h"
#include "results/ChromatogramView.h"
#include "results/StoredRun.h"

#include <QObject>

namespace dv {
class Operator;
class ProgramFolder;
struct RunState;
} // namespace dv

namespace dv::results {
class ResultReader;
struct RunSnapshot;
} // namespace dv::results

namespace dv::acquisition {

class Acquisition;

/// What the first panel of an analysis window's status bar shows.
enum class ChromatogramStatus { Baseline, Ready, Running, Finished };

/// What the analysis toolbar switches for a channel.
enum class Overlay { PeakWindows, Gradient, Annotations, LastChromatogram, ElapsedTimeLine };

/// How the operator asks for a window to go: with the channel's toolbar button, or by closing it.
enum class CloseRequest { Button, Window };

/// Which channels have an analysis window, and what each shows of the loaded method. The windows only follow it.
class AnalysisChannels : public QObject {
    Q_OBJECT
public:
    AnalysisChannels(AcquisitionBuffers& buffers, const Acquisition& acquisition, const results::RunSnapshot& run,
                     const RunState& runState, Configuration& config, results::ResultReader& reader, Operator& user);

    Numbered<results::ChromatogramView, MaxChannels> AnalysisViews;
    /// The full path of the result file that the windows overlay; empty for none. Run control chooses it before
    /// `PrepareAnalysisWindows`.
    QString ReferenceFile;

    // ---- For run control. Each works on the method of the `RunSnapshot`.

    /// After a method was loaded: sets `InMethod`, `RunTime` and the planned starts, and ends every zoom. True when the
    /// method records at all, which is `ControlFileLoaded`.
    bool PlanChannels();
    /// Then, if it records: asks for the workspace, opens and arranges the windows of the method's channels, closes the
    /// others, and warns of each channel that is not available. Without this a channel may not be `Active`, and would
    /// not record.
    void OpenMethodWindows();
    /// After a load and at the start: loads the reference and gives the windows the method's time axis and "Ready".
    void PrepareAnalysisWindows();
    /// During a hold, after the lines have moved by `shift`: running chromatograms get longer, pending ones later.
    void ShiftPendingTimes(float shift);
    /// At Stop all, after the chromatograms were stopped: the windows go back to the idle sweep.
    void FinishRun();
    /// After a mark was set or a peak window has moved; otherwise that shows with the next point.
    void RedrawAll() { emit PicturesChanged(); }

    // ---- For the workspace and the main window

    /// Opens or closes the window, and with it sets the channel's `Active`. A running chromatogram goes on.
    void ShowAnalysisWindow(int channel, bool show);
    /// When the workspace opens: shows the windows that are `Active`; a channel that is not `Used` ceases to be.
    void ShowActiveWindows();
    /// Closes the window, or tells the operator why it has to stay and returns false.
    bool RequestClose(int channel, CloseRequest request);
    /// True when the program must NOT end; the operator has been told why. A loaded method is no reason once
    /// `exitConfirmed`, nor while `terminating` without a run.
    bool CheckAcquisitionEnd(bool exitConfirmed, bool terminating);

    /// The channel of the window that was activated last; 0 while none is open.
    int ActiveAnalysisChannel() const { return activeChannel; }
    void SetActiveAnalysisChannel(int channel);

    bool Shows(int channel, Overlay overlay) const;
    /// Is kept in the channel's settings.
    void SetShown(int channel, Overlay overlay, bool shown);
    /// The toolbar's command: lets the operator choose the reference, or beeps when that is not possible now.
    void OpenLastChromatogram(const ProgramFolder& folder, QObject* context);

    /// After the channel's settings or its view were changed: its window is scaled and drawn anew.
    void AnalysisRefresh(int channel);
    /// After the channel's `YMin` or `YMax`, or its view's `AutoSize`, were changed: the automatic range starts from
    /// them again.
    void ResetValueRange(int channel);

    // ---- For the windows

    /// The run's time axis with the method over it, and not the idle sweep.
    bool ShowsRun() const;
    ChromatogramStatus StatusOf(int channel) const { return statuses[channel]; }
    /// "Baseline", or the name of the result file that the channel records into.
    QString FileText(int channel) const;
    const results::StoredRun& Reference() const { return reference; }

signals:
    /// A method was loaded, with its own switches for peak sampling and report printing.
    void MethodPlanned();
    /// A method records: show the workspace, in its analysis mode.
    void WorkspaceRequested();
    /// The channel's `WindowOpen` has changed, or a closed window was asked for again.
    void WindowShown(int channel, bool shown);
    /// Windows have come or gone for a method.
    void ArrangementRequested();
    void ActiveChannelChanged(int channel);
    /// The channel's caption, status or scale is out of date.
    void RefreshRequested(int channel);
    /// The curves have grown, or something else on the plots has changed.
    void PicturesChanged();

private:
    void Plan(int channel, std::size_t startLine);
    void SpanPositions(int channel, float start, float length);
    void ShowMethod(int channel);
    void LoadReference();
    void TakeReference(results::StoredRun opened);
    void BeginChromatogram(int channel);
    void SetStatus(int channel, ChromatogramStatus status);
    void FollowPoint(int channel, float value);
    void FollowPoints();
    bool Refuse(const QString& text);

    AcquisitionBuffers& buffers;
    const results::RunSnapshot& run;
    const RunState& runState;
    Configuration& config;
    results::ResultReader& reader;
    Operator& user;

    results::StoredRun reference;
    Numbered<ChromatogramStatus, MaxChannels> statuses{};
    /// Their automatic range has grown in this tick.
    formats::ChannelSet outgrown;
    int activeChannel = 0;
};

} // namespace dv::acquisition
