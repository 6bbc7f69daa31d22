#include "support/Laboratory.h"

#include <QProcess>
#include <QTest>

namespace dv::test {
namespace {

using namespace method;
using Function = TimeTableFunction;

constexpr int PatienceMs = 60'000;

bool Eventually(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, PatienceMs);
}

/// A built program, copied into the program folder and started there without a display.
class Started : public QProcess {
public:
    Started(const ScratchFolder& folder, const char* name, const QStringList& arguments = {})
    {
        if (!std::filesystem::exists(folder / name))
            std::filesystem::copy_file(BuiltProgramFolder() / name, folder / name);
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        std::filesystem::create_directory(folder / "Sockets");
        variables.insert("TMPDIR", ToQString((folder / "Sockets").native()));
        variables.insert("QT_LOGGING_RULES", "qt.widgets.painting=true");
        variables.insert("QT_FORCE_STDERR_LOGGING", "1");
        setProcessEnvironment(variables);
        start(ToQString((folder / name).native()), arguments);
    }
    ~Started() override
    {
        kill();
        waitForFinished();
    }

    /// Waits until it paints a widget of that class or name.
    bool Shows(const QByteArray& widget)
    {
        return Eventually([&] { return (painted += readAllStandardError()).contains(widget); });
    }

private:
    QByteArray painted;
};

struct Executables : testing::Test, Laboratory {
    /// The program has the real calendar, and the day may change.
    QByteArray DailyLogs() const
    {
        QByteArray text;
        for (const QString& name : FilesIn("Logfiles", "*.log"))
            text += ReadBytes("Logfiles/" + name);
        return text;
    }
};

// The control port is fixed, so this has to stay the only test that starts DrovaneView.
TEST_F(Executables, DrovaneViewRunsAMethodOverTcpRefusesASecondInstanceAndEndsOnASignal)
{
    constexpr quint16 ControlPort = mainwindow::ExternalControl::StandardPort;
    if (!QTcpServer().listen(QHostAddress::Any, ControlPort))
        GTEST_SKIP() << "The control port " << ControlPort << " is in use.";
    const bool hasIPv6 = QTcpServer().listen(QHostAddress::LocalHostIPv6, 0);

    FakeBraxtel eventBox;
    eventBox.Status = "IN(1) OUT(0)";
    const SocketServer eventBoxLink(eventBox);
    Link(2, eventBoxLink);
    Configure([](Configuration& config) {
        config.SerialDevices[NumberOf(devices::BraxtelDeviceNo::EventBox)] = {true, 1, devices::LinkPort(2)};
    });
    Set("DigitalInControl", "LoadSeq1", "5");
    Set("DigitalInControl", "FilePathSeq1", "Data/Short.tcf");
    SaveMethod("Data/Short.tcf", {MakeLine(0, Function::StartChromatogram, StartChromatogramLine{{1}, 100}),
                                  MakeLine(0.05f, Function::StopAll)});

    Started first(scratch, "DrovaneView", {"-DDE"});
    ASSERT_TRUE(Eventually([&] { return majorPump.Table == "LOADED"; })) << DailyLogs().data() << LoggedErrors();
    EXPECT_TRUE(Started(scratch, "DrovaneView", {"-DDE"}).Shows("QMessageBox"));

    // No other program can listen on the port, on any address of either family.
    for (const auto address : {QHostAddress::AnyIPv4, QHostAddress::AnyIPv6, QHostAddress::LocalHostIPv6}) {
        if (hasIPv6 || address == QHostAddress::AnyIPv4) {
            EXPECT_FALSE(QTcpServer().listen(address, ControlPort)) << QHostAddress(address).toString().toStdString();
        }
    }

    // The program does not answer, and ignores a start until the pump has confirmed its program.
    QTcpSocket control;
    control.connectToHost(hasIPv6 ? QHostAddress::LocalHostIPv6 : QHostAddress::LocalHost, ControlPort);
    ASSERT_TRUE(control.waitForConnected(PatienceMs));
    ASSERT_TRUE(Eventually([&] {
        control.write("#START!");
        return majorPump.Table == "RUN";
    })) << DailyLogs().data();
    ASSERT_TRUE(Eventually([&] { return majorPump.PumpState == "OFF"; }));

    first.terminate();
    ASSERT_TRUE(Eventually([&] { return first.state() == QProcess::NotRunning; }));
    EXPECT_TRUE(first.exitStatus() == QProcess::NormalExit && first.exitCode() == 0);
    EXPECT_EQ(DailyLogs().count("Program start"), 1);
    EXPECT_THAT(DailyLogs(), HasText("Program terminated"));
    // The users file's lock stays: it holds nothing, and every program of the folder must lock the same file.
    EXPECT_EQ(FilesIn("", "*.lock") + FilesIn("Data", "*.tmp"), QStringList{"UserAdministration.cfg.lock"});
    EXPECT_THAT(LoggedErrorLines(), testing::ElementsAre(SaysEveryRightIsOpen()));
    const formats::ResultFile result = ReadResult("Data/Short_0001.rfp");
    ASSERT_EQ(result.Segments.size(), 1u);
    EXPECT_GT(result.Segments[0].Header.Points, 0);

    // A copy under another name beside it, for a second instrument, has a lock of its own.
    std::filesystem::copy_file(scratch / "DrovaneView", scratch / "Prep2");
    formats::IniFile settings = *formats::IniFile::Load(ToPath(folder.File("DrovaneView.ini")));
    settings.Set("MainWindow", "DemoVersion", "1");
    ASSERT_TRUE(settings.Save(ToPath(folder.File("Prep2.ini"))));
    ASSERT_TRUE(QFile::copy(folder.File("DrovaneView.cfg"), folder.File("Prep2.cfg")));
    auto again = std::make_unique<Started>(scratch, "DrovaneView", QStringList{"-DDE"});
    ASSERT_TRUE(again->Shows("frmMain"));
    Started second(scratch, "Prep2", {"-DDE"});
    EXPECT_TRUE(second.Shows("frmMain"));

    // The port is the first one's; once it ends, the second takes it, and says so in its own name.
    const auto loggedByPrep2 = [this](const QString& text) {
        return LoggedErrorLines().filter(" (Prep2) -->  ").filter(text).size();
    };
    ASSERT_TRUE(Eventually([&] { return loggedByPrep2("do not control Prep2") == 1; })) << LoggedErrors();
    again.reset();
    ASSERT_TRUE(Eventually([&] { return loggedByPrep2("now control Prep2") == 1; })) << LoggedErrors();
    EXPECT_EQ(loggedByPrep2("do not control Prep2"), 1);
}

TEST_F(Executables, Lintaro8ShowsItsWindow)
{
    EXPECT_TRUE(Started(scratch, "Lintaro8").Shows("frmMain"));
}

} // namespace
} // namespace dv::test
