#include "run/RunMarks.h"

#include "acquisition/Acquisition.h"
#include "acquisition/AnalysisChannels.h"
#include "common/RunState.h"
#include "common/Text.h"
#include "results/RunSnapshot.h"

namespace dv::run {
namespace {

/// Of a channel that the method records, but not at that moment.
constexpr float NoValue = -999999;

} // namespace

void RunMarks::AddEventMark(const QString& label, int lineIndex)
{
    if (!runState.RunActive)
        return;
    recorder.GetData();
    // One of the waiting points may have ended the run.
    if (!runState.RunActive)
        return;

    std::vector<formats::EventMark>& marks = snapshot.EventMarks;
    if (marks.size() > 1 && marks.back().Time == runState.RunPosition) {
        if (label == Trim(config.Annotations.Waste.Text))
            marks.back().Label = label.toStdString();
    } else {
        if (std::ssize(marks) < formats::MaxEventMarks)
            marks.emplace_back();
        marks.back() = {.Label = label.toStdString(), .Time = runState.RunPosition};
        for (int channel = 1; channel <= MaxChannels; ++channel)
            marks.back().Value[channel] = ValueOf(channel, lineIndex);
    }
    analysis.RedrawAll();
}

bool RunMarks::SetDrop()
{
    bool allSet = true;
    for (const int channel : recorder.RunningChannels().Channels()) {
        std::vector<float>& drops = snapshot.LimiterEventTimes[channel];
        if (std::ssize(drops) < formats::MaxLimiterTimes)
            drops.push_back(runState.RunPosition);
        else
            allSet = false;
    }
    return allSet;
}

void RunMarks::Clear()
{
    snapshot.EventMarks.clear();
    snapshot.LimiterEventTimes = {};
}

float RunMarks::ValueOf(int channel, int lineIndex) const
{
    if (!buffers[channel].Running())
        return buffers[channel].InMethod ? NoValue : 0;

    // The mark of a plain threshold belongs where the curve crossed the level, not at the next point.
    const std::vector<formats::TimeTableLine>& lines = snapshot.Method.Lines;
    if (InRange(lineIndex, 1, static_cast<int>(lines.size())) &&
        lines[lineIndex - 1].Function == formats::TimeTableFunction::Threshold) {
        const auto threshold = method::ParametersOf<method::ThresholdLine>(lines[lineIndex - 1]);
        if (threshold.Source == method::Signal{method::SignalKind::Channel, channel} && threshold.RequiredArea == 0)
            return threshold.Level;
    }
    return recorder.ChannelValue(channel);
}

} // namespace dv::run
