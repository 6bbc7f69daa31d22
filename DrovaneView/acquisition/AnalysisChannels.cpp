#include "acquisition/AnalysisChannels.h"

#include "acquisition/Acquisition.h"
#include "common/Operator.h"
#include "common/RunState.h"
#include "common/Text.h"
#include "results/ResultReader.h"
#include "results/RunSnapshot.h"

namespace dv::acquisition {
namespace {

using formats::ChannelSet;
using formats::TimeTableFunction;
using formats::TimeTableLine;
using results::ChromatogramView;

const QString StopFirst = "\rStop first before ending !";
const QString IsRunning = "Data acquisition is running !" + StopFirst;
const QString IsInMethod = "Data Channel is used in loaded Time Control File !" + StopFirst;

/// The time axis reaches this far beyond the method's last line.
constexpr float TimeMargin = 1.1f;

/// By `Overlay`.
constexpr std::array OverlaySettings{&ChannelProperties::ShowPeakwindows, &ChannelProperties::ShowGradient,
                                     &ChannelProperties::ShowAnnotations, &ChannelProperties::ShowLastChrom,
                                     &ChannelProperties::ShowElapsedTimeLine};

bool Stops(const TimeTableLine& line, int channel)
{
    if (line.Function == TimeTableFunction::StopChromatogram)
        return method::ParametersOf<method::StopChromatogramLine>(line).Stopped().Contains(channel);
    return line.Function == TimeTableFunction::StopAll;
}

ChannelSet StartedByEvents(const TimeTableLine& threshold)
{
    ChannelSet started;
    for (const formats::ThresholdEventList* list : {&threshold.OverEvents, &threshold.UnderEvents})
        for (const method::EventAction& action : method::ActionsOf(*list))
            if (action.Is(method::RunOperation::StartChromatogram))
                started.Set(action.Channel());
    return started;
}

} // namespace

AnalysisChannels::AnalysisChannels(AcquisitionBuffers& buffers, const Acquisition& acquisition,
                                   const results::RunSnapshot& run, const RunState& runState, Configuration& config,
                                   results::ResultReader& reader, Operator& user)
    : buffers(buffers), run(run), runState(runState), config(config), reader(reader), user(user)
{
    for (ChromatogramView& view : AnalysisViews)
        view.MethodTimeEnd = ChromatogramView::NoMethod;

    connect(&acquisition, &Acquisition::ChromatogramStarted, this, &AnalysisChannels::BeginChromatogram);
    connect(&acquisition, &Acquisition::ChromatogramStopped, this,
            [this](int channel) { SetStatus(channel, ChromatogramStatus::Baseline); });
    connect(&acquisition, &Acquisition::PointStored, this, &AnalysisChannels::FollowPoint);
    connect(&acquisition, &Acquisition::PointsArrived, this, &AnalysisChannels::FollowPoints);
}

bool AnalysisChannels::PlanChannels()
{
    for (int channel = 1; channel <= MaxChannels; ++channel) {
        buffers[channel].InMethod = false;
        AnalysisViews[channel].Zooming = false;
        AnalysisViews[channel].GetFlowProfile(run.Method);
        SpanPositions(channel, 0, 0);
    }

    const std::vector<TimeTableLine>& lines = run.Method.Lines;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (lines[index].Function == TimeTableFunction::StartChromatogram) {
            for (const int channel :
                 method::ParametersOf<method::StartChromatogramLine>(lines[index]).Channels.Channels())
                Plan(channel, index);
        } else if (lines[index].Function == TimeTableFunction::Threshold) {
            for (const int channel : StartedByEvents(lines[index]).Channels())
                buffers[channel].InMethod = true;
        }
    }
    emit MethodPlanned();
    return std::ranges::any_of(buffers, &AcquisitionBuffer::InMethod);
}

void AnalysisChannels::Plan(int channel, std::size_t startLine)
{
    AcquisitionBuffer& buffer = buffers[channel];
    buffer.InMethod = true;
    buffer.Baseline = false;

    const std::span rest = std::span(run.Method.Lines).subspan(startLine);
    const auto stop = std::ranges::find_if(rest, [&](const TimeTableLine& line) { return Stops(line, channel); });
    if (stop != rest.end())
        buffer.RunTime = stop->Position - rest.front().Position;
    SpanPositions(channel, rest.front().Position, buffer.RunTime);
}

void AnalysisChannels::SpanPositions(int channel, float start, float length)
{
    ChromatogramView& view = AnalysisViews[channel];
    view.SetChannelSpan(channel, view.MinutesAt(start), view.MinutesAt(start + length) - view.MinutesAt(start));
}

void AnalysisChannels::OpenMethodWindows()
{
    emit WorkspaceRequested();
    for (int channel = MaxChannels; channel >= 1; --channel) {
        const AcquisitionBuffer& buffer = buffers[channel];
        if (buffer.InMethod && !buffer.Used)
            user.Notify({Trim(config.ChannelTable[channel].Name) + " is used in Time Control File but not available !",
                         Severity::Warning});
        else if (buffer.InMethod || config.ChannelTable[channel].Active)
            ShowAnalysisWindow(channel, buffer.InMethod);
    }
    emit ArrangementRequested();
}

void AnalysisChannels::PrepareAnalysisWindows()
{
    reference = {};
    LoadReference();
    for (int channel = 1; channel <= MaxChannels; ++channel) {
        if (!buffers[channel].Used || !config.ChannelTable[channel].Active)
            continue;
        ShowMethod(channel);
        SetStatus(channel, buffers[channel].Running() ? ChromatogramStatus::Running : ChromatogramStatus::Ready);
    }
}

void AnalysisChannels::ShowMethod(int channel)
{
    ChromatogramView& view = AnalysisViews[channel];
    const std::vector<TimeTableLine>& lines = run.Method.Lines;
    view.BarCount = static_cast<int>(lines.size());
    view.MethodTimeEnd = lines.empty() ? 0 : lines.back().Position * TimeMargin;

    const results::LoadedChannel* last = reference.Channel(channel);
    const results::ViewChannel& planned = view.Channels[channel];
    if (last && config.ChannelTable[channel].ShowLastChrom)
        view.SetChannelSpan(channel, planned.ChannelStart, std::max(planned.ChannelLength, last->Header.Length));
}

/// Only once a window wants it: the file may be large, or gone.
void AnalysisChannels::LoadReference()
{
    if (ReferenceFile.isEmpty() || reference.IsLoaded())
        return;
    for (int channel = 1; channel <= MaxChannels; ++channel) {
        if (buffers[channel].InMethod && config.ChannelTable[channel].ShowLastChrom) {
            reference = reader.Load(ReferenceFile).value_or(results::StoredRun());
            return;
        }
    }
}

void AnalysisChannels::ShiftPendingTimes(float shift)
{
    for (int channel = 1; channel <= MaxChannels; ++channel) {
        const AcquisitionBuffer& buffer = buffers[channel];
        const results::ViewChannel span = AnalysisViews[channel].Channels[channel];
        if (buffer.Running())
            SpanPositions(channel, span.AxisStart, span.AxisLength + shift);
        else if (buffer.InMethod && !buffer.Baseline)
            SpanPositions(channel, span.AxisStart + shift, span.AxisLength);
        if (buffer.WindowOpen) {
            ShowMethod(channel);
            AnalysisRefresh(channel);
        }
    }
}

void AnalysisChannels::FinishRun()
{
    for (int channel = 1; channel <= MaxChannels; ++channel) {
        ChromatogramView& view = AnalysisViews[channel];
        view.MethodTimeEnd = ChromatogramView::NoMethod;
        view.BarCount = 0;
        view.Loaded = view.Zooming = false;
        if (config.ChannelTable[channel].Active)
            SetStatus(channel, ChromatogramStatus::Finished);
    }
}

void AnalysisChannels::ShowAnalysisWindow(int channel, bool show)
{
    if (!InRange(channel, 1, MaxChannels))
        return;
    AcquisitionBuffer& buffer = buffers[channel];
    if (show && !buffer.WindowOpen) {
        AnalysisViews[channel].Zooming = false;
        ResetValueRange(channel);
        if (ShowsRun())
            ShowMethod(channel);
        if (!buffer.Running())
            buffer.ClearSweep();
    }
    buffer.WindowOpen = config.ChannelTable[channel].Active = show;
    const auto firstOpen = std::ranges::find_if(buffers, &AcquisitionBuffer::WindowOpen);
    if (show)
        SetActiveAnalysisChannel(channel);
    else if (channel == activeChannel)
        SetActiveAnalysisChannel(firstOpen == buffers.end() ? 0 : static_cast<int>(firstOpen - buffers.begin()));
    emit WindowShown(channel, show);
}

void AnalysisChannels::ShowActiveWindows()
{
    for (int channel = MaxChannels; channel >= 1; --channel)
        if (config.ChannelTable[channel].Active || buffers[channel].WindowOpen)
            ShowAnalysisWindow(channel, buffers[channel].Used && config.ChannelTable[channel].Active);
}

bool AnalysisChannels::RequestClose(int channel, CloseRequest request)
{
    const AcquisitionBuffer& buffer = buffers[channel];
    if (request == CloseRequest::Button && buffer.Running())
        return Refuse(IsRunning);
    if (buffer.InMethod && runState.RunActive)
        return Refuse(IsInMethod);
    if (buffer.InMethod && runState.RunReady)
        return Refuse("Data channel is used in loaded Time Control File !");
    ShowAnalysisWindow(channel, false);
    return true;
}

bool AnalysisChannels::CheckAcquisitionEnd(bool exitConfirmed, bool terminating)
{
    const bool methodBlocks = runState.RunReady && !exitConfirmed && (runState.RunActive || !terminating);
    const auto blocking = std::ranges::find_if(buffers, [&](const AcquisitionBuffer& buffer) {
        return buffer.Running() || (buffer.InMethod && methodBlocks);
    });
    if (blocking == buffers.end())
        return false;
    Refuse(blocking->Running() ? IsRunning : IsInMethod);
    return true;
}

bool AnalysisChannels::Refuse(const QString& text)
{
    user.Beep();
    user.Notify({text, Severity::Warning});
    return false;
}

void AnalysisChannels::SetActiveAnalysisChannel(int channel)
{
    if (std::exchange(activeChannel, channel) != channel)
        emit ActiveChannelChanged(channel);
}

bool AnalysisChannels::Shows(int channel, Overlay overlay) const
{
    return config.ChannelTable[channel].*OverlaySettings[static_cast<std::size_t>(overlay)];
}

void AnalysisChannels::SetShown(int channel, Overlay overlay, bool shown)
{
    if (!InRange(channel, 1, MaxChannels))
        return;
    config.ChannelTable[channel].*OverlaySettings[static_cast<std::size_t>(overlay)] = shown;
    if (overlay == Overlay::LastChromatogram && ShowsRun())
        LoadReference();
    AnalysisRefresh(channel);
}

void AnalysisChannels::OpenLastChromatogram(const ProgramFolder& folder, QObject* context)
{
    if (!runState.RunReady || activeChannel >= UserChannelNumber) {
        user.Beep();
        return;
    }
    const FileRequest request{.Title = "Open last Chromatogram",
                              .Filter = ExeName() + " Resultfile (*.rfp)",
                              .Folder = folder.DataFolderOr(config.FolderPaths[FolderOf::ControlFiles]),
                              .DefaultExtension = "rfp"};
    user.ChooseFile(request, context, [this, context](const QString& path) {
        reader.OpenResultFile(path, context, [this, path](results::StoredRun opened) {
            ReferenceFile = path;
            TakeReference(std::move(opened));
        });
    });
}

void AnalysisChannels::TakeReference(results::StoredRun opened)
{
    reference = std::move(opened);
    for (int channel = 1; channel <= MaxChannels; ++channel) {
        if (buffers[channel].WindowOpen && ShowsRun()) {
            ShowMethod(channel);
            AnalysisRefresh(channel);
        }
    }
}

void AnalysisChannels::AnalysisRefresh(int channel)
{
    emit RefreshRequested(channel);
}

void AnalysisChannels::ResetValueRange(int channel)
{
    const ChannelProperties& properties = config.ChannelTable[channel];
    ChromatogramView& view = AnalysisViews[channel];
    view.Auto.ValueMin = properties.YMin;
    view.Auto.ValueMax = properties.YMax;

    const results::LiveTrace& trace = buffers[channel].Trace;
    if (!trace.Samples().empty()) {
        const results::LiveTrace::Extremes recorded = trace.ExtremesOf(0, trace.Samples().size());
        FollowPoint(channel, properties.Scaled(recorded.Min));
        FollowPoint(channel, properties.Scaled(recorded.Max));
    }
    AnalysisRefresh(channel);
}

bool AnalysisChannels::ShowsRun() const
{
    return runState.RunReady || runState.RunActive;
}

QString AnalysisChannels::FileText(int channel) const
{
    if (!buffers[channel].Running())
        return "Baseline";
    const QString text = "Analysis \"" + run.RunResultName + ".rfp\"";
    const bool overlaid = config.ChannelTable[channel].ShowLastChrom && !ReferenceFile.isEmpty();
    return overlaid ? text + " , ( " + ExtractFileName(ReferenceFile) + " )" : text;
}

void AnalysisChannels::BeginChromatogram(int channel)
{
    SpanPositions(channel, buffers[channel].StartPosition, AnalysisViews[channel].Channels[channel].AxisLength);
    SetStatus(channel, ChromatogramStatus::Running);
}

void AnalysisChannels::SetStatus(int channel, ChromatogramStatus status)
{
    statuses[channel] = status;
    AnalysisRefresh(channel);
}

void AnalysisChannels::FollowPoint(int channel, float value)
{
    const bool drawn = buffers[channel].Running() || !ShowsRun();
    if (drawn && config.ChannelTable[channel].AutoScaling && AnalysisViews[channel].WidenAutoRange(value))
        outgrown.Set(channel);
}

void AnalysisChannels::FollowPoints()
{
    for (int channel = 1; channel <= MaxChannels; ++channel) {
        // A chromatogram may outlast its plan, and must not run out of the picture then.
        ChromatogramView& view = AnalysisViews[channel];
        const float elapsed = buffers[channel].ElapsedTime();
        const results::ViewChannel& span = view.Channels[channel];
        if (elapsed > span.ChannelLength && view.PositionAt(span.ChannelStart + elapsed) > view.Auto.TimeMax) {
            view.SetChannelSpan(channel, span.ChannelStart, elapsed * TimeMargin);
            outgrown.Set(channel);
        }
    }
    for (const int channel : std::exchange(outgrown, {}).Channels())
        AnalysisRefresh(channel);
    emit PicturesChanged();
}

} // namespace dv::acquisition
