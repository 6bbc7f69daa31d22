#include "run/Thresholds.h"

#include "acquisition/Acquisition.h"
#include "common/Clock.h"
#include "devices/Pumps.h"
#include "run/EventActions.h"
#include "run/InputWaits.h"

namespace dv::run {

using namespace method;

Status Thresholds::Add(const TimeTableLine& line, int lineIndex)
{
    ++serial;
    const auto threshold = ParametersOf<ThresholdLine>(line);
    if (threshold.Source.Kind == SignalKind::Unknown)
        return Failure{"no such signal"};
    if (active.size() >= Capacity)
        return Failure{"too many thresholds at a time"};
    active.push_back({serial, lineIndex, threshold, line.OverEvents, line.UnderEvents});
    return {};
}

void Thresholds::CheckThresholds(float position)
{
    const RunEpoch::Mark begun = epoch.Now();
    for (std::size_t index = 0; index < active.size() && begun.Holds(); ++index) {
        if (position >= active[index].Line.End)
            active.erase(active.begin() + static_cast<std::ptrdiff_t>(index));
        if (index < active.size() && Evaluate(active[index]))
            FireThresholdEvent(active[index]);
    }
}

void Thresholds::AccumulateThresholdArea(int channel, float value, int sliceWidth)
{
    for (ActiveThreshold& threshold : active) {
        if (!threshold.AreaCounting || threshold.Line.Source != Signal{SignalKind::Channel, channel})
            continue;
        if (threshold.AccumulatedArea >= threshold.Line.RequiredArea)
            threshold.AreaCounting = false;
        else
            threshold.AccumulatedArea +=
                (value - threshold.Line.Level) * static_cast<float>(InSeconds(Milliseconds(sliceWidth)));
    }
}

void Thresholds::ShiftEnds(float position, float amount)
{
    for (ActiveThreshold& threshold : active) {
        if (threshold.Line.End > position)
            threshold.Line.End += amount;
    }
}

void Thresholds::Clear()
{
    active.clear();
    serial = 0;
}

float Thresholds::ExcessOf(const ThresholdLine& line) const
{
    switch (line.Source.Kind) {
    case SignalKind::Channel: return recorder.ChannelValue(line.Source.Number) - line.Level;
    case SignalKind::Pressure: return pumps.State(devices::Pump::Major).Pressure - line.Level;
    default: return IsOn(switches, line.Source) ? 1 : -1;
    }
}

bool Thresholds::Evaluate(ActiveThreshold& threshold) const
{
    const float excess = ExcessOf(threshold.Line);
    if (threshold.IsOver ? !(excess < 0) : !(excess > 0))
        return false;
    const bool needsArea = threshold.Line.Source.Kind == SignalKind::Channel && threshold.Line.RequiredArea > 0;
    threshold.AreaCounting = !threshold.IsOver && needsArea;
    if (threshold.AreaCounting && threshold.AccumulatedArea < threshold.Line.RequiredArea)
        return false;
    threshold.IsOver = !threshold.IsOver;
    return true;
}

// A copy, since an event action may change the thresholds in force.
void Thresholds::FireThresholdEvent(ActiveThreshold threshold) // NOLINT(performance-unnecessary-value-param)
{
    const formats::ThresholdEventList& list = threshold.IsOver ? threshold.OverEvents : threshold.UnderEvents;
    const EventSource source{.Label = "Threshold " + QString::number(threshold.Number) +
                                      (threshold.IsOver ? " Over Event" : " Under Event"),
                             .Counted = true,
                             .LineIndex = threshold.LineIndex,
                             .FileName = ToQString(list.FileName)};
    for (const EventAction& action : ActionsOf(list))
        events.ExecuteEventAction(action, source);
}

} // namespace dv::run
