#pragma once

#include "common/InstrumentRecords.h"
#include "devices/RunLink.h"
#include "run/RunMarks.h"

namespace dv::run {

/// Recognises the three switchings that the setup names "waste", "fraction" and "step", marks them on the chromatograms
/// and keeps the run's fraction records from them.
class Fractions {
public:
    Fractions(results::RunSnapshot& snapshot, const RunState& runState, const Configuration& config,
              const RunClock& clock, RunMarks& marks, devices::Limiter& limiter, const devices::Valves& valves,
              security::Protocol& protocol)
        : snapshot(snapshot), runState(runState), config(config), clock(clock), marks(marks), limiter(limiter),
          valves(valves), protocol(protocol)
    {}

    /// For every switching when it is asked for, and for every change of an input.
    void CheckPeakSampling(const devices::Switching& switching);
    /// The fraction number goes on from run to run, as the collector's vials do.
    void Clear();

private:
    /// The new fraction number, when the switching is the step.
    std::optional<int> StepOf(const devices::Switching& switching) const;
    void Mark(const AnnotationEntry& entry, const QString& suffix, const devices::Origin& by);
    void BeginFraction(const QString& origin);
    void EndFraction(const QString& origin);
    void NextFraction(const QString& origin);
    void CloseRecord(const QString& origin);
    formats::FractionRecord& Current();
    void OpenRecord();

    results::RunSnapshot& snapshot;
    const RunState& runState;
    const Configuration& config;
    const RunClock& clock;
    RunMarks& marks;
    devices::Limiter& limiter;
    const devices::Valves& valves;
    security::Protocol& protocol;
    int fractionNumber = 0;
};

} // namespace dv::run
