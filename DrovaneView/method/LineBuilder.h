#pragma once

#include "method/LineDraft.h"

namespace dv::method {

/// The first half of `SetFunctionLine`: the checks that need only the draft. It keeps the first refusal.
class LineBuilder {
public:
    LineBuilder(const LineDraft& draft, const TimeTableHeader& header, const Configuration& config,
                const TemperatureLimits& maxTemperatures);

    /// Meaningless after a refusal.
    const TimeTableLine& Line() const { return line; }
    const std::optional<LineOutcome>& Refusal() const { return refusal; }

private:
    void Require(bool condition, DraftField field, const std::optional<Message>& notice = {});
    /// The number in an entry that must not be empty.
    float Number(const QString& text, DraftField field);
    /// The same for the main entry, as a whole number from 1 to what 16 bits hold.
    int Count();
    int Device(int last);
    Signal Source(const SignalList& list);

    void Build();
    CompositionLine Composition();
    FlowLine Flow(int pumpPresets);
    StartChromatogramLine Start();
    StopChromatogramLine Stop();
    WaitLine Wait();
    DispenserLine Dispenser();
    TemperatureLine Temperature();
    ValveLine Valve();
    DetectorLine Detector();
    ThresholdLine Threshold();

    const LineDraft& draft;
    const TimeTableHeader& header;
    const Configuration& config;
    const TemperatureLimits& maxTemperatures;
    TimeTableLine line;
    std::optional<LineOutcome> refusal;
};

} // namespace dv::method
