#pragma once

#include "method/Events.h"

#include <QObject>

namespace dv::acquisition {

/// What acquisition needs to ask of run control.
class RunQueries {
public:
    virtual ~RunQueries() = default;

    /// Brings the run clock and `RunPosition` up to this moment. Returns the MINUTES of the run, jumps included, also
    /// in volume programming.
    virtual float UpdateRunClock() = 0;
    /// A source of the user channel.
    virtual float MajorPumpPressure() const = 0;
};

/// Acquisition's whole connection to run control, which attaches itself and connects the signals. Their handlers may do
/// anything, Stop all and a new load too.
class RunLink : public QObject {
    Q_OBJECT
public:
    /// Until then the run clock and the pressure stand at 0.
    void Attach(RunQueries* queries) { run = queries; }

    float UpdateRunClock() { return run ? run->UpdateRunClock() : 0; }
    float MajorPumpPressure() const { return run ? run->MajorPumpPressure() : 0; }

signals:
    /// Each measured point of a recording channel, for the threshold areas. `value` is physical (raw x factor + offset)
    /// and stands for `sliceWidth` ms.
    void PointRecorded(int channel, float value, int sliceWidth);
    /// One event of the window in force, to be executed. The label is "Peak Start", "Peak Valley", "Peak Shoulder" or
    /// "Peak End"; the first and the last are `counted`.
    void PeakEvent(const dv::method::EventAction& action, const QString& label, bool counted);

private:
    RunQueries* run = nullptr;
};

} // namespace dv::acquisition
