#pragma once

#include "acquisition/ui/frmAnalysis.h"

#include <QMdiArea>

namespace dv::acquisition {

/// The workspace's analysis mode: the windows of the open channels, laid out as `WindowArrangement` says. Which are
/// open and which is active is up to `AnalysisChannels`; the area follows it, also while hidden.
class AnalysisArea : public QMdiArea {
    Q_OBJECT
public:
    explicit AnalysisArea(const AnalysisModel& model);

    /// The area does this itself when it is resized and when a window comes or goes. With `reshow`, as after a choice
    /// in the Window menu, minimised and maximised windows are restored first, and "Show Channel" minimises the
    /// channels that the settings name.
    void ArrangeAnalysisWindows(bool reshow);

    /// In the order of their channels, for the Window menu.
    std::vector<frmAnalysis*> OpenWindows() const;
    /// Null while the channel has never had one.
    frmAnalysis* WindowOf(int channel) const { return analysisWindows.at(channel); }

signals:
    /// Open the scaling dialog. The channel is the active one.
    void ScalingRequested(int channel);
    /// A peak window of the run's method was edited with the mouse.
    void RunMethodChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowWindow(int channel, bool shown);
    void MakeWindow(int channel);
    void Reshow();
    QSize PlaceIcons(const std::vector<frmAnalysis*>& icons) const;
    void ActivateCurrentChannel();

    AnalysisModel model;
    Numbered<frmAnalysis*, MaxChannels> analysisWindows{};
    /// Showing and restoring windows activates them, which is not the operator's choice.
    bool analysisArranging = false;
};

} // namespace dv::acquisition
