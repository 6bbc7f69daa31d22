#include "mainwindow/ui/Program.h"

#include "mainwindow/ui/frmWelcome.h"

namespace dv::mainwindow {
namespace {

using namespace std::chrono_literals;

constexpr int CalibrationSteps = 24;
constexpr auto SplashTime = 2s;
/// How long the end of a session waits for the pumps to take their "STOP".
constexpr auto StopTime = 2s;

} // namespace

Program::Program(const Environment& environment)
    : ground(environment), loginWindow(ground.login), startWindows(ground.user), environment(environment),
      timers(ground.guard), keylock(ground.commands, ground.login, loginWindow, ground.user)
{}

void Program::Start()
{
    if (ground.settings.DemoMode)
        ground.user.Notify({"DrovaneView is running as Demoversion!"});
    ground.administration.LoadAdministration();
    ground.administration.WarnOfOpenRights();
    ground.store.LoadConfiguration(SetupSource::SetupFile, this,
                                   [this](LoadOutcome outcome) { outcome == LoadOutcome::Declined ? End() : Build(); });
}

void Program::Build()
{
    Instrument& built = instrument.emplace(ground, environment, startWindows);
    windows.emplace(ground, built);
    windows->diagram.store.LoadVisualisation(ground.config.VisualisationFile);
    connect(&windows->main, &frmMain::CloseRequested, this, &Program::CloseMainWindow);
    ground.commands.SetHandler(Command::Exit, [this] {
        if (MayEnd(false))
            windows->CloseEditors([this] { MayEnd(false) ? TerminateProgram() : void(); });
    });
    AwaitCalibration(built);
}

void Program::AwaitCalibration(Instrument& built)
{
    devices::OperationProgress& progress = built.devices.progress;
    progress.StartOperationProgress("Calibration in progress !");
    progress.SetCounts(0, CalibrationSteps);
    built.data.StartAcquisition(ground.settings, ground.folder);
    // A demonstration needs no board, whatever it says.
    const auto calibrated = [this, &progress] {
        const int step = ground.board.checkcalibration();
        if (ground.settings.DemoMode)
            return true;
        if (step < 0)
            ground.errors.Report("Error while calibrating the Acquisition Board !", "ModDrovaneView - Main",
                                 {"Calibration failed or no board found"});
        if (!InRange(step, 1, CalibrationSteps - 1))
            return true;
        progress.SetCounts(step, CalibrationSteps);
        return false;
    };
    timers.Await("Calibration", calibrated, [this, &progress] {
        progress.End();
        ShowSplash();
    });
}

void Program::ShowSplash()
{
    if (!environment.ShowSplash)
        return LogIn();
    splash = std::make_unique<frmWelcome>(ground.board.get_version(), QString(), QString());
    splash->setWindowFlag(Qt::FramelessWindowHint);
    splash->show();
    const auto over = [this, end = ground.clock.Monotonic() + SplashTime] {
        return !splash->isVisible() || ground.clock.Monotonic() >= end;
    };
    timers.Await("DelayTimer", over, [this] {
        splash.reset();
        LogIn();
    });
}

void Program::LogIn()
{
    ground.login.ShowLogin(
        "User Login", security::LoginState::StartUp, this, [this](const security::LoginOutcome& outcome) {
            if (!outcome.LoginPassed)
                return TerminateProgram();
            const bool administrator = ground.administration.Holds(security::Authority::UserAdministration);
            ground.store.CheckValidatedState(administrator, [this](bool mayGoOn) { mayGoOn ? Open() : End(); });
        });
}

void Program::Open()
{
    if (!instrument || !windows)
        return End();
    const QString name = ground.administration.CurrentUserName();
    ground.protocol.AddToProtocol("Program start by " + (name == security::BuiltInName ? "user" : name) +
                                      " (System SN: " + ground.settings.SystemSerialNo + ")",
                                  security::ProtocolScope::DailyLogOnly);
    windows->ShowMainWindow();
    instrument->writer.Temporary.RescueUnfinishedRun();
    instrument->Connect(timers, [this] {
        instrument->StartTimers(timers);
        timers.Start("ValueDisplay", windows->diagram.TickInterval, [this] { windows->diagram.Tick(); });
        windows->openRequests.Listen(environment.OwnSocket);
        functionKeys.emplace(instrument->engine.keys, ground.login);
        phase = Phase::Running;
    });
}

bool Program::MayEnd(bool exitConfirmed)
{
    if (phase != Phase::Running || !instrument || ground.login.KeylockActive()) {
        ground.user.Beep();
        return false;
    }
    return !instrument->data.Analysis.CheckAcquisitionEnd(exitConfirmed, false);
}

void Program::CloseMainWindow()
{
    if (!MayEnd(false))
        return;
    // A recording may have begun while a question stood open.
    const auto end = [this] { windows->CloseEditors([this] { MayEnd(true) ? TerminateProgram() : void(); }); };
    if (ground.runState.RunActive)
        ground.user.Confirm({"Method is running, Exit anyway", Severity::Question, "End Program"}, this, end);
    else
        end();
}

void Program::Quit()
{
    if (phase != Phase::Running || !instrument)
        return End();
    if (!ground.runState.RunActive)
        return TerminateProgram();
    instrument->engine.control.StopAll({.Origin = "System shut-down"});
    const auto stopped = [this, end = ground.clock.Monotonic() + StopTime] { return ground.clock.Monotonic() >= end; };
    timers.Await("Quit", stopped, [this] { TerminateProgram(); });
}

void Program::TerminateProgram()
{
    if (phase == Phase::Ended)
        return;
    Guard& guard = ground.guard;
    guard.Run("TerminateProgram", [this] { instrument->Disconnect(); });
    guard.Run("TerminateProgram", [this] { windows->CloseAll(); });
    guard.Run("TerminateProgram", [this] { ground.store.SaveConfiguration(); });
    guard.Run("TerminateProgram", [this] { ground.administration.SaveAdministration(); });
    guard.Run("TerminateProgram",
              [this] { ground.protocol.AddToProtocol("Program terminated", security::ProtocolScope::DailyLogOnly); });
    End();
}

void Program::End()
{
    if (std::exchange(phase, Phase::Ended) == Phase::Ended)
        return;
    timers.StopTimers();
    functionKeys.reset();
    if (instrument)
        ground.guard.Run("TerminateProgram", [this] { instrument->data.Recorder.EndAcquisition(); });
    emit Ended();
}

} // namespace dv::mainwindow
