#include "mainwindow/Instrument.h"

namespace dv::mainwindow {

using namespace std::chrono_literals;

Instrument::Instrument(Ground& g, const Environment& environment, run::StartPrompts& prompts)
    : ground(g), controlPort(environment.ControlPort),
      systemHardware(g.folder, g.errors), deviceGround{environment.Hardware ? *environment.Hardware : systemHardware,
                                                       g.board,
                                                       g.config,
                                                       g.settings,
                                                       g.runState,
                                                       g.clock,
                                                       g.user,
                                                       g.errors,
                                                       g.commands,
                                                       g.deviceStates,
                                                       g.displays,
                                                       g.protocol,
                                                       g.administration},
      devices(deviceGround), manual(deviceGround, devices, g.store, g.folder),
      writer(g.settings, g.config, g.administration, g.protocol, g.user, g.errors), reader(g.user, g.errors),
      integrator(g.settings, g.config, g.board, g.errors),
      data(snapshot, g.runState, g.config, g.board, writer, reader, integrator, g.clock, g.displays, g.user, g.errors),
      dispensers(manual.dispensers), engine({snapshot, g.runState, g.config, g.settings, g.folder, g.clock, g.user,
                                             g.errors, g.commands, g.deviceStates, g.displays, g.board,
                                             g.administration, g.protocol, devices, writer, data, dispensers, prompts}),
      externalControl(g.commands, g.errors, g.clock), externalDataSystem(environment.DataSystemSocket)
{
    using manualcontrol::RunRequests;
    const RunRequests* requests = &manual.runRequests;
    QObject::connect(requests, &RunRequests::HoldRequested, &engine.tell,
                     [this] { engine.control.HoldControlFile(true); });
    QObject::connect(requests, &RunRequests::StopRequested, &engine.tell,
                     [this](const QString& reason) { engine.control.StopAll({.Origin = reason}); });
    QObject::connect(requests, &RunRequests::AlarmRaised, &engine.tell, [this] { engine.warning.SwitchOn(); });
    QObject::connect(&engine.tell, &run::RunSignals::DataSystemCommand, &externalDataSystem,
                     &ExternalDataSystem::SendDdeCommand);

    writer.Temporary.RescueFolder = g.folder.File("Rescued") + '/';
    // Two instruments may run from one folder under two names: each marks and rescues its own runs only.
    writer.Temporary.MarkPath = g.folder.File(ExeName() + "-RunInProgress.ini");
    writer.Temporary.ResultFolder = g.folder.DataFolderOr(g.config.FolderPaths[FolderOf::Results]);
    devices.TakeBoardVersion(g.board.get_version());
    devices.valvePanel.TakeConfiguration();
    devices.limiter.TakeConfiguration();
    g.displays.SetText(Display::Pressure, "0.0 " + g.settings.PressureUnit);
}

void Instrument::Connect(Timers& timers, std::function<void()> then)
{
    devices.ports.OpenSerialPorts();
    externalControl.Listen(controlPort);
    timers.Start("ExternalControlRetry", ExternalControl::RetryInterval, [this] { externalControl.KeepListening(); });
    timers.Start("SerialSendingTimer", devices::TickInterval, [this] { devices.Tick(); });
    devices.links.ConnectDeviceSockets([this, then = std::move(then)] {
        manual.dispensers.InitAllDispensers();
        devices.presets.InitBraxtelInterfaces();
        devices.presets.SendBraxtelPresets([this, then] {
            if (!ground.settings.DemoMode)
                devices.valves.ResetValvePositions();
            then();
        });
    });
}

void Instrument::StartTimers(Timers& timers)
{
    // The points come first, so that lines, thresholds and delayed switches act on this beat's values.
    timers.Start("GetDataTimer", 100ms, [this] { data.Recorder.GetData(); });
    timers.Start("TableTimer", run::RunLoop::Interval, [this] { engine.loop.Tick(); });
    timers.Start("ActionDelayTimer", run::DelayedActions::Interval, [this] { engine.delayed.Tick(); });
    timers.Start("EvBoxTimer", run::InputMonitor::Interval, [this] { engine.inputs.Tick(); });
    timers.Start("CavroTimer", manual.TickInterval, [this] { manual.Tick(); });
    timers.Start("AskTimer", 1s, [this] { devices.answers.AskStatus(); });
    timers.Start("SolvTimer", manual.SolventInterval, [this] { manual.solvents.SolventTimer(); });
    timers.Start("SignalTimer", run::WarningSound::Interval, [this] { engine.warning.Tick(); });

    // The lamp has to be warm before its energy says anything.
    constexpr auto WarmUp = 300s;
    timers.Start("LampCheck", 1s, [this, due = std::optional(ground.clock.Monotonic() + WarmUp)]() mutable {
        if (due && ground.clock.Monotonic() > *due) {
            due.reset();
            devices.lamp.CheckUvLamp(true);
        }
    });
}

void Instrument::Disconnect()
{
    devices.progress.Terminate();
    devices.ports.CloseAll();
    if (ground.settings.DemoMode)
        return;
    for (int output = 1; output <= AnalogOutputCount; ++output) {
        ground.board.set_dac_value(0, output);
        ground.config.DacValues[output] = 0;
    }
}

} // namespace dv::mainwindow
