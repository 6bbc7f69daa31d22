#include "acquisition/Acquisition.h"

#include "acquisition/UserChannel.h"
#include "common/Configuration.h"
#include "common/DisplayValues.h"
#include "common/ErrorLog.h"
#include "common/Text.h"
#include "integration/ResultIntegrator.h"
#include "results/ResultWriter.h"

#include <QScopedValueRollback>

namespace dv::acquisition {
namespace {

using formats::ChannelSet;

constexpr double MsPerSecond = 1000, MsPerMinute = 60000;
/// More points than this are never made up at once: over a day at the finest interval.
constexpr int MaxFilledPoints = 1'000'000;

std::string_view FormatFor(float value, const QString& dimension)
{
    if (dimension.contains(u'°'))
        return "0.0";
    const float magnitude = std::abs(value);
    return magnitude < 1 ? "0.000" : magnitude < 100 ? "0.00" : magnitude < 1000 ? "0.0" : "0";
}

/// The points of the first second, but at least two.
int PointsBeforeAlignment(int sliceWidth)
{
    return sliceWidth < MsPerSecond ? RoundToWhole(MsPerSecond / sliceWidth) : 2;
}

ChannelSet ChannelsWhere(const AcquisitionBuffers& buffers, auto test)
{
    ChannelSet channels;
    for (int channel = 1; channel <= MaxChannels; ++channel)
        channels.Set(channel, std::invoke(test, buffers[channel]));
    return channels;
}

} // namespace

Acquisition::Acquisition(AcquisitionBuffers& buffers, PeakDetection& peaks, RunLink& link, ResultTarget target,
                         const Configuration& config, DisplayValues& displays, ErrorLog& errors)
    : buffers(buffers), peaks(peaks), link(link), target(target), config(config), displays(displays), errors(errors)
{}

void Acquisition::StartAcquisition(std::unique_ptr<PointSource> pointSource)
{
    source = std::move(pointSource);
    for (const int channel : (source->Open() | ChannelSet{UserChannelNumber}).Channels())
        buffers[channel].Used = true;
}

void Acquisition::GetData()
{
    if (!source || getDataBusy)
        return;
    const QScopedValueRollback busy(getDataBusy, true);

    const std::vector<Pass> passes = source->TakePasses();
    if (passes.empty())
        return;
    int lateMs = 0;
    for (const Pass& pass : passes)
        lateMs += pass.Interval.value_or(0);
    for (const Pass& pass : passes) {
        lateMs -= pass.Interval.value_or(0);
        TakePass(pass, lateMs);
    }
    ShowValues();
    emit PointsArrived();
}

void Acquisition::TakePass(const Pass& pass, int lateMs)
{
    std::vector<float> watched;
    for (int channel = 1; channel <= MaxChannels; ++channel) {
        if (!buffers[channel].Used)
            continue;
        const float value = channel == UserChannelNumber ? UserChannelPoint(pass) : BoardPoint(pass, channel);
        if (!buffers[channel].Running()) {
            Store(channel, value);
            continue;
        }
        const int sliceWidth = buffers[channel].SliceWidth();
        resamplers[channel].Add(value, pass.Interval.value_or(sliceWidth), [&](float point) {
            Record(channel, point, lateMs / sliceWidth);
            if (channel == peaks.PeakDetectionChannel)
                watched.push_back(buffers[channel].Newest);
        });
    }
    previousPass = pass;

    // Last, so that an event finds this pass in every channel: it may set a mark or stop them all.
    for (const float point : watched)
        peaks.Feed(point);
}

float Acquisition::BoardPoint(const Pass& pass, int channel)
{
    if (std::isfinite(pass.PointValues[channel]))
        return pass.PointValues[channel];
    ReportOnce(channel, "Error while reading Data Points", "ModDataSystem - GetData", {"Overflow"});
    return buffers[channel].Newest;
}

float Acquisition::UserChannelPoint(const Pass& pass)
{
    // Its points are one pass behind its sources. Until its start is aligned they are of the pass itself: no point
    // comes from before the start, and its flat start is made of the same pass as theirs.
    const AcquisitionBuffer& buffer = buffers[UserChannelNumber];
    const Pass& sources = buffer.Running() && !buffer.StartAligned ? pass : previousPass.value_or(pass);
    const UserPoint point =
        GetUserDefinedData(config, sources, ChannelsWhere(buffers, &AcquisitionBuffer::Used), link.MajorPumpPressure());
    if (point.Error)
        ReportOnce(UserChannelNumber, "Error while reading User Defined Data Points",
                   "ModDataSystem - GetUserDefinedData", *point.Error);
    return point.Value;
}

void Acquisition::Store(int channel, float point)
{
    buffers[channel].Append(point);
    emit PointStored(channel, ChannelValue(channel));
}

void Acquisition::Record(int channel, float point, int pointsWaiting)
{
    Store(channel, point);
    if (!buffers[channel].Running())
        return;
    if (!buffers[channel].StartAligned)
        CorrectDataChannel(channel, pointsWaiting);
    emit link.PointRecorded(channel, ChannelValue(channel), buffers[channel].SliceWidth());
}

/// `skip` points have been measured already and are still to be stored.
void Acquisition::CorrectDataChannel(int channel, int skip)
{
    AcquisitionBuffer& buffer = buffers[channel];
    const int pick = PointsBeforeAlignment(buffer.SliceWidth());
    if (!buffer.Recording || buffer.Recording->PointCount() < pick)
        return;
    buffer.StartAligned = true;

    // In whole milliseconds, or the minutes' rounding would cost a point that is due at this very moment.
    const double elapsedMs = std::round((link.UpdateRunClock() - buffer.StartMinute) * MsPerMinute);
    const double count = std::floor(elapsedMs / buffer.SliceWidth()) - skip;
    if (count > MaxFilledPoints)
        ReportOnce(channel, "Error while correcting data ", "ModDataSystem - CorrectDataChannel", {"Overflow"});
    else if (count >= 2)
        buffer.Realign(static_cast<int>(count), buffer.Trace.Samples()[pick - 1]);
}

void Acquisition::ShowValues()
{
    for (int channel = 1; channel <= MaxChannels; ++channel)
        displays.SetText(ChannelDisplay(channel), FormatChannelValue(channel));

    const float reading = source->Temperature();
    systemTemperature = systemTemperature == 0 ? reading : (3 * systemTemperature + reading) / 4;
    displays.SetText(Display::SystemTemp, FormatInvariant(systemTemperature, "0.0") + " °C");
}

void Acquisition::StartChromatogram(int channel, int sliceWidth, float position)
{
    // What waits belongs to the time before the start, and to the channels that record already.
    GetData();
    if (!InRange(channel, 1, MaxChannels) || sliceWidth < 1)
        return;
    AcquisitionBuffer& buffer = buffers[channel];
    if (!buffer.Used || !config.ChannelTable[channel].Active || buffer.Running())
        return;

    // Only the pump knows when a volume is reached, and that is now.
    const bool inTime = target.Run.Method.Header.ProgrammingMode == formats::ProgrammingMode::Time;
    const float now = link.UpdateRunClock();
    buffer.StartMinute = inTime ? position : now;
    const Milliseconds late(std::lround((now - buffer.StartMinute) * MsPerMinute));
    source->ChromatogramStarts(channel, sliceWidth, RunningChannels().IsEmpty(), late);
    target.Writer.Temporary.ClearTheWay(target.Run.ResultPath(), channel);
    buffer.Recording.emplace(target.Run.ResultPath(), channel, sliceWidth, errors);
    buffer.Baseline = false;
    buffer.StartAligned = false;
    buffer.StartPosition = position;
    resamplers[channel] = Resampler(sliceWidth);
    reported[channel].clear();

    peaks.ChromatogramStarted(channel, sliceWidth);
    emit ChromatogramStarted(channel);
}

void Acquisition::StopChromatograms(ChannelSet channels, Interval interval)
{
    GetData();
    // Saves that fail together are told together.
    const results::ResultWriter::OneBox told(target.Writer);
    for (const int channel : channels.Channels())
        if (buffers[channel].Running())
            StopChromatogram(channel, interval);
}

void Acquisition::StopChromatogram(int channel, Interval interval)
{
    AcquisitionBuffer& buffer = buffers[channel];
    if (!buffer.Recording)
        return;
    results::Recording recording = std::move(*buffer.Recording);
    buffer.Recording.reset();
    buffer.Trace.Clear();
    buffer.ClearSweep();
    buffer.Baseline = true;

    const int nextWidth = interval == Interval::Reset ? IdleSliceWidth : recording.SliceWidth();
    source->ChromatogramStopped(channel, nextWidth, RunningChannels().IsEmpty());
    peaks.ChromatogramStopped(channel);

    if (target.Writer.SaveResultFile(target.Run, recording, buffer.StartPosition))
        target.Integrator.IntegrateResultfile(target.Writer.ResultPath(target.Run), channel);
    emit ChromatogramStopped(channel);
}

void Acquisition::FillJumpGap(double seconds)
{
    GetData();
    for (const int channel : RunningChannels().Channels()) {
        // A start that is not aligned yet takes the gap from the run clock.
        if (!buffers[channel].StartAligned)
            continue;
        const int count =
            std::min(RoundToWhole(seconds * MsPerSecond / buffers[channel].SliceWidth()), MaxFilledPoints);
        const float level = std::nearbyint(buffers[channel].Newest);
        for (int added = 0; added < count; ++added)
            Store(channel, level);
    }
    emit PointsArrived();
}

ChannelSet Acquisition::RunningChannels() const
{
    return ChannelsWhere(buffers, &AcquisitionBuffer::Running);
}

float Acquisition::ChannelValue(int channel) const
{
    return InRange(channel, 1, MaxChannels) ? config.ChannelTable[channel].Scaled(buffers[channel].Newest) : 0;
}

QString Acquisition::FormatChannelValue(int channel) const
{
    if (!InRange(channel, 1, MaxChannels) || !buffers[channel].Used)
        return {};
    const float value = ChannelValue(channel);
    const QString& dimension = config.ChannelTable[channel].Dimension;
    return FormatInvariant(value, FormatFor(value, dimension)) + " " + Trim(dimension);
}

void Acquisition::ReportOnce(int channel, const QString& headline, const QString& procedure, const Failure& failure)
{
    if (reported[channel].insert(procedure.toStdString() + failure.Description).second)
        errors.Report(headline, procedure, failure);
}

} // namespace dv::acquisition
