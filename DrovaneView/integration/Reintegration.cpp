#include "integration/Reintegration.h"

#include "common/BoardLibrary.h"
#include "common/Configuration.h"
#include "common/ErrorLog.h"
#include "common/Text.h"
#include "integration/PeakEdits.h"
#include "results/ResultReader.h"
#include "results/ResultRewriter.h"
#include "results/ViewLoading.h"
#include "security/Administration.h"

namespace dv::integration {

using methodgraphics::PeakWindowTool;
using results::StoredRun;

constexpr auto Right = security::Authority::Reintegration;

Reintegration::Reintegration(results::ResultReader& reader, results::ResultRewriter& rewriter,
                             ResultIntegrator& integrator, BoardLibrary& board,
                             security::Administration& administration, Configuration& config, Operator& user,
                             ErrorLog& errors)
    : reader(reader), rewriter(rewriter), integrator(integrator), board(board), administration(administration),
      config(config), user(user), errors(errors)
{
    connect(&windowTool, &PeakWindowTool::StatusChanged, this, &Reintegration::WindowHovered);
    connect(&windowTool, &PeakWindowTool::Edited, this, [this] {
        windows.Follow([this](int former) { return windowTool.PlaceOf(former); });
        windows.Sort();
        emit Changed();
    });
    connect(&windowTool, &PeakWindowTool::Drawn, this, [this](float start, float end) {
        windows.Add(start, end);
        emit Changed();
        emit NameRequested();
    });
    connect(&windowTool, &PeakWindowTool::MenuRequested, this, [this](int index) {
        windows.Select(index);
        emit Changed();
        emit WindowMenuRequested();
    });
}

void Reintegration::Open(const QString& path, QObject* context, std::function<void()> opened)
{
    reader.OpenResultFile(path, context, [this, opened](StoredRun loaded) {
        UpdateRecentFiles(config.IntegrationHistory, loaded.Path);
        const std::vector<int> channels = loaded.ChannelsWithData().Channels();
        Take(std::move(loaded));
        windows.Select(0);
        ShowChannel(channels.empty() ? 0 : channels.front());
        if (opened)
            opened();
    });
}

void Reintegration::Close()
{
    Take({});
    DropTool();
}

int Reintegration::IntegrationChannel() const
{
    const std::vector<int> shown = (IntegrationView.ShowChannel & run.ChannelsWithData()).Channels();
    return shown.empty() ? 0 : shown.front();
}

void Reintegration::ShowChannel(int channel)
{
    IntegrationView.ShowChannel = {channel};
    SetTool(tool);
}

results::ChartTool* Reintegration::MouseTool()
{
    switch (tool) {
    case IntegrationTool::PeakWindows: return &windowTool;
    case IntegrationTool::ManualBaseline: return &baselineTool;
    case IntegrationTool::ManualDrop: return &dropTool;
    default: return nullptr;
    }
}

void Reintegration::SwitchTool(IntegrationTool which, bool on)
{
    if (!administration.CheckAuthority(Right))
        return;
    if (!on && which == IntegrationTool::ManualBaseline)
        ApplyBaseline();
    else if (!on && which == IntegrationTool::ManualDrop)
        ApplyDrop();
    SetTool(on ? which : IntegrationTool::Zoom);
}

void Reintegration::DropTool()
{
    SetTool(IntegrationTool::Zoom);
}

void Reintegration::StepSelection(int direction)
{
    if (!windows.Step(direction))
        return user.Beep();
    emit Changed();
}

void Reintegration::SetParameters(float maxBaseline, float filterFactor, float slopeSensitivity)
{
    formats::PeakWindow* window = windows.Selected();
    if (!window)
        return;
    window->MaxBaseline = maxBaseline;
    window->SlopeSensitivity = slopeSensitivity;
    if (const auto whole = CheckedRound<std::int16_t>(filterFactor))
        window->FilterFactor = *whole;
    else
        user.Beep();
}

void Reintegration::RenameSelected()
{
    windows.RenameSelected();
    if (windows.BeingNamed())
        emit NameRequested();
}

void Reintegration::ConfirmName(const QString& name)
{
    // The right was recorded when the tool went on, but somebody else may have logged in since.
    if (!windows.BeingNamed() || (!administration.Holds(Right) && !administration.CheckAuthority(Right)))
        return;
    windows.ConfirmName(name);
    if (rewriter.SavePeakWindows(run))
        emit FileChanged(run.Path);
    emit Changed();
}

void Reintegration::CancelName()
{
    windows.CancelName();
    emit Changed();
}

void Reintegration::RemoveSelected()
{
    windows.RemoveSelected();
    emit Changed();
}

void Reintegration::DeleteSelected(QObject* context)
{
    if (!MayChangeFile())
        return;
    if (!windows.Selected())
        return user.Beep();
    const auto remove = [this, path = run.Path, meant = *windows.Selected()] {
        if (run.Path != path || !windows.Selected() || *windows.Selected() != meant)
            return user.Beep();
        windows.Sort();
        StoredRun edited = run;
        const int index = windows.SelectedIndex();
        edited.ReintegrationWindows.erase(edited.ReintegrationWindows.begin() + index);
        if (Store(IntegrationMode::ReintegrationWindows, edited))
            windows.Select(index - 1);
        emit Changed();
    };
    user.Confirm({"Delete selected Peakwindow ?", Severity::Question}, context, remove);
}

void Reintegration::IntegrateSelected()
{
    if (MayChangeFile())
        Integrate(IntegrationMode::ReintegrationWindows, run, {IntegrationChannel()});
}

void Reintegration::IntegrateAll()
{
    if (MayChangeFile())
        Integrate(IntegrationMode::ReintegrationWindows, run, formats::ChannelSet::All());
}

void Reintegration::OriginalIntegration()
{
    if (!MayChangeFile())
        return;
    StoredRun edited = run;
    edited.ReintegrationWindows = run.Method.PeakWindows;
    results::SortPeakWindows(edited.ReintegrationWindows);
    Integrate(IntegrationMode::MethodWindows, edited, formats::ChannelSet::All());
}

void Reintegration::ClearIntegration()
{
    if (!MayChangeFile())
        return;
    StoredRun edited = run;
    if (results::LoadedChannel* channel = edited.Channel(IntegrationChannel())) {
        channel->Peaks.clear();
        channel->Events.clear();
        Store(IntegrationMode::MethodWindows, edited);
        emit Changed();
    }
}

bool Reintegration::MayChangeFile()
{
    if (!administration.CheckAuthority(Right))
        return false;
    if (!run.IsLoaded())
        user.Beep();
    return run.IsLoaded();
}

void Reintegration::Take(StoredRun loaded)
{
    run = std::move(loaded);
    windows.Refilled();
    results::LoadView(results::ViewMode::Integration, IntegrationView, run);
    IntegrationView.Loaded = run.IsLoaded();
}

void Reintegration::Reload()
{
    const QString path = run.Path;
    Take(reader.Load(path).value_or(StoredRun()));
    emit FileChanged(path);
}

void Reintegration::SetTool(IntegrationTool which)
{
    tool = which;
    baselineTool.Restart();
    dropTool.Restart();
    emit Changed();
}

void Reintegration::Integrate(IntegrationMode mode, const StoredRun& edited, formats::ChannelSet channels)
{
    if (integrator.IntegrateResultfile(mode, edited, channels))
        Reload();
    DropTool();
}

bool Reintegration::Store(IntegrationMode mode, const StoredRun& edited)
{
    const bool stored = integrator.KeepViewResults(mode, edited, IntegrationChannel());
    if (stored)
        Reload();
    return stored;
}

void Reintegration::ApplyBaseline()
{
    const auto baseline = baselineTool.Baseline();
    if (!baseline)
        return;
    const auto [start, end] = *baseline;
    const std::vector<ManualPeakRecord> measured = Measure(start, end, {});
    if (measured.empty())
        return;
    StoredRun edited = run;
    AddManualPeak(*edited.Channel(IntegrationChannel()), start, end, measured.front());
    Store(IntegrationMode::ReintegrationWindows, edited);
}

void Reintegration::ApplyDrop()
{
    const std::optional<float> drop = dropTool.Drop();
    if (!drop)
        return;
    StoredRun edited = run;
    results::LoadedChannel& channel = *edited.Channel(IntegrationChannel());
    const std::optional<PeakGroup> group = PeakGroupAt(channel, *drop);
    if (!group)
        return;
    const float channelStart = channel.Header.StartTime;
    const std::vector<ManualPeakRecord> measured =
        Measure(channelStart + group->Start, channelStart + group->End, DropTimes(channel, *group, *drop));
    if (measured.empty())
        return;
    SplitPeakGroup(channel, *group, measured);
    Store(IntegrationMode::ReintegrationWindows, edited);
}

/// Empty, and the operator knows, when the file cannot be read or a stretch would have no width.
std::vector<ManualPeakRecord> Reintegration::Measure(float start, float end, std::span<const float> drops)
{
    std::vector<ManualPeakRecord> measured = board.SetPeak(run.Path, IntegrationChannel(), start, end, drops);
    if (measured.empty()) {
        errors.Report("Error while integrating Resultfile", "frmIntegrationTools - SetPeak",
                      Failure{"The peak detection cannot read the file"});
    } else if (std::ranges::any_of(measured, [](const auto& part) { return part.EndPoint <= part.StartPoint; })) {
        user.Beep();
        measured.clear();
    }
    return measured;
}

} // namespace dv::integration
