#pragma once

#include "method/LineParameters.h"
#include "support/DeviceRig.h"

namespace dv::devices {

using namespace std::chrono_literals;
using method::TimeTableFunction;
using test::HasText;
using testing::ElementsAre;
using testing::IsEmpty;
using Manner = test::AnsweringInstrument::Manner;

inline method::TimeTableLine Solvents(float position, float a, Pump pump = Pump::Major)
{
    return method::MakeLine(position,
                            pump == Pump::Major ? TimeTableFunction::CompositionMajorPump
                                                : TimeTableFunction::CompositionMinorPump,
                            method::CompositionLine{{a, 100 - a, 0, 0}});
}

inline method::TimeTableLine Flow(float position, float flow, Pump pump = Pump::Major)
{
    return method::MakeLine(
        position, pump == Pump::Major ? TimeTableFunction::FlowrateMajorPump : TimeTableFunction::FlowrateMinorPump,
        method::FlowLine{flow});
}

inline method::Method MethodOf(std::vector<method::TimeTableLine> lines,
                               method::ProgrammingMode mode = method::ProgrammingMode::Time)
{
    method::Method method{.Lines = std::move(lines)};
    method.Header.ProgrammingMode = mode;
    return method;
}

/// The floor, with this fixture in the place of run control. The status is asked only when a test says so.
struct DevicesTest : testing::Test, test::DeviceRig, RunQueries {
    DevicesTest()
    {
        PollsStatus = false;
        RunLink& link = devices.runLink;
        link.Attach(this);
        QObject::connect(&link, &RunLink::Switched, [this](const Switching& what) { switched.push_back(what); });
        QObject::connect(&link, &RunLink::RunLoopPaused, [this](bool paused) { runLoopPaused = paused; });
        QObject::connect(&link, &RunLink::HoldRequested, [this] { devices.pumps.HoldPrograms(true); });
        QObject::connect(&link, &RunLink::StopRequested, [this](const QString& reason, bool skipMajorStop) {
            stopReasons += reason;
            devices.pumps.Stop(skipMajorStop);
        });
        QObject::connect(&devices.ports, &Ports::Traced, [this](const QString& text) { trace += text; });
    }

    bool Defer(const Switching& switching) override
    {
        if (defers)
            deferred.push_back(switching);
        return defers;
    }
    bool MethodHasLines() const override { return true; }
    bool MethodSetsComposition() const override { return setsComposition; }
    bool WaitsForInput() const override { return waits; }

    void Queue(const QString& text) { devices.ring.QueueCommand(BraxtelDeviceNo::MajorPump, text); }
    void Ask()
    {
        devices.answers.AskStatus();
        Settle();
    }
    PumpSystemState& Major() { return devices.pumps.State(Pump::Major); }

    bool defers = false;
    bool setsComposition = true;
    bool waits = false;
    bool runLoopPaused = false;
    std::vector<Switching> deferred;
    std::vector<Switching> switched;
    QStringList stopReasons;
    QString trace;
};

} // namespace dv::devices
