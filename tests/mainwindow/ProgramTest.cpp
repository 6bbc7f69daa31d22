#include "common/SetupFile.h"
#include "common/ui/DialogOperator.h"
#include "mainwindow/WelcomeTexts.h"
#include "method/MethodFile.h"
#include "results/TemporaryFiles.h"
#include "support/ProgramRig.h"

#include <QApplication>
#include <QLocalSocket>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace dv::mainwindow {
namespace {

using namespace std::chrono_literals;
using namespace test;
using testing::Contains;
using testing::ElementsAre;

struct WholeProgram : testing::Test, ProgramRig {
    void AddUser(const QString& name, security::Authorities rights)
    {
        ASSERT_TRUE(Ground().userManagement.AddUser({name, rights, 0, "first words", "first words"}));
    }

    /// The first login of a new user, who has to choose a password.
    void LogInFirstTime(const QString& name)
    {
        ASSERT_TRUE(Ground().login.EnterPassword(name, "first words"));
        ASSERT_TRUE(Ground().login.EnterNewPassword("own words", "own words"));
    }

    bool IsPressed(Command command) { return Ground().commands.IsPressed(command); }
};

TEST_F(WholeProgram, TheFirstRunCutsTheProductAndStoresIt)
{
    Launch();
    EXPECT_THAT(user.Texts, ElementsAre("DrovaneView is running as Demoversion!", SaysEveryRightIsOpen()));
    EXPECT_FALSE(Ground().commands.IsEnabled(Command::StartTimeControl));
    Load("Data/Demo.tcf");
    Press(Command::StartTimeControl);

    const auto fractionValve = [this] { return Ground().deviceStates.StateOf(DeviceKey::Valve(2, 2)); };
    Advance(50s);
    EXPECT_EQ(fractionValve(), 1) << "the by-product goes to waste";
    Advance(32s);
    EXPECT_EQ(fractionValve(), 2) << "the product is collected";
    Press(Command::Exit);
    EXPECT_FALSE(ended);
    EXPECT_THAT(user.LastText(), HasText("running"));
    Advance(45s);
    EXPECT_EQ(fractionValve(), 1);
    EXPECT_FALSE(Ground().runState.RunActive);

    const auto result = results::ReadResultFile(folder.File("Data/Demo_0001.rfp"));
    ASSERT_TRUE(result);
    ASSERT_EQ(result->Fractions.size(), 1u);
    EXPECT_NEAR(result->Fractions[0].StartTime, 1.25, 0.06);
    EXPECT_NEAR(result->Fractions[0].EndTime, 1.58, 0.1);
    EXPECT_NEAR(result->Fractions[0].Volume, 4 * (result->Fractions[0].EndTime - result->Fractions[0].StartTime), 0.15);
    ASSERT_EQ(result->Segments.size(), 2u);
    ASSERT_EQ(result->FindSegment(1)->Peaks.size(), 2u);
    EXPECT_NEAR(result->FindSegment(1)->Peaks[1].Amount, 10, 1);
    EXPECT_THAT(FilesIn("Reports", "*"), Contains("Demo_0001.rfp.pdf"));
    EXPECT_THAT(LoggedErrorLines(), ElementsAre(SaysEveryRightIsOpen()));
}

TEST_F(WholeProgram, WindowsDisplaysAndButtonsComeBackAfterARestart)
{
    Set("System", "SerialNo", "4711");
    Launch();
    Press(Command::SolventSupply);
    Press(Command::Visualisation);
    Click(Main(), "MManualSampleId");
    Click(Main(), "MDisplay(3)");
    Click(Main(), "MDisplay(32)");
    QTest::mouseDClick(&Find(Main(), "Toolbar"), Qt::LeftButton);
    SavePicture(*OpenWindow("frmCustomize"), "frmCustomize");
    Click(*OpenWindow("frmCustomize"), "chkButton(21)");
    Click(Main(), "MExit");
    EXPECT_TRUE(ended);
    EXPECT_THAT(DailyLog(), HasText("10:00:00 - Program start by user (System SN: 4711)\r\n"));
    EXPECT_THAT(DailyLog(), HasText("Program terminated\r\n"));

    Launch();
    EXPECT_TRUE(OpenWindow("frmSolventSupply") && IsPressed(Command::SolventSupply) &&
                IsPressed(Command::ManualSampleId));
    EXPECT_FALSE(OpenWindow("frmVisualisation") || IsPressed(Command::Visualisation));
    EXPECT_FALSE(Find(Main(), "lblDisplay(3)").isVisible());
    EXPECT_TRUE(Find(Main(), "lblDisplay(32)").isVisible());
    EXPECT_EQ(EntryOf(Ground().config, Display::RunNo).Width * TwipsPerPixel, 1455) << "its band's least width";
    EXPECT_GE(Find(Main(), "DisplayFrame(32)").width() * TwipsPerPixel, 1455);
    EXPECT_EQ(Main().findChild<QToolButton*>("StopAll"), nullptr);
    Click(Main(), "MStopAll");
    EXPECT_THAT(DailyLog(), HasText("Stop all ( Manual )")) << "a hidden button's command still works";
}

TEST_F(WholeProgram, TheLimiterValueHasAKeyAndAnEntryBesideTheDetectors)
{
    Launch();
    QStringList entries;
    for (const QAction* entry : Find<QMenu>(Main(), "MControl").actions())
        entries += entry->objectName();
    EXPECT_THAT(entries.join(' '), HasText("MWavelength1 MAutozero MLimiterValue MTemperature MVoltage"));
    ASSERT_NE(Main().findChild<QToolButton*>("LimiterValue"), nullptr);
    Click(Main(), "MLimiterValue");
    EXPECT_TRUE(OpenWindow("frmLimiterValue"));
}

/// As a copy of the program named "Prep2" beside the first would run.
struct RenamedProgram : WholeProgram {
    RenamedProgram() { QCoreApplication::setApplicationName("Prep2"); }
    ~RenamedProgram() override { QCoreApplication::setApplicationName(StandardExeName); }
};

TEST_F(RenamedProgram, KeepsItsOwnSettingsSetupFileAndCaptions)
{
    std::filesystem::copy_file(scratch / "DrovaneView.ini", scratch / "Prep2.ini");
    Set("System", "SerialNo", "P2");
    const QByteArray firstSetup = ReadBytes("DrovaneView.cfg");
    Launch();
    EXPECT_THAT(user.Texts, Contains(HasText("Error while loading Prep2-Setup-File !")));
    EXPECT_EQ(Main().windowTitle(), "Prep2  ");
    EXPECT_EQ(Main().findChild<QAction*>("MAboutDrovaneView")->text(), "About Prep2");
    EXPECT_EQ(Ground().commands.Action(Command::Help).toolTip(), "Prep2 Help");
    EXPECT_EQ(Ground().commands.Action(Command::Exit).toolTip(), "Exit Prep2");
    EXPECT_THAT(user.Messages, Contains(testing::Field(&Message::Title, "Prep2 Error")));
    Press(Command::Setup);
    ASSERT_TRUE(OpenWindow("frmSetup"));
    EXPECT_EQ(OpenWindow("frmSetup")->windowTitle(), "Prep2 Setup");
    Click(*OpenWindow("frmSetup"), "MExit");
    Click(Main(), "MExit");
    EXPECT_TRUE(ended);
    EXPECT_THAT(DailyLog(), HasText("Program start by user (System SN: P2)"));
    EXPECT_TRUE(FileExists(folder.File("Prep2.cfg")));
    EXPECT_EQ(ReadBytes("DrovaneView.cfg"), firstSetup);
}

TEST_F(WholeProgram, ARunHoldsAPointForEverySliceOfItsLengthAlsoWhenItsResultIsRescued)
{
    Launch();
    for (const bool folderGoes : {false, true}) {
        Load("Data/Demo.tcf");
        Press(Command::StartTimeControl);
        Advance(1min);
        if (folderGoes)
            std::filesystem::rename(scratch / "Data", scratch / "Away");
        Advance(90s);
        ASSERT_FALSE(Ground().runState.RunActive);

        const QString path =
            folderGoes ? "Rescued/" + FilesIn("Rescued", "Demo_0002*.rfp").value(0) : "Data/Demo_0001.rfp";
        const auto result = results::ReadResultFile(folder.File(path));
        ASSERT_TRUE(result) << path;
        ASSERT_EQ(result->Segments.size(), 2u);
        for (const formats::ResultSegment& segment : result->Segments)
            EXPECT_EQ(segment.Header.Points, 2 * 60000 / segment.Header.SliceWidth) << path;
    }
}

TEST_F(WholeProgram, ACrashLeavesEveryChannelsPointsToTheNextStartAndARunThatEndedNone)
{
    using namespace method;
    Method recording;
    ClearTimeTable(recording, FactoryConfiguration().PrintOptions, clock.Now());
    recording.Header.ResultFileNaming = {.PartCount = 1, .AutoIncrement = true};
    recording.Header.ResultFileNaming.Parts[1] = static_cast<std::int16_t>(ResultNamePart::TimeControlFile);
    recording.Lines = {
        MakeLine(0, TimeTableFunction::StartChromatogram, StartChromatogramLine{{1, UserChannelNumber}, 100}),
        MakeLine(1, TimeTableFunction::StopAll)};
    ASSERT_TRUE(WriteMethodFile(folder.File("Data/Both.tcf"), recording));

    Launch();
    Load("Data/Both.tcf");
    Press(Command::StartTimeControl);
    Advance(30s);
    ASSERT_EQ(Instrument().data.Recorder.RunningChannels(), ChannelSet({1, UserChannelNumber}));
    program.reset();
    Launch();
    EXPECT_THAT(FilesIn("Rescued", "*.tmp"), ElementsAre(HasText("(1).tmp"), HasText("(18).tmp")));

    Load("Data/Both.tcf");
    Press(Command::StartTimeControl);
    Advance(70s);
    ASSERT_FALSE(Ground().runState.RunActive);
    // As another instrument's run under the same name would have it.
    const QString theirs = results::TempFilePath(Instrument().snapshot.ResultPath(), 1);
    ASSERT_TRUE(formats::ReplaceFile(ToPath(theirs), "points of another run"));
    program.reset();
    Launch();
    EXPECT_EQ(FilesIn("Rescued", "*.tmp").size(), 2);
    EXPECT_TRUE(FileExists(theirs));
}

TEST_F(WholeProgram, TheEditorPrintsItsListingAndItsPlot)
{
    Launch();
    editor::frmTTEditor& window = Windows().methodEditor;
    window.OpenFile(folder.File("Data/Demo.tcf"));
    Click(window, "PrintTimeControlFile");
    const QStringList printed = FilesIn("Reports", "*.pdf");
    ASSERT_EQ(printed.size(), 1);
    EXPECT_THAT(PdfPages(folder.File("Reports/" + printed[0])).last(), HasText("End of Document"));
    Click(window, "PrintGrafic");
    EXPECT_EQ(FilesIn("Reports", "*Plot*.pdf").size(), 1);
}

TEST_F(WholeProgram, NoToANewerSetupFileEndsItWithNothingWritten)
{
    const std::string newer = EncodeSetupFile({6.0f, FactoryConfiguration()});
    ASSERT_TRUE(formats::ReplaceFile(scratch / "DrovaneView.cfg", newer));
    Launch();
    user.Reply(Answer::No);
    EXPECT_TRUE(ended);
    EXPECT_EQ(ReadBytes("DrovaneView.cfg").toStdString(), newer);
    EXPECT_FALSE(FileExists(folder.File("UserAdministration.cfg")));
}

/// The order in which a display without a window manager stacks the windows: one that is shown or raised goes on
/// top of the others.
class Stacking : public QObject {
public:
    Stacking() { QApplication::instance()->installEventFilter(this); }

    /// The visible windows, the one on top last.
    QWidgetList Visible() const
    {
        QWidgetList windows;
        for (const QPointer<QWidget>& window : order) {
            if (window && window->isVisible())
                windows += window;
        }
        return windows;
    }

    /// Each window by its name, or by its class if it has none.
    QString Describe() const
    {
        QStringList names;
        for (const QWidget* window : Visible())
            names += window->objectName().isEmpty() ? window->metaObject()->className() : window->objectName();
        return names.join(' ');
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (window && window->isWindow() && window->windowType() != Qt::ToolTip &&
            (event->type() == QEvent::Show || event->type() == QEvent::ZOrderChange)) {
            order.removeAll(window);
            order.append(window);
        }
        return false;
    }

private:
    QList<QPointer<QWidget>> order;
};

TEST_F(WholeProgram, EveryBoxStandsAboveTheWindowsUntilItIsAnswered)
{
    Launch();
    Press(Command::Chromatogram);
    Press(Command::Exit);
    ASSERT_TRUE(ended);

    Stacking stacking;
    DialogOperator screen;
    // The program speaks to the screen until its end.
    const auto end = qScopeGuard([this] { program.reset(); });
    program.reset();
    program = std::make_unique<Program>(Environment{.AppPath = folder.AppPath,
                                                    .Time = clock,
                                                    .User = screen,
                                                    .Printers = printers,
                                                    .ShowSplash = false,
                                                    .ControlPort = 0,
                                                    .OwnSocket = environment.OwnSocket,
                                                    .DataSystemSocket = environment.DataSystemSocket,
                                                    .Hashing = environment.Hashing});
    program->Start();
    Advance(3s);
    const auto boxes = [] {
        QList<QMessageBox*> open;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
                open += box;
        }
        return open;
    };
    const auto expectBoxesOnTop = [&](qsizetype count) {
        QStringList texts;
        for (const QMessageBox* box : boxes())
            texts += box->text();
        ASSERT_EQ(boxes().size(), count) << texts.join('|').toStdString();
        for (const QMessageBox* box : boxes())
            EXPECT_TRUE(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << box->text().toStdString();
        const QWidgetList visible = stacking.Visible();
        for (const QWidget* window : visible.mid(visible.size() - count))
            EXPECT_TRUE(qobject_cast<const QMessageBox*>(window)) << stacking.Describe().toStdString();
    };
    ASSERT_TRUE(OpenWindow("frmDataSystem"));
    expectBoxesOnTop(2);

    boxes().first()->button(QMessageBox::Ok)->click();
    Press(Command::Chromatogram);
    Press(Command::Chromatogram);
    Advance(1s);
    expectBoxesOnTop(1);
    Main().raise();
    Advance(1s);
    expectBoxesOnTop(1);
}

TEST_F(WholeProgram, ASettingsFileThatCannotBeReadOrHoldsNothingIsToldWithTheDefaultsInForce)
{
    const auto told = [](const QString& reason) {
        return "Error while loading DrovaneView.ini !\rThe default settings are in force: DrovaneView is not running "
               "as "
               "Demoversion and addresses the instruments.\r(" +
               reason + ")";
    };
    const std::filesystem::path settings = ToPath(folder.SettingsFile());
    std::filesystem::remove(settings);
    Launch();
    EXPECT_EQ(user.Texts.value(0), told("File not found"));
    EXPECT_THAT(LoggedErrors(), HasText("ModSetup - LoadIniSettings , ERROR: File not found"));

    std::filesystem::create_directory(settings);
    user.Texts.clear();
    Launch();
    EXPECT_EQ(user.Texts.value(0), told("Not a file"));
    std::filesystem::remove(settings);

    const QString demo = "[MainWindow]\r\nDemoVersion=1\r\n";
    const auto utf16 = [](const QString& text) {
        return std::string("\xFF\xFE", 2) + std::string(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    };
    for (const std::string& holdingNothing :
         {std::string(), std::string("\x01\x7F\xFEjunk\0\n", 9), utf16(demo), std::string("DemoVersion=1\r\n")}) {
        ASSERT_TRUE(formats::ReplaceFile(settings, holdingNothing));
        user.Texts.clear();
        Launch();
        EXPECT_EQ(user.Texts.value(0), told("The file holds no settings")) << holdingNothing;
        EXPECT_FALSE(Ground().settings.DemoMode);
    }
    EXPECT_EQ(LoggedErrors().count("ModSetup - LoadIniSettings , ERROR: The file holds no settings"), 4);
}

bool HasIPv6()
{
    return QTcpServer().listen(QHostAddress::LocalHostIPv6, 0);
}

TEST_F(WholeProgram, AControlPortThatAnotherProgramHoldsIsToldOnceAndSoIsTakingItWhenItIsFree)
{
    auto other = std::make_unique<QTcpServer>();
    // A listener of either family keeps the port from the program: on IPv6 alone, where this computer has it.
    ASSERT_TRUE(other->listen(HasIPv6() ? QHostAddress::LocalHostIPv6 : QHostAddress::LocalHost, 0));
    environment.ControlPort = other->serverPort();
    Launch();
    Advance(ExternalControl::RetryInterval * 4);
    EXPECT_EQ(user.Texts.filter("Error while opening the External Control Port !").size(), 1);
    EXPECT_EQ(user.Texts.filter("The External Control Port is open again !").size(), 0);

    other.reset();
    Advance(ExternalControl::RetryInterval * 4);
    EXPECT_EQ(user.Texts.filter("The External Control Port is open again !").size(), 1);
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, environment.ControlPort);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Instrument().externalControl.IsServing(); }));
}

TEST_F(WholeProgram, NoOtherProgramCanListenOnTheControlPortOnAnyAddressWhileItRuns)
{
    Launch();
    const quint16 port = Instrument().externalControl.Port();
    const auto refused = [port](QHostAddress::SpecialAddress address) {
        QTcpServer other;
        return !other.listen(address, port);
    };
    for (const auto address : {QHostAddress::Any, QHostAddress::AnyIPv4, QHostAddress::LocalHost})
        EXPECT_TRUE(refused(address)) << QHostAddress(address).toString().toStdString();
    if (!HasIPv6())
        GTEST_SKIP() << "This computer has no IPv6.";
    for (const auto address : {QHostAddress::AnyIPv6, QHostAddress::LocalHostIPv6})
        EXPECT_TRUE(refused(address)) << QHostAddress(address).toString().toStdString();
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHostIPv6, port);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Instrument().externalControl.IsServing(); }));
}

TEST_F(WholeProgram, AControlFileFarLargerThanItsFormatIsRefusedInWords)
{
    Launch();
    const std::filesystem::path huge = scratch / "Data/Huge.tcf";
    ASSERT_TRUE(formats::ReplaceFile(huge, ""));
    std::filesystem::resize_file(huge, std::uintmax_t(100) << 30);
    Load("Data/Huge.tcf");
    EXPECT_EQ(user.LastText(), "Error while loading Time Control File !\r(The file is 107.4 GB, more than such a file "
                               "can hold (10.9 MB))");
    EXPECT_FALSE(Ground().commands.IsEnabled(Command::StartTimeControl));
}

TEST_F(WholeProgram, WithoutABoardItSaysSoOnceAndStillDrivesThePump)
{
    UseFakeInstrument();
    environment.Board = nullptr;
    Set("WinsockPorts", "Port1", "nowhere,1");
    hardware.Wires[devices::LinkPort(1)].Unplugged = true;
    Launch();
    Main().close();
    EXPECT_TRUE(program->ProgramStarting() && OpenWindow("frmWinsockStatus") && !ended);
    Advance(15s);
    EXPECT_FALSE(program->ProgramStarting());
    EXPECT_EQ(user.Texts.filter("Acquisition Board").size(), 1);
    EXPECT_EQ(LoggedErrors().count("ModDrovaneView - Main"), 1);
    EXPECT_THAT(majorPump.TakeOrders(), Contains("RESET"));
}

TEST_F(WholeProgram, ThePresetsFollowASlowInitialisationBeforeTheValvesAndTheStatus)
{
    /// Hears what goes out on its line, in one log with the other lines.
    struct Listener final : FakeInstrument {
        Listener(QByteArrayList& heard, const QByteArray& line) : heard(heard), line(line) {}
        void Write(const QByteArray& bytes) override { heard += line + bytes; }
        QByteArray Read() override { return {}; }
        QByteArrayList& heard;
        QByteArray line;
    };
    constexpr PortNumber EventBoxPort = 7, ValvePort = 8;
    UseFakeInstrument();
    FakeBraxtel eventBox;
    eventBox.Address = 7;
    eventBox.Status = "IN(0) OUT(0)";
    FakeValveDrive valveDrive(ValveDriveType::Rheodyne);
    QByteArrayList heard;
    std::deque<Listener> listeners;
    for (const PortNumber port : {1, EventBoxPort})
        hardware.Plug(port, listeners.emplace_back(heard, ""));
    hardware.Plug(ValvePort, listeners.emplace_back(heard, "valve "));
    hardware.Plug(EventBoxPort, eventBox);
    hardware.Plug(ValvePort, valveDrive);
    SetupFile setup = *DecodeSetupFile(ReadBytes("DrovaneView.cfg").toStdString());
    setup.Records.SerialDevices[7] = {.Enabled = true, .Address = 7, .Port = EventBoxPort};
    setup.Records.ValveTable[++setup.Records.ValveCount] = {true, 1, 6, ValveDriveType::Rheodyne, ValvePort};
    ASSERT_TRUE(formats::ReplaceFile(scratch / "DrovaneView.cfg", EncodeSetupFile(setup)));
    // The pump takes a while to come back from its reset.
    majorPump.Behaves = AnsweringInstrument::Manner::Late;
    EachBeat = [this, back = clock.Monotonic() + 3s] {
        if (clock.Monotonic() >= back)
            majorPump.Behaves = AnsweringInstrument::Manner::Prompt;
    };

    Launch();
    Advance(5s);
    ASSERT_FALSE(program->ProgramStarting());
    std::vector<std::string> begun;
    for (const QByteArray& bytes : heard.mid(0, 7))
        begun.push_back(bytes.left(8).toStdString());
    EXPECT_THAT(begun, ElementsAre("#1RESET!", "#1ID!", "#7ID!", "#1VALUE=", testing::StartsWith("valve "), "#1ASK!",
                                   "#7ASK!"));
    EXPECT_EQ(valveDrive.Position, 1);
}

TEST_F(WholeProgram, ItWaitsForCalibrationAndSplashAndLetsTheBoardGoAtTheEnd)
{
    UseFakeInstrument();
    environment.ShowSplash = true;
    fakeBoard->Calibration = 12;
    fakeBoard->UvLamp = UvLampStatistics{};
    QString showsAtFirstSample;
    fakeBoard->OnCall = [&](const QString& call) {
        if (const QWidget* progress = OpenWindow("frmOperationStatus"); progress && call == "InitData()")
            showsAtFirstSample = TextOf(*progress, "lblOperation");
    };
    Launch();
    EXPECT_EQ(showsAtFirstSample, "Calibration in progress !");
    EXPECT_TRUE(OpenWindow("frmOperationStatus") && !OpenWindow("frmWelcome"));
    fakeBoard->Calibration = 0;
    Advance(1s);
    ASSERT_TRUE(OpenWindow("frmWelcome") && !Main().isVisible());
    EXPECT_EQ(TextOf(*OpenWindow("frmWelcome"), "lblVersion"), "Version 5.07.058");
    Advance(299s);
    EXPECT_THAT(user.Texts, ElementsAre(SaysEveryRightIsOpen()));
    Advance(10s);
    EXPECT_THAT(user.Texts, ElementsAre(SaysEveryRightIsOpen(), HasText("UV Lamp")));

    Click(Main(), "MAboutDrovaneView");
    SavePicture(*OpenWindow("frmWelcome"), "frmWelcome");
    EXPECT_THAT(TextOf(*OpenWindow("frmWelcome"), "lblS3245GLP"), HasText("Ignitions"));

    fakeBoard->DacValues[8] = 100;
    Main().close();
    EXPECT_TRUE(ended);
    EXPECT_EQ(fakeBoard->DacValues[8], 0);
    EXPECT_EQ(fakeBoard->Calls.last(), "EndData()");
}

TEST_F(WholeProgram, InDemoModeTheBoardIsAskedForItsCalibrationOnceAndItsAnswerIsNoMatter)
{
    fakeBoard = std::make_unique<FakeBoard>();
    environment.Board = fakeBoard.get();
    fakeBoard->Calibration = -1;
    Launch();
    EXPECT_EQ(fakeBoard->CalibrationChecks, 1);
    EXPECT_FALSE(program->ProgramStarting());
    EXPECT_THAT(user.Texts, ElementsAre("DrovaneView is running as Demoversion!", SaysEveryRightIsOpen()));
    EXPECT_THAT(LoggedErrorLines(), ElementsAre(SaysEveryRightIsOpen()));
}

TEST_F(WholeProgram, RightsGuardItsWindowsAndTheKeylockEveryOne)
{
    Set("F7", "ValveNumber", "3");
    Set("F7", "Function", "TOGGLE");
    Launch();
    AddUser("Olga", security::Authority::ManualDeviceControl);
    AddUser("Ada", security::AllAuthorities);
    Launch();
    EXPECT_FALSE(Main().isVisible());
    LogInFirstTime("Olga");
    Advance(3s);
    EXPECT_THAT(DailyLog(), HasText("Program start by Olga"));
    for (const Command guarded :
         {Command::TimeTableEditor, Command::SequenceEditor, Command::Setup, Command::Administration}) {
        user.Texts.clear();
        Press(guarded);
        EXPECT_THAT(user.LastText(), HasText("no permission"));
        EXPECT_FALSE(IsPressed(guarded));
    }

    Press(Command::FlowrateMajorPump);
    QWidget& flowDialog = *OpenWindow("frmFlowrate");
    QTest::keyClick(&flowDialog, Qt::Key_F7);
    const auto transferValve = Ground().deviceStates.StateOf(DeviceKey::Valve(3, 2));
    EXPECT_TRUE(transferValve);

    Press(Command::Keylock);
    user.Press(MessageBoxResult::FirstButton);
    EXPECT_FALSE(Main().isEnabled() || flowDialog.isEnabled());
    ASSERT_TRUE(OpenWindow("frmLogin")->isEnabled());
    QTest::keyClick(OpenWindow("frmLogin"), Qt::Key_F7);
    EXPECT_EQ(Ground().deviceStates.StateOf(DeviceKey::Valve(3, 2)), transferValve);
    Main().close();
    EXPECT_FALSE(ended);

    LogInFirstTime("Ada");
    EXPECT_TRUE(Main().isEnabled() && flowDialog.isEnabled() && !IsPressed(Command::Keylock));
}

TEST_F(WholeProgram, EachStartSaysSoWhileEveryRightIsOpen)
{
    const auto warnings = [this] { return user.Texts.filter(security::EveryRightIsOpen).size(); };
    Launch();
    EXPECT_EQ(warnings(), 1);
    AddUser("Olga", security::Authority::ManualDeviceControl);
    Launch();
    EXPECT_EQ(warnings(), 2) << "a user without User Administration changes nothing";
    AddUser("Ada", security::AllAuthorities);
    Launch();
    EXPECT_EQ(warnings(), 2);
    EXPECT_EQ(LoggedErrors().count("UserAdministration.cfg is missing or holds no administrator. Every right is open"),
              2);
}

TEST_F(WholeProgram, AnotherProgramOpensEachKindOfFileAndUnsavedWorkHoldsTheExitUp)
{
    Launch();
    Press(Command::Visualisation);
    const auto open = [this](const QString& file) {
        QLocalSocket socket;
        socket.connectToServer(environment.OwnSocket);
        socket.write("[Open(\"" + ToBytes(folder.File(file)) + "\")]");
        socket.waitForBytesWritten();
        socket.disconnectFromServer();
        Advance(5s);
    };
    open("Data/Demo.rfp");
    EXPECT_TRUE(IsPressed(Command::Chromatogram));
    open("Preparative HPLC.vis");
    user.Reply(Answer::Yes);
    EXPECT_TRUE(IsPressed(Command::Visualisation));
    open("Data/Demo.tcf");
    ASSERT_TRUE(IsPressed(Command::TimeTableEditor));

    Windows().methodEditor.Document().EditLines([](auto& lines) { lines.pop_back(); });
    Press(Command::Exit);
    user.Reply(Answer::Cancel);
    EXPECT_FALSE(ended);
    Press(Command::Exit);
    user.Reply(Answer::No);
    EXPECT_TRUE(ended);
}

TEST_F(WholeProgram, OnlyAFolderIsHandedToTheDesktop)
{
    Launch();
    Press(Command::OpenFolder);
    Ground().config.FolderPaths[FolderOf::ControlFiles] = "KATRO.DLL";
    Press(Command::OpenFolder);
    EXPECT_THAT(user.Opened, ElementsAre(folder.File("Data") + '/'));
}

TEST(DisplayLayout, EndsAtAGapAndHidesOnlyAnItemsOwnBand)
{
    Configuration config;
    for (const auto& [item, position] : {std::pair{1, 1}, {2, 2}, {3, 2}, {4, 4}})
        config.DisplayTable[item] = {.Shown = true, .BandIndex = 1, .Position = position, .NewRow = true};
    EXPECT_THAT(StoredBands(config), ElementsAre(Band{Display::ElapsedTime}, Band{Display::SolventA, true}));
    ToggleDisplayItem(config, Display::SolventB);
    ToggleDisplayItem(config, Display::SolventA);
    EXPECT_THAT(StoredBands(config),
                ElementsAre(Band{Display::ElapsedTime}, Band{Display::SolventB, false, 1170 / TwipsPerPixel}));
}

TEST(WelcomeTexts, TheLampStatisticsStandLineByLine)
{
    using devices::DetectorGlpKind;
    const std::pair<devices::LampData, QString> cases[] = {
        {{DetectorGlpKind::Led, 12, 5, 0, 0, 34, 100, 7},
         "LED Quensa GLP Parameter: \rWorking Time        :  12 h 5 m\rPower Cycles        :  34\r"
         "Module Working Time :  100 h 7 m\r"},
        {{DetectorGlpKind::Uv, 1, 2, 12, 87},
         "UV S3245 GLP Parameter: \rRuntime  :  1 h 2 m\rIgnitions  :  12\rEnergy     :  87 %"},
        {{DetectorGlpKind::None, 1, 2}, ""}};
    for (const auto& [lamp, text] : cases)
        EXPECT_EQ(LampStatistics(lamp), text);
}

struct Beats : testing::Test, Rig {};

TEST_F(Beats, AFailingJobIsReportedOnceAndHoldsNoOtherUp)
{
    Guard guard(errors);
    Timers timers(guard);
    int ticks = 0;
    timers.Start("Broken", 50ms, [] { throw std::out_of_range("index"); });
    timers.Start("Sound", 100ms, [&] { ++ticks; });
    for (int beat = 0; beat < 6; ++beat)
        timers.Tick();
    EXPECT_EQ(ticks, 3);
    EXPECT_THAT(user.Texts, ElementsAre("Error while running Broken !\r(index)"));
}

} // namespace
} // namespace dv::mainwindow
