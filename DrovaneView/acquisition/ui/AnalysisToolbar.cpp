#include "acquisition/ui/AnalysisToolbar.h"

#include "acquisition/ui/AnalysisArea.h"
#include "common/RunState.h"
#include "common/Text.h"
#include "results/RunSnapshot.h"
#include "security/Administration.h"

namespace dv::acquisition {

AnalysisToolbar::AnalysisToolbar(const AnalysisModel& model, AnalysisArea& area, const ProgramFolder& folder,
                                 security::Administration& administration)
    : KeyedToolbar("ToolbarAnalysis"), model(model), area(area)
{
    AnalysisChannels& analysis = model.Analysis;
    channels.AddTo(
        *this, "DataChannel", "DataChannelUser",
        [&buffers = model.Buffers](int channel) { return buffers[channel].WindowOpen; },
        [&analysis](int channel, bool on) {
            if (on)
                analysis.ShowAnalysisWindow(channel, true);
            else
                analysis.RequestClose(channel, CloseRequest::Button);
        });
    AddOverlays();
    AddPeakWindowEditing(administration);
    AddRunButtons(folder);

    connect(&analysis, &AnalysisChannels::WindowShown, this, &AnalysisToolbar::ShowState);
    connect(&analysis, &AnalysisChannels::ActiveChannelChanged, this, &AnalysisToolbar::ShowState);
    connect(&analysis, &AnalysisChannels::RefreshRequested, this, &AnalysisToolbar::ShowState);
    connect(&analysis, &AnalysisChannels::MethodPlanned, this, [this] {
        runMethodChanged = false;
        ShowState();
    });
}

void AnalysisToolbar::ShowState()
{
    KeyedToolbar::ShowState();
    channels.Show(model.Config, [this](int channel) {
        return model.Buffers[channel].Used ? std::optional(Trim(model.Config.ChannelTable[channel].Name))
                                           : std::nullopt;
    });
    const bool anyOpen = std::ranges::any_of(model.Buffers, &AcquisitionBuffer::WindowOpen);
    for (QAction* button : windowButtons)
        button->setVisible(anyOpen);
}

void AnalysisToolbar::AddOverlays()
{
    const std::pair<Button, Overlay> overlays[] = {
        {{"ShowPeakwindows", "Show Peakwindows", "show-peak-windows"}, Overlay::PeakWindows},
        {{"ShowGradient", "Show Gradient", "show-gradient"}, Overlay::Gradient},
        {{"ShowAnnotations", "Show Annotations", "show-annotations"}, Overlay::Annotations},
        {{"ShowLastChrom", "Show last Chromatogram", "show-last-chromatogram"}, Overlay::LastChromatogram},
        {{"ShowElapsedTimeLine", "Show elapsed Time Line", "show-elapsed-time"}, Overlay::ElapsedTimeLine}};

    AnalysisChannels& analysis = model.Analysis;
    windowButtons += addSeparator();
    for (const auto& [button, overlay] : overlays) {
        windowButtons += AddCheck(
            button, [&analysis, which = overlay] { return analysis.Shows(analysis.ActiveAnalysisChannel(), which); },
            [&analysis, which = overlay](bool on) { analysis.SetShown(analysis.ActiveAnalysisChannel(), which, on); });
    }
}

void AnalysisToolbar::AddRunButtons(const ProgramFolder& folder)
{
    constexpr auto Printing = formats::ReportOption::AutomaticReportPrinting;
    windowButtons += addSeparator();
    windowButtons += Add({"OpenLastChromatogram", "Open last Chromatogram", "open-last-chromatogram"},
                         [this, &folder] { model.Analysis.OpenLastChromatogram(folder, window()); });
    windowButtons += addSeparator();
    windowButtons += Add({"Lintaro", "Lintaro", "configure"}, [this] {
        if (const int channel = model.Analysis.ActiveAnalysisChannel())
            emit ChannelDialogRequested(channel);
        else
            model.User.Beep();
    });
    windowButtons += addSeparator();
    windowButtons += AddCheck(
        {"AutomaticReportPrinting", "Automatic Report Printing", "automatic-printing"},
        [this] { return model.Run.Method.Printout.Has(Printing); },
        [this](bool on) { model.Run.Method.Printout.Set(Printing, on); });
}

/// The button is not offered to the operator.
void AnalysisToolbar::AddPeakWindowEditing(security::Administration& administration)
{
    const auto active = [this] { return area.WindowOf(model.Analysis.ActiveAnalysisChannel()); };
    AddCheck(
        {"PeakWindow", "Create / Edit Peakwindow", "peak-window-edit"},
        [active] { return active() && active()->PeakWindowEditing(); },
        [this, active, &administration](bool on) {
            if (administration.CheckAuthority(security::Authority::EditControlFiles) && active())
                EditPeakWindows(*active(), on);
        })
        ->setVisible(false);
    connect(&area, &AnalysisArea::RunMethodChanged, this, [this] { runMethodChanged = true; });
}

void AnalysisToolbar::EditPeakWindows(frmAnalysis& edited, bool on)
{
    if (on && (!model.State.RunActive || model.Run.Method.Header.Validated))
        return model.User.Beep();
    edited.SetPeakWindowEditing(on);
    if (!on && std::exchange(runMethodChanged, false)) {
        model.User.Confirm({"Save current changes ?", Severity::Question}, window(),
                           [this] { emit SaveRunMethodRequested(); });
    }
}

} // namespace dv::acquisition
