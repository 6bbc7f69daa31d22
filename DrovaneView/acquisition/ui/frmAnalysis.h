#pragma once

#include "acquisition/AnalysisChannels.h"
#include "methodgraphics/FunctionLineTexts.h"
#include "methodgraphics/PeakWindowTool.h"

#include <QMdiSubWindow>

namespace dv {
class ErrorLog;
}

namespace dv::security {
class Protocol;
}

namespace dv::results {
class ChartWidget;
}

namespace dv::acquisition {

class AnalysisStatusBar;
class PeakDetection;

/// What every analysis window shows and works on.
struct AnalysisModel {
    AnalysisChannels& Analysis;
    const AcquisitionBuffers& Buffers;
    PeakDetection& Peaks;
    results::RunSnapshot& Run;
    const RunState& State;
    Configuration& Config;
    const dv::Settings& Settings;
    security::Protocol& Protocol;
    Operator& User;
    ErrorLog& Errors;
};

/// One channel's live picture: the idle sweep, or the growing chromatogram over the loaded method. During a run the
/// left button drags out a zoom; the right one always ends it.
class frmAnalysis : public QMdiSubWindow {
    Q_OBJECT
public:
    frmAnalysis(int channel, const AnalysisModel& model);

    int Channel() const { return channel; }

    /// While it is on, the mouse moves and resizes the run's peak windows instead of zooming.
    void SetPeakWindowEditing(bool on);
    bool PeakWindowEditing() const { return editing; }

signals:
    /// The axes were double-clicked.
    void ScalingRequested(int channel);
    /// A peak window of the run's method was edited.
    void RunMethodChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refresh();
    void FollowPoints();
    void PaintMethod(const results::Canvas& canvas) const;
    void PaintRun(const results::Canvas& canvas) const;
    void PaintSweep(const results::Canvas& canvas) const;
    void PlotElapsedTimeLine(const results::Canvas& canvas) const;
    void DescribeBarAt(const results::ChartMouse& mouse, bool onPlot);
    void Describe(const QString& text);
    void TakeEditedWindow(int index);

    const ChannelProperties& Properties() const { return model.Config.ChannelTable[channel]; }
    const AcquisitionBuffer& Buffer() const { return model.Buffers[channel]; }
    results::ChromatogramView& View() const { return model.Analysis.AnalysisViews[channel]; }

    int channel;
    AnalysisModel model;
    methodgraphics::FunctionLineTexts lineTexts;
    methodgraphics::PeakWindowTool peakWindowTool;
    results::ChartWidget* chart;
    AnalysisStatusBar* statusBar;
    /// Of what is under the mouse; it stands in the status bar in place of the file's name.
    QString description;
    bool editing = false;
    QColor swatchColour;
};

} // namespace dv::acquisition
