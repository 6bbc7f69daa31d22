#include "method/Signals.h"

#include "common/Limits.h"

namespace dv::method {
namespace {

using enum SignalKind;

constexpr SignalList::Range WaitRanges[] = {{DigitalInput, DigitalInputCount}, {GamePort, 2},
                                            {HeatZone, HeatZoneCount},         {VirtualSwitch, VirtualSwitchCount},
                                            {DispenserReady, MaxDispensers},   {PeakCutFinished, 1}};
constexpr SignalList::Range ThresholdRanges[] = {{Channel, MaxChannels},
                                                 {Pressure, 1},
                                                 {DigitalInput, DigitalInputCount},
                                                 {GamePort, 4},
                                                 {VirtualSwitch, VirtualSwitchCount}};
constexpr SignalList::Range LogRanges[] = {
    {Channel, MaxChannels}, {DigitalInput, 8}, {Pressure, 1}, {MinorPumpFlow, 1}, {ResidualVolume, MaxDispensers}};

} // namespace

constinit const SignalList WaitSignals(WaitRanges);
constinit const SignalList ThresholdSources(ThresholdRanges);
constinit const SignalList LogItems(LogRanges);

std::vector<Signal> SignalList::All() const
{
    std::vector<Signal> all;
    for (const Range& range : ranges) {
        for (int number = 1; number <= range.Count; ++number)
            all.push_back({range.Kind, number});
    }
    return all;
}

Signal SignalList::At(int index) const
{
    if (index < 0)
        return {};
    for (const Range& range : ranges) {
        if (index < range.Count)
            return {range.Kind, index + 1};
        index -= range.Count;
    }
    // Every place beyond the wait list stands for its last entry.
    return ranges.back().Kind == PeakCutFinished ? Signal{PeakCutFinished} : Signal{};
}

int SignalList::IndexOf(Signal signal) const
{
    int first = 0;
    for (const Range& range : ranges) {
        if (range.Kind == signal.Kind && InRange(signal.Number, 1, range.Count))
            return first + signal.Number - 1;
        first += range.Count;
    }
    return -1;
}

} // namespace dv::method
