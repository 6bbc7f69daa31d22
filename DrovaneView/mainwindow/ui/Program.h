#pragma once

#include "mainwindow/ui/FunctionKeys.h"
#include "mainwindow/ui/Keylock.h"
#include "mainwindow/ui/Windows.h"
#include "run/ui/StartWindows.h"
#include "security/ui/frmLogin.h"

namespace dv::mainwindow {

/// The whole program, from its start-up to its shut-down. Neither ever waits: each step starts the next.
class Program : public QObject {
    Q_OBJECT
public:
    explicit Program(const Environment& environment);

    void Start();
    /// Every `Timers::Beat`, from the start.
    void Tick() { timers.Tick(); }
    /// For the end of the desktop session, when nobody can be asked: a run is stopped and stored first.
    void Quit();

    bool ProgramStarting() const { return phase == Phase::Starting; }

    Ground ground;

private:
    security::frmLogin loginWindow;
    run::StartWindows startWindows;

public:
    /// Both are there once the setup file has been read.
    std::optional<Instrument> instrument;
    std::optional<Windows> windows;

signals:
    void Ended();

private:
    enum class Phase { Starting, Running, Ended };

    // The start-up, in this order.
    void Build();
    /// Starts acquisition behind the progress window and waits for the board, which it asks at least once.
    void AwaitCalibration(Instrument& built);
    void ShowSplash();
    void LogIn();
    void Open();

    bool MayEnd(bool exitConfirmed);
    void CloseMainWindow();
    void TerminateProgram();
    /// Without writing anything.
    void End();

    const Environment environment;
    Timers timers;
    Keylock keylock;
    std::optional<FunctionKeys> functionKeys;
    std::unique_ptr<QDialog> splash;
    Phase phase = Phase::Starting;
};

} // namespace dv::mainwindow
