#include "acquisition/ui/Workspace.h"

#include "acquisition/ui/AnalysisArea.h"
#include "acquisition/ui/AnalysisToolbar.h"
#include "acquisition/ui/CompareToolbar.h"
#include "acquisition/ui/IntegrationToolbar.h"
#include "acquisition/ui/ReconstructionToolbar.h"
#include "acquisition/ui/frmScaling.h"
#include "common/ui/Widgets.h"
#include "common/ui/WindowPlacements.h"
#include "integration/ui/frmCompare.h"
#include "integration/ui/frmIntegration.h"
#include "integration/ui/frmIntegrationTools.h"
#include "integration/ui/frmReconstruction.h"
#include "results/ChromatogramExport.h"
#include "security/Administration.h"

namespace dv::acquisition {

using integration::frmPeakResults;
using integration::Reconstruction;
using integration::Reintegration;
using results::ViewMode;

Workspace::Workspace(const AnalysisModel& live, const WorkspaceServices& services)
    : live(live), services(services), reconstruction(services.Reader, live.Config, live.User),
      comparison(live.User, live.Errors),
      reintegration(services.Reader, services.Rewriter, services.Integrator, services.Board, services.Administration,
                    live.Config, live.User, live.Errors),
      protocol(reconstruction.Run, services.Login, services.Rewriter),
      compareHistory(comparison, live.Config, live.User), window(live.Config, live.Settings),
      scaling(new frmScaling(live.Analysis, reconstruction.ReconstructionView, comparison.CompareView, live.Config,
                             live.User, &window)),
      integrationTools(new integration::frmIntegrationTools(reintegration, &window))
{
    AddAnalysisMode();
    AddReconstructionMode();
    AddCompareMode();
    AddIntegrationMode();
    FollowWindow();

    constexpr auto WithSize = WindowPlacements::Restore::PositionAndSize;
    services.Placements.Track(window, WindowSlot::DataSystem, WithSize);
    services.Placements.Track(protocol, WindowSlot::RunProtocol, WithSize);
    services.Placements.Track(peakResults, WindowSlot::PeakResults, WithSize);
    services.Placements.Track(compareHistory, WindowSlot::CompareHistory, WithSize);
}

void Workspace::OpenResultFile(const QString& path)
{
    BringUp(window);
    window.SetMode(WorkspaceMode::Reconstruction);
    using View = results::ChromatogramView;
    for (const auto overlay : {&View::ShowPeakWindows, &View::ShowGradient, &View::ShowEventMarks})
        reconstruction.ShowOverlay(overlay, true);
    reconstruction.Open(ResolvePath(path), &window);
}

void Workspace::SampleInformationClosed()
{
    reconstructionToolbar->SetInformationOpen(false);
}

void Workspace::AddAnalysisMode()
{
    auto* area = new AnalysisArea(live);
    auto* toolbar = new AnalysisToolbar(live, *area, services.Folder, services.Administration);
    window.AddMode(toolbar, area);
    window.SetAnalysisArea(*area);

    connect(area, &AnalysisArea::ScalingRequested, this, [this] { scaling->Open(ViewMode::Analysis); });
    connect(toolbar, &AnalysisToolbar::ChannelDialogRequested, this, &Workspace::ChannelDialogRequested);
    connect(toolbar, &AnalysisToolbar::SaveRunMethodRequested, this, &Workspace::SaveRunMethodRequested);
    connect(&live.Analysis, &AnalysisChannels::WorkspaceRequested, this, [this] {
        window.SetMode(WorkspaceMode::Analysis);
        if (!window.isVisible() || window.isMinimized())
            BringUp(window);
    });
}

void Workspace::AddReconstructionMode()
{
    auto* picture = new integration::frmReconstruction(reconstruction, live.Config, live.User, live.Errors);
    auto* toolbar = reconstructionToolbar =
        new ReconstructionToolbar({live.Config, services.Folder, live.User}, reconstruction, protocol, peakResults);
    window.AddMode(toolbar, picture);
    RedrawOnScaling(*picture, ViewMode::Reconstruction);

    connect(toolbar, &ResultToolbar::PeakResultsRequested, this, &Workspace::ShowPeakResults);
    connect(toolbar, &ReconstructionToolbar::InformationRequested, this, &Workspace::ShowSampleInformation);
    connect(toolbar, &ReconstructionToolbar::ExportRequested, this,
            [this] { services.Export.ExportChromatogram(reconstruction.Run.Path, &window); });
    connect(toolbar, &ReconstructionToolbar::PrintRequested, this, [this] {
        if (services.Administration.CheckAuthority(security::Authority::ReportPrinting))
            emit PrintResultfileRequested(reconstruction.Run, reconstruction.ReconstructionView);
    });
    connect(&window, &frmDataSystem::AllChannelsChosen, this, [this](bool shown) {
        reconstruction.ShowChannels(shown ? formats::ChannelSet::All() : formats::ChannelSet());
    });
    connect(&reconstruction, &Reconstruction::RunChanged, this, [this] {
        if (protocol.isVisible())
            protocol.ShowRunProtocol();
        if (reconstructionToolbar->InformationOpen())
            ShowSampleInformation(true);
    });
    connect(&reconstruction, &Reconstruction::Changed, this,
            [this] { ListPeaks(frmPeakResults::Showing::OnlyIfOpen); });
}

void Workspace::AddCompareMode()
{
    auto* picture = new integration::frmCompare(comparison, live.Config, live.User, live.Errors);
    auto* toolbar = new CompareToolbar({live.Config, services.Folder, live.User}, comparison, compareHistory);
    window.AddMode(toolbar, picture);
    RedrawOnScaling(*picture, ViewMode::Compare);

    connect(toolbar, &CompareToolbar::PrintRequested, this, [this] { emit PrintComparisonRequested(comparison); });
    connect(&compareHistory, &integration::frmCompareHistory::DisplayColourChanged, picture,
            &integration::frmCompare::Refresh);
}

void Workspace::AddIntegrationMode()
{
    auto* picture = new integration::frmIntegration(reintegration, live.Config, live.User, live.Errors);
    integrationToolbar = new IntegrationToolbar({live.Config, services.Folder, live.User}, reintegration, *picture,
                                                *integrationTools, peakResults);
    window.AddMode(integrationToolbar, picture);

    connect(integrationToolbar, &ResultToolbar::PeakResultsRequested, this, &Workspace::ShowPeakResults);
    connect(&reintegration, &Reintegration::Changed, this, [this] { ListPeaks(frmPeakResults::Showing::OnlyIfOpen); });
    // Otherwise the reconstruction would go on showing, and printing, peaks that the file no longer has.
    connect(&reintegration, &Reintegration::FileChanged, &reconstruction, &Reconstruction::FollowFile);
}

void Workspace::FollowWindow()
{
    connect(&window, &frmDataSystem::Opened, &live.Analysis, &AnalysisChannels::ShowActiveWindows);
    connect(&window, &frmDataSystem::Closed, this, [this] {
        scaling->hide();
        reconstruction.Close();
        reintegration.Close();
    });
    connect(&window, &frmDataSystem::ModeChanged, this, [this] {
        if (window.Mode() == WorkspaceMode::Integration && reintegration.Run().IsLoaded())
            integrationTools->Open();
        else
            integrationTools->hide();
        ListPeaks(frmPeakResults::Showing::OnlyIfOpen);
    });
    connect(&window, &frmDataSystem::RecentFileChosen, this, [this](const QString& path) {
        if (window.Mode() == WorkspaceMode::Reconstruction)
            reconstruction.Open(path, &window);
        else
            integrationToolbar->OpenRecentFile(path);
    });
}

void Workspace::RedrawOnScaling(integration::StoredChartWindow& picture, ViewMode mode)
{
    connect(&picture, &integration::StoredChartWindow::ScalingRequested, this, [this, mode] { scaling->Open(mode); });
    connect(scaling, &frmScaling::Applied, &picture, [&picture, mode](ViewMode applied) {
        if (applied == mode)
            picture.Refresh();
    });
}

void Workspace::ShowSampleInformation(bool show)
{
    if (show)
        emit SampleInformationRequested(reconstruction.Run.SampleName(), reconstruction.Run.SampleInformation);
    else
        emit SampleInformationDismissed();
}

void Workspace::ShowPeakResults(bool show)
{
    if (show)
        ListPeaks(frmPeakResults::Showing::Always);
    else
        peakResults.hide();
}

/// In the other two modes the window keeps what it lists.
void Workspace::ListPeaks(frmPeakResults::Showing showing)
{
    if (window.Mode() == WorkspaceMode::Reconstruction) {
        peakResults.ShowPeakResults(showing, frmPeakResults::Source::Reconstruction, reconstruction.Run,
                                    reconstruction.ReconstructionView.ShowChannel);
    } else if (window.Mode() == WorkspaceMode::Integration) {
        peakResults.ShowPeakResults(showing, frmPeakResults::Source::Integration, reintegration.Run(),
                                    reintegration.IntegrationView.ShowChannel);
    }
}

} // namespace dv::acquisition
