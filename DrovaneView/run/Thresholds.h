#pragma once

#include "method/Events.h"
#include "run/Neighbours.h"
#include "run/RunEpoch.h"

namespace dv::run {

class EventActions;

/// The "Threshold" lines that are watching their signals. One level serves both directions.
class Thresholds {
public:
    static constexpr std::size_t Capacity = 50;

    Thresholds(const RunEpoch& epoch, EventActions& events, const acquisition::Acquisition& recorder,
               const devices::Pumps& pumps, const devices::SwitchStates& switches)
        : epoch(epoch), events(events), recorder(recorder), pumps(pumps), switches(switches)
    {}

    /// It begins as under. Every line takes a number, also one that fails for want of room or of a source.
    Status Add(const method::TimeTableLine& line, int lineIndex);
    /// Removes those that have ended, without events, and fires the events of those that have gone over or under.
    void CheckThresholds(float position);
    /// For each recorded point; `value` is physical and stands for `sliceWidth` ms.
    void AccumulateThresholdArea(int channel, float value, int sliceWidth);
    /// For a hold: moves the ends that lie beyond `position`.
    void ShiftEnds(float position, float amount);
    /// The numbers begin at 1 again.
    void Clear();

private:
    struct ActiveThreshold {
        int Number = 0;
        int LineIndex = 0;
        method::ThresholdLine Line;
        formats::ThresholdEventList OverEvents, UnderEvents;
        bool IsOver = false;
        bool AreaCounting = false;
        /// Never reset: once it is complete, every later crossing counts at once.
        float AccumulatedArea = 0;
    };

    /// Above 0 over the level or on, below 0 under it or off.
    float ExcessOf(const method::ThresholdLine& line) const;
    /// True when it has gone over or under.
    bool Evaluate(ActiveThreshold& threshold) const;
    /// Takes a copy: an event may end the run, and all thresholds with it.
    void FireThresholdEvent(ActiveThreshold threshold);

    const RunEpoch& epoch;
    EventActions& events;
    const acquisition::Acquisition& recorder;
    const devices::Pumps& pumps;
    const devices::SwitchStates& switches;
    std::vector<ActiveThreshold> active;
    int serial = 0;
};

} // namespace dv::run
