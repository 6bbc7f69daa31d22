#pragma once

#include "mainwindow/ui/Program.h"
#include "results/ResultStorage.h"
#include "support/FakeBoard.h"
#include "support/FakeHardware.h"
#include "support/Rig.h"
#include "support/Windows.h"

#include <QCoreApplication>
#include <QDir>

namespace dv::test {

/// The whole program in this process, on a test clock and in a copy of the built program folder. As it comes it is
/// the first run: demo mode, the real libraries, no splash. Its suite needs the target `program`.
///
///     Launch();
///     Load("Data/Demo.tcf");
///     Press(Command::StartTimeControl);
///     Advance(2min);
struct ProgramRig {
    ProgramRig()
    {
        namespace fs = std::filesystem;
        for (const fs::directory_entry& entry : fs::directory_iterator(BuiltProgramFolder())) {
            if (entry.is_directory() || entry.path().has_extension())
                fs::copy(entry, scratch / entry.path().filename(), fs::copy_options::recursive);
        }
    }

    /// Changes the settings file, for the next Launch.
    void Set(const char* section, const char* key, const QString& value) const
    {
        formats::IniFile ini = *formats::IniFile::Load(ToPath(folder.SettingsFile()));
        ini.Set(section, key, value.toStdString());
        ASSERT_TRUE(ini.Save(ToPath(folder.SettingsFile())));
    }

    /// Leaves demo mode for a fake board and lines in memory, with the major pump as a Braxtel interface on COM1.
    void UseFakeInstrument()
    {
        Set("MainWindow", "DemoVersion", "0");
        Set("PUMPS", "MajorControl", "SERIAL_BRAXTEL");
        for (int port = 1; port <= devices::LastSerialPort; ++port)
            Set("SerialPorts", ("COM" + std::to_string(port)).c_str(), "COM" + QString::number(port));
        fakeBoard = std::make_unique<FakeBoard>();
        environment.Board = fakeBoard.get();
        environment.Hardware = &hardware;
        hardware.Plug(1, majorPump);
    }

    /// Starts the program, anew if it ran before, and lets three seconds pass.
    void Launch()
    {
        program.reset();
        ended = false;
        program = std::make_unique<mainwindow::Program>(environment);
        QObject::connect(program.get(), &mainwindow::Program::Ended, [this] { ended = true; });
        program->Start();
        Advance(std::chrono::seconds(3));
    }

    /// Lets time pass beat by beat. Windows and sockets get their turn once a second, and at the end.
    void Advance(Milliseconds span)
    {
        constexpr Milliseconds Beat = mainwindow::Timers::Beat;
        for (std::int64_t beat = span / Beat; beat-- > 0;) {
            clock.Advance(Beat);
            if (fakeBoard)
                fakeBoard->Advance(Beat);
            hardware.MajorAdapter.Advance(Beat);
            hardware.MinorAdapter.Advance(Beat);
            if (EachBeat)
                EachBeat();
            program->Tick();
            if (beat % BeatsBetweenEvents == 0)
                QCoreApplication::processEvents();
        }
    }

    /// With the toolbar's button, which has to be there.
    void Press(Command command) { Click(Main(), Ground().commands.Action(command).objectName()); }

    /// Loads a method or sequence of the program folder, and waits until it can be started.
    void Load(const QString& path)
    {
        Press(Command::LoadTimeControl);
        user.Pick(folder.File(path));
        Advance(std::chrono::seconds(5));
    }

    mainwindow::Ground& Ground() { return program->ground; }
    mainwindow::Instrument& Instrument() { return program->instrument.value(); }
    mainwindow::Windows& Windows() { return program->windows.value(); }
    mainwindow::frmMain& Main() { return Windows().main; }

    QByteArray ReadBytes(const QString& path) const
    {
        const auto bytes = formats::ReadFile(ToPath(folder.File(path)), std::numeric_limits<std::uintmax_t>::max());
        return bytes ? QByteArray::fromStdString(*bytes) : QByteArray();
    }
    QString LoggedErrors() const { return FromBytes(ReadBytes("Errors.TXT")); }
    QStringList LoggedErrorLines() const { return LoggedErrors().split("\r\r\n", Qt::SkipEmptyParts); }
    /// What a start without an administrator says, in a box and in the error log.
    static auto SaysEveryRightIsOpen() { return HasText(security::EveryRightIsOpen); }
    QString DailyLog() const
    {
        return FromBytes(ReadBytes("Logfiles/" + FormatDateEnglish(clock.Now(), "yyyy_mm_dd") + ".log"));
    }
    /// The names of a folder's files, sorted.
    QStringList FilesIn(const QString& subfolder, const QString& pattern) const
    {
        return QDir(folder.File(subfolder)).entryList({pattern});
    }

    ScratchFolder scratch;
    ProgramFolder folder{ToQString(scratch.Path().native())};
    TestClock clock;
    ScriptedOperator user;
    PdfPrinter printers{folder.File("Paper")};
    std::unique_ptr<FakeBoard> fakeBoard;
    FakeBraxtel majorPump;
    FakeHardware hardware;
    mainwindow::Environment environment{.AppPath = folder.AppPath,
                                        .Time = clock,
                                        .User = user,
                                        .Printers = printers,
                                        .ShowSplash = false,
                                        .ControlPort = 0,
                                        .OwnSocket = folder.File("own.socket"),
                                        .DataSystemSocket = folder.File("other.socket"),
                                        .Hashing = {1, 8192}};
    /// For what else lives on the test's time, such as a stepped board.
    std::function<void()> EachBeat;
    int BeatsBetweenEvents = 20;
    bool ended = false;
    std::unique_ptr<mainwindow::Program> program;
};

} // namespace dv::test
