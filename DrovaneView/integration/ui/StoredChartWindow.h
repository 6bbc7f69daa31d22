#pragma once

#include "results/ui/ChartWidget.h"

class QLabel;

namespace dv::integration {

/// What the three windows of stored runs have in common: a chart over a status bar, filling the workspace.
class StoredChartWindow : public QWidget {
    Q_OBJECT
public:
    /// Scales and draws the picture anew.
    void Refresh() { chart->Refresh(); }
    void SetStatus(const QString& text);

signals:
    /// The axes of a picture that shows something were double-clicked.
    void ScalingRequested();

protected:
    /// The window is named "frm" and the chart "pic" with the caption behind. `content` needs no `Scale`.
    StoredChartWindow(const QString& caption, results::ViewMode mode, results::ChromatogramView& view,
                      Configuration& config, Operator& user, ErrorLog& errors, results::ChartContent content);

    /// Colours may have been set up anew meanwhile.
    void showEvent(QShowEvent*) override { chart->Redraw(); }
    /// Names the file that is shown, if there is one.
    void ShowFileStatus(const results::StoredRun& run);

    results::ChartWidget* chart;

private:
    QLabel* lblStatus;
};

} // namespace dv::integration
