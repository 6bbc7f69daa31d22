#pragma once

#include "method/Events.h"
#include "run/Neighbours.h"

namespace dv::run {

class RunChanges;
class RunControl;
class RunMarks;

/// The threshold or peak situation whose list an event stands in.
struct EventSource {
    /// Begins the event's protocol line, or is the origin of its switching.
    QString Label;
    /// The event takes part in the nesting count.
    bool Counted = false;
    /// The number of the threshold line; 0 for a peak window.
    int LineIndex = 0;
    /// What "Load New File" loads.
    QString FileName;
};

/// Performs the events of thresholds and peak windows. One that names no device is skipped with a protocol note.
///
/// Thresholds and peaks may overlap. Those that switch the limiter's activation device are counted, and only the last
/// to end releases it.
class EventActions {
public:
    EventActions(const results::RunSnapshot& snapshot, const RunState& runState, const Configuration& config,
                 RunControl& control, RunChanges& changes, RunMarks& marks, devices::Pumps& pumps,
                 devices::Valves& valves, devices::Outputs& outputs, acquisition::Acquisition& recorder,
                 acquisition::PeakDetection& peaks, security::Protocol& protocol, Operator& user)
        : snapshot(snapshot), runState(runState), config(config), control(control), changes(changes), marks(marks),
          pumps(pumps), valves(valves), outputs(outputs), recorder(recorder), peaks(peaks), protocol(protocol),
          user(user)
    {}

    /// It may stop the run, load another method and start again before it returns.
    void ExecuteEventAction(const method::EventAction& action, const EventSource& source);
    /// When the limiter is found inactive.
    void ClearTriggerCount() { triggerEventCount = 0; }

private:
    Status ActOnRun(const method::EventAction& action, const EventSource& source);
    Status SetFlow(float flow, const EventSource& source);
    Status StartChromatogram(const method::EventAction& action, const EventSource& source);
    Status StopChromatogram(int channel, const EventSource& source);
    Status ActOnSampling(method::SamplingOperation operation);
    Status SwitchOutput(const method::EventAction& action, const EventSource& source);
    Status SwitchValve(const method::EventAction& action, const EventSource& source);
    /// For a counted event on the activation device; true while another event still holds that.
    bool CountTriggerEvents(bool activates);
    void Log(const EventSource& source, const QString& text);

    const results::RunSnapshot& snapshot;
    const RunState& runState;
    const Configuration& config;
    RunControl& control;
    RunChanges& changes;
    RunMarks& marks;
    devices::Pumps& pumps;
    devices::Valves& valves;
    devices::Outputs& outputs;
    acquisition::Acquisition& recorder;
    acquisition::PeakDetection& peaks;
    security::Protocol& protocol;
    Operator& user;
    int triggerEventCount = 0;
};

} // namespace dv::run
