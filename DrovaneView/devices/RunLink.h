#pragma once

#include <QObject>

namespace dv::devices {

/// Who asks for a switch.
struct Origin {
    /// Goes into the protocol line: "Manual setting", "Limiter", an event's label.
    QString Text;
    /// These two are only handed on, in the Switching.
    bool NoRedraw = false;
    int LineIndex = 0;
};

inline const QString TimetableOrigin = QStringLiteral("Timetable Function");

enum class SwitchKind { Valve, DigitalOutput, DigitalInput, AuxiliaryOutput };

struct Switching {
    SwitchKind Kind = SwitchKind::Valve;
    /// The valve, output or input; 0 for the auxiliary output.
    int Number = 0;
    /// A valve's position code; otherwise 1 for on and 0 for off.
    int Value = 0;
    Origin By;
};

/// What the devices need to ask of run control.
class RunQueries {
public:
    virtual ~RunQueries() = default;

    /// True when the switch has to wait for its dead time. Run control then hands it to Devices::SwitchNow, exactly
    /// once. A step of a valve comes with the position that it reaches.
    virtual bool Defer(const Switching& switching) = 0;
    virtual bool MethodHasLines() const = 0;
    virtual bool MethodSetsComposition() const = 0;
    virtual bool WaitsForInput() const = 0;
};

/// The devices' whole connection to run control, which attaches itself and connects the signals.
class RunLink : public QObject {
    Q_OBJECT
public:
    /// Until then nothing is deferred and there is no method.
    void Attach(RunQueries* queries) { run = queries; }

    bool Defer(const Switching& switching) { return run && run->Defer(switching); }
    bool MethodHasLines() const { return run && run->MethodHasLines(); }
    bool MethodSetsComposition() const { return run && run->MethodSetsComposition(); }
    bool WaitsForInput() const { return run && run->WaitsForInput(); }

signals:
    /// For the switching annotations: a valve or output was asked to switch, deferred or not. A valve's value is the
    /// code as it was asked for. It comes before the protocol line, and not for the reset of all valves.
    void Switched(const dv::devices::Switching& switching);
    /// Over-pressure during a run: hold it with the flow stopped.
    void HoldRequested();
    /// A pressure alarm: Stop all for that reason, with the restarts reset.
    void StopRequested(const QString& reason, bool skipMajorStop);
    /// True when the first "No Answer !" message opens, false when the last one is closed.
    void RunLoopPaused(bool paused);
    /// Each time the limiter is found inactive: no event holds its activation device any more.
    void LimiterIdle();

private:
    RunQueries* run = nullptr;
};

} // namespace dv::devices
