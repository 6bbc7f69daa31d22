#include "run/RunEngine.h"

#include "acquisition/DataSystem.h"
#include "devices/Devices.h"
#include "run/MethodPlan.h"
#include "security/Protocol.h"

namespace dv::run {
namespace {

constexpr Command RunCommands[] = {Command::LoadTimeControl, Command::StartTimeControl, Command::HoldTimeControl,
                                   Command::JumpTTLine, Command::StopAll};

} // namespace

// Lines and events steer the run that executes them, so some parts are handed a reference to one that is built later.
RunEngine::RunEngine(const Ground& g)
    : ground(g), panel(g.snapshot, loaded, g.settings, g.commands, g.displays, g.deviceStates, tell),
      runClock(g.clock, g.runState, g.snapshot, g.devices.pumps, g.devices.progress),
      warning(g.config, g.folder, g.user),
      marks(g.snapshot, g.runState, g.config, g.data.Buffers, g.data.Recorder, g.data.Analysis),
      fractions(g.snapshot, g.runState, g.config, runClock, marks, g.devices.limiter, g.devices.valves, g.protocol),
      delayed(g.runState, g.config, runClock, g.devices.pumps,
              std::bind_front(&devices::Devices::SwitchNow, &g.devices)),
      waits(g.devices.switches, g.dispensers, g.config, g.settings, g.protocol),
      result(g.snapshot, loaded, g.runState, g.config, g.clock, runClock, g.writer, g.data.Analysis, g.administration,
             g.protocol, g.user, g.errors, tell),
      events(g.snapshot, g.runState, g.config, control, changes, marks, g.devices.pumps, g.devices.valves,
             g.devices.outputs, g.data.Recorder, g.data.Peaks, g.protocol, g.user),
      thresholds(epoch, events, g.data.Recorder, g.devices.pumps, g.devices.switches),
      peakWindows(g.snapshot, epoch, events, g.data.Peaks, g.data.Recorder, g.board, g.protocol),
      pendingTimes(g.snapshot, loaded, g.runState, g.clock, thresholds, g.devices.pumps, g.data.Peaks, g.data.Analysis,
                   tell),
      lineActions(g.snapshot, g.config, g.settings, g.clock, g.devices, g.deviceStates, g.data.Recorder, g.dispensers,
                  g.protocol, g.user, tell),
      executor(g.snapshot, loaded, g.runState, epoch, lineActions, waits, thresholds, control, changes, g.protocol,
               tell),
      control({epoch, runClock, executor, pendingTimes, thresholds, waits, delayed, marks, fractions, result, warning},
              g.snapshot, loaded, g.runState, g.devices, g.data, g.dispensers, g.protocol, tell),
      loader(g.snapshot, loaded, g.runState, g.config, pendingTimes, g.data, g.protocol, g.user, g.errors, tell),
      changes(g.snapshot, loaded, epoch, control, loader, result, g.data.Recorder, g.protocol, tell),
      loop(g.snapshot, loaded, g.runState, epoch, control, runClock, pendingTimes, executor, peakWindows, thresholds,
           changes, g.data.Recorder),
      jump(g.snapshot, g.runState, epoch, control, runClock, loop, executor, pendingTimes, marks, g.devices.pumps,
           g.data.Recorder, g.protocol, g.user),
      load(g.snapshot, loaded, g.runState, g.config, g.settings, g.folder, epoch, control, loader, result,
           g.devices.pumps, g.data.Analysis, g.commands, g.user, g.errors),
      start(g.snapshot, loaded, g.runState, g.config, epoch, control, loader, result, g.prompts, g.devices.progress,
            g.protocol, g.commands, g.user, tell),
      gamePort(g.joystick),
      inputCommands(g.snapshot, g.runState, g.config, g.settings, g.devices.switches, control, load, g.administration),
      inputs(g.config, g.settings, g.board, gamePort, g.devices.switches, g.deviceStates, waits, control, inputCommands,
             fractions, g.commands),
      keys(g.runState, g.config, g.settings, control, waits, g.devices.valves, g.devices.outputs, g.devices.switches,
           g.protocol, g.user)
{
    ConnectDevices();
    ConnectAcquisition();
    SetHandlers();
}

RunEngine::~RunEngine()
{
    ground.devices.runLink.Attach(nullptr);
    ground.data.Link.Attach(nullptr);
    for (const Command command : RunCommands)
        ground.commands.SetHandler(command, {});
}

void RunEngine::ConnectDevices()
{
    using devices::RunLink;
    RunLink& link = ground.devices.runLink;
    link.Attach(this);
    QObject::connect(&link, &RunLink::Switched, &tell,
                     [this](const devices::Switching& switching) { fractions.CheckPeakSampling(switching); });
    QObject::connect(&link, &RunLink::HoldRequested, &tell, [this] { control.HoldControlFile(true); });
    QObject::connect(&link, &RunLink::StopRequested, &tell, [this](const QString& reason, bool skipMajorStop) {
        control.StopAll({.Origin = reason, .SkipMajorStop = skipMajorStop});
    });
    QObject::connect(&link, &RunLink::RunLoopPaused, &tell, [this](bool paused) { loop.SetPaused(paused); });
    QObject::connect(&link, &RunLink::LimiterIdle, &tell, [this] { events.ClearTriggerCount(); });
}

void RunEngine::ConnectAcquisition()
{
    using acquisition::RunLink;
    RunLink& link = ground.data.Link;
    link.Attach(this);
    QObject::connect(&link, &RunLink::PointRecorded, &tell, [this](int channel, float value, int sliceWidth) {
        thresholds.AccumulateThresholdArea(channel, value, sliceWidth);
    });
    QObject::connect(&link, &RunLink::PeakEvent, &tell,
                     [this](const method::EventAction& action, const QString& label, bool counted) {
                         events.ExecuteEventAction(action, {.Label = label, .Counted = counted});
                     });
}

void RunEngine::SetHandlers()
{
    Commands& commands = ground.commands;
    commands.SetHandler(Command::LoadTimeControl, [this] { load.LoadWithDialog(); });
    commands.SetHandler(Command::StartTimeControl, [this] { start.Click(); });
    commands.SetHandler(Command::HoldTimeControl, [this] { HoldByHand(); });
    commands.SetHandler(Command::JumpTTLine, [this] { jump.Ask(); });
    commands.SetHandler(Command::StopAll, [this] { control.StopAll({"Manual"}); });
}

void RunEngine::HoldByHand()
{
    if (!ground.runState.RunActive)
        return ground.user.Beep();
    ground.protocol.AddToProtocol("Time Control Hold (Manual setting)");
    marks.AddEventMark("Manual Hold");
    control.HoldControlFile(ground.snapshot.Method.Header.HoldStopsFlow);
}

bool RunEngine::MethodHasLines() const
{
    return !ground.snapshot.Method.Lines.empty();
}

bool RunEngine::MethodSetsComposition() const
{
    return SetsComposition(ground.snapshot.Method);
}

float RunEngine::UpdateRunClock()
{
    runClock.UpdateRunClock();
    return static_cast<float>(runClock.Minutes());
}

float RunEngine::MajorPumpPressure() const
{
    return ground.devices.pumps.State(devices::Pump::Major).Pressure;
}

} // namespace dv::run
