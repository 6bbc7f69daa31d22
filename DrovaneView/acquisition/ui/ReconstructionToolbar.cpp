#include "acquisition/ui/ReconstructionToolbar.h"

#include "common/ui/Widgets.h"
#include "integration/Reconstruction.h"

namespace dv::acquisition {

using integration::Reconstruction;
using results::ChromatogramView;

ReconstructionToolbar::ReconstructionToolbar(const Services& services, Reconstruction& shown, QWidget& protocol,
                                             QWidget& peakResults)
    : ResultToolbar("ToolbarReconstruction", services, shown.ReconstructionView, "Show "), shown(shown)
{
    AddFileButtons();
    addSeparator();
    AddCompanions(protocol, peakResults);
    AddChannels("ShowChannel", "ShowChannelUser", [&shown](int channel, bool on) {
        formats::ChannelSet chosen = shown.ReconstructionView.ShowChannel;
        chosen.Set(channel, on);
        shown.ShowChannels(chosen);
    });
    AddOverlays();
    connect(&shown, &Reconstruction::Changed, this, &ReconstructionToolbar::ShowState);
}

void ReconstructionToolbar::SetInformationOpen(bool open)
{
    informationOpen = open;
    ShowState();
}

void ReconstructionToolbar::AddFileButtons()
{
    const auto open = [this](const QString& path) { shown.Open(path, window()); };
    AddOpen(
        [this, open] {
            ChooseResultFiles(FileRequest::Purpose::Open, FolderOf::Reconstruction,
                              [open](const QStringList& paths) { open(paths.first()); });
        },
        services.Config.ReconstructionHistory, open);
    Add({"PreviousResultfile", "Previous Resultfile", "go-previous"},
        [this] { shown.OpenNeighbour(Reconstruction::Neighbour::Previous, window()); });
    Add({"NextResultfile", "Next Resultfile", "go-next"},
        [this] { shown.OpenNeighbour(Reconstruction::Neighbour::Next, window()); });
}

void ReconstructionToolbar::AddCompanions(QWidget& protocol, QWidget& peakResults)
{
    AddCheck(
        {"ViewInformation", "View Sample Information", "sample-id"}, [this] { return informationOpen; },
        [this](bool on) {
            informationOpen = on;
            emit InformationRequested(on);
        });
    AddCheck(
        {"ViewProtocol", "View Protocol", "view-list-text"}, [&protocol] { return protocol.isVisible(); },
        [&protocol](bool on) { on ? BringUp(protocol) : protocol.hide(); });
    Follow(protocol);
    AddPeakResults(peakResults);
    AddCheck(
        {"ViewPeakvalue", "View Peakvalue", "peak-value"}, [this] { return shown.ReconstructionView.ShowPeakValue; },
        [this](bool on) { shown.ShowPeakValue(on); });
    Add({"ExportChromatogram", "Export Chromatogram", "document-export"},
        [this] { shown.Run.IsLoaded() ? emit ExportRequested() : services.User.Beep(); });
    Add({"PrintResultfile", "Print Resultfile", "document-print"},
        [this] { shown.Run.IsLoaded() ? emit PrintRequested() : services.User.Beep(); });
}

void ReconstructionToolbar::AddOverlays()
{
    const auto add = [this](const Button& button, bool ChromatogramView::*overlay) {
        AddCheck(
            button, [this, overlay] { return shown.ReconstructionView.*overlay; },
            [this, overlay](bool on) { shown.ShowOverlay(overlay, on); });
    };
    add({"ShowPeakwindows", "Show Peakwindows", "show-peak-windows"}, &ChromatogramView::ShowPeakWindows);
    add({"ShowGradient", "Show Gradient", "show-gradient"}, &ChromatogramView::ShowGradient);
    add({"ShowAnnotations", "Show Annotations", "show-annotations"}, &ChromatogramView::ShowEventMarks);
}

} // namespace dv::acquisition
