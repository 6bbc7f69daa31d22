#pragma once

#include "acquisition/ui/ChannelButtons.h"
#include "acquisition/ui/frmAnalysis.h"
#include "common/ui/KeyedToolbar.h"

namespace dv::security {
class Administration;
}

namespace dv::acquisition {

class AnalysisArea;

/// Opens and closes the channels' live windows, and switches what the active one shows.
class AnalysisToolbar : public KeyedToolbar {
    Q_OBJECT
public:
    AnalysisToolbar(const AnalysisModel& model, AnalysisArea& area, const ProgramFolder& folder,
                    security::Administration& administration);

    void ShowState() override;

signals:
    void ChannelDialogRequested(int channel);
    void SaveRunMethodRequested();

private:
    void AddOverlays();
    void AddRunButtons(const ProgramFolder& folder);
    void AddPeakWindowEditing(security::Administration& administration);
    void EditPeakWindows(frmAnalysis& edited, bool on);

    AnalysisModel model;
    AnalysisArea& area;
    ChannelButtons channels;
    /// They are there while a window is open.
    QList<QAction*> windowButtons;
    bool runMethodChanged = false;
};

} // namespace dv::acquisition
