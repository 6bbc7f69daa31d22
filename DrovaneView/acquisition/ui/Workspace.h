#pragma once

#include "acquisition/ui/frmAnalysis.h"
#include "acquisition/ui/frmDataSystem.h"
#include "integration/Comparison.h"
#include "integration/Reconstruction.h"
#include "integration/Reintegration.h"
#include "integration/ui/frmCompareHistory.h"
#include "integration/ui/frmPeakResults.h"
#include "results/ui/frmProtocol.h"

namespace dv {
class WindowPlacements;
}

namespace dv::results {
class ChromatogramExport;
}

namespace dv::integration {
class StoredChartWindow;
class frmIntegrationTools;
} // namespace dv::integration

namespace dv::acquisition {

class IntegrationToolbar;
class ReconstructionToolbar;
class frmScaling;

/// What the workspace needs for stored runs, beyond what its analysis windows do.
struct WorkspaceServices {
    results::ResultReader& Reader;
    results::ResultRewriter& Rewriter;
    results::ChromatogramExport& Export;
    integration::ResultIntegrator& Integrator;
    BoardLibrary& Board;
    security::Administration& Administration;
    security::LoginPrompt& Login;
    const ProgramFolder& Folder;
    WindowPlacements& Placements;
};

/// The data system's windows, put together: `frmDataSystem` with its four modes, and the windows that its toolbars
/// open. It tracks their places itself, and opens in the analysis mode whenever a loaded method records.
///
///     Workspace workspace{
///         {data.Analysis, data.Buffers, data.Peaks, snapshot, runState, config, settings, protocol, user, errors},
///         {reader, rewriter, exporter, integrator, board, administration, login, folder, placements}};
class Workspace : public QObject {
    Q_OBJECT
public:
    Workspace(const AnalysisModel& live, const WorkspaceServices& services);

    /// Show and close it for the key "Chromatogram". It is tracked as `WindowSlot::DataSystem`.
    frmDataSystem& Window() { return window; }
    /// For a request from outside: brings the workspace up with the file in the reconstruction, all overlays on.
    void OpenResultFile(const QString& path);
    /// Tell it when the window of `SampleInformationRequested` has closed, so that its button comes up.
    void SampleInformationClosed();

signals:
    /// Open the report options for the run; the right has been checked. Both live as long as the workspace.
    void PrintResultfileRequested(const dv::results::StoredRun& run, const dv::results::ChromatogramView& view);
    /// Choose a printer and print the comparison, which has at least one file.
    void PrintComparisonRequested(const dv::integration::Comparison& comparison);
    /// Show the sample information window with these texts. It comes again for each file while that is open.
    void SampleInformationRequested(const QString& sampleId, const QString& information);
    void SampleInformationDismissed();
    /// Show the channel dialog for the active analysis window.
    void ChannelDialogRequested(int channel);
    /// Write the run's method back to its file, without a dialog.
    void SaveRunMethodRequested();

private:
    void AddAnalysisMode();
    void AddReconstructionMode();
    void AddCompareMode();
    void AddIntegrationMode();
    void FollowWindow();
    void RedrawOnScaling(integration::StoredChartWindow& picture, results::ViewMode mode);
    void ShowSampleInformation(bool show);
    void ShowPeakResults(bool show);
    void ListPeaks(integration::frmPeakResults::Showing showing);

    AnalysisModel live;
    WorkspaceServices services;
    integration::Reconstruction reconstruction;
    integration::Comparison comparison;
    integration::Reintegration reintegration;

    results::frmProtocol protocol;
    integration::frmPeakResults peakResults;
    integration::frmCompareHistory compareHistory;
    frmDataSystem window;
    // These belong to `window`.
    frmScaling* scaling;
    integration::frmIntegrationTools* integrationTools;
    ReconstructionToolbar* reconstructionToolbar = nullptr;
    IntegrationToolbar* integrationToolbar = nullptr;
};

} // namespace dv::acquisition
