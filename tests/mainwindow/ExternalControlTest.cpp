#include "mainwindow/ExternalControl.h"

#include "mainwindow/ExternalDataSystem.h"
#include "mainwindow/OpenRequests.h"
#include "support/RunRig.h"

#include <QLocalSocket>
#include <QTcpSocket>
#include <QTest>

namespace dv::mainwindow {
namespace {

using namespace std::chrono_literals;
using test::HasText;

bool Eventually(const std::function<bool()>& condition)
{
    constexpr int PatienceMs = 30000;
    return QTest::qWaitFor(condition, PatienceMs);
}

struct TcpControlTest : testing::Test, test::RunRig {
    TcpControlTest() { control.Listen(0); }

    void Connect(QTcpSocket& client)
    {
        client.connectToHost(QHostAddress::LocalHost, control.Port());
        ASSERT_TRUE(Eventually([&] { return !control.IsListening() && client.state() == client.ConnectedState; }));
    }

    /// On a connection of its own: once the port is open again, the text has been dealt with.
    void Send(const QByteArray& text)
    {
        QTcpSocket client;
        Connect(client);
        client.write(text);
        client.disconnectFromHost();
        ASSERT_TRUE(Eventually([this] { return control.IsListening(); }));
        Advance(3s);
    }

    void LoadMethod() { Load(Save("A.tcf", test::MethodOf({{5, method::TimeTableFunction::StopAll}}))); }

    ExternalControl control{commands, errors};
};

TEST_F(TcpControlTest, TheFourCommandsSteerTheRunAndOtherBytesDoNothing)
{
    Send("#START!");
    EXPECT_EQ(user.Beeps, 0) << "a disabled button is left alone";
    LoadMethod();

    const struct {
        QByteArray Text;
        bool Active, Held;
    } steps[] = {
        {"START", false, false},        {"#start!", false, false}, {"#STRT!", false, false},
        {"#START", false, false},       {"#START!", true, false},  {"STOP!", true, false},
        {"#1HOLD!", true, true},        {"#CONT!", true, false},   {"#HOLD!", true, true},
        {"#START STOP!", false, false}, {"!START#", true, false},  {QByteArray("\0\xff#STOP!", 8), false, false},
    };
    for (const auto& step : steps) {
        Send(step.Text);
        EXPECT_EQ(runState.RunActive, step.Active) << step.Text.toStdString();
        EXPECT_EQ(runState.HoldActive, step.Held) << step.Text.toStdString();
    }
}

TEST_F(TcpControlTest, OneClientIsServedAtATimeAndGetsNoReply)
{
    LoadMethod();
    QTcpSocket first, second;
    Connect(first);
    second.connectToHost(QHostAddress::LocalHost, control.Port());
    ASSERT_TRUE(Eventually([&] { return second.error() == QAbstractSocket::ConnectionRefusedError; }));

    first.write("#START!");
    ASSERT_TRUE(Eventually([this] { return runState.RunActive; }));
    first.write("#STOP!");
    ASSERT_TRUE(Eventually([this] { return !runState.RunActive; }));
    EXPECT_EQ(first.bytesAvailable(), 0);
}

TEST_F(TcpControlTest, APortInUseIsToldInABoxAndLoggedOnceAndTheFirstKeepsIt)
{
    ExternalControl late{commands, errors};
    late.Listen(control.Port());
    EXPECT_FALSE(late.IsListening());
    EXPECT_TRUE(control.IsListening());
    EXPECT_EQ(LoggedErrors().count("Port " + QString::number(control.Port())), 1);
    ASSERT_EQ(user.Texts.size(), 1);
    EXPECT_THAT(user.LastText(), HasText("Error while opening the External Control Port !"));
    EXPECT_THAT(user.LastText(), HasText("Port " + QString::number(control.Port())));
}

struct LocalSocketTest : testing::Test, test::Rig {
    const QString name = folder.File("socket");
};

TEST_F(LocalSocketTest, AnOpenCommandGoesByTheFinalExtensionOfTheWholePath)
{
    OpenRequests requests{user, errors};
    QStringList wanted;
    const auto note = [&](auto signal, const QString& kind) {
        QObject::connect(&requests, signal, [&wanted, kind](const QString& path) { wanted += kind + " " + path; });
    };
    note(&OpenRequests::ControlFileWanted, "editor");
    note(&OpenRequests::ResultFileWanted, "result");
    note(&OpenRequests::VisualisationWanted, "diagram");
    Write("socket", "left by a crash");
    requests.Listen(name);

    QLocalSocket client;
    client.connectToServer(name);
    client.write("[open(\"/a.tcf\")] [Open(\"/a.tcf.txt\")] [Open(\"/x.tcf/b.Rfp\")]\r\n[Open(\"/5 µm/A");
    ASSERT_TRUE(Eventually([&] { return !wanted.isEmpty(); }));
    client.write(".TCF\")][Open(\"C:\\\xb5.tcf\")][Open(\"/any/No.vis\")][Open(\"/any/Yes.vis\")]");
    ASSERT_TRUE(Eventually([&] { return user.Texts.size() == 2; }));
    EXPECT_EQ(user.LastText(), "Loading new Visualisation ?");
    user.Reply(Answer::Yes);
    user.Reply(Answer::No);
    EXPECT_EQ(wanted,
              (QStringList{"result /x.tcf/b.Rfp", "editor /5 µm/A.TCF", "editor C:\\µ.tcf", "diagram Yes.vis"}));
}

TEST_F(LocalSocketTest, ANameThatAnotherProgramServesStaysWithIt)
{
    QLocalServer first;
    ASSERT_TRUE(first.listen(name));
    OpenRequests second{user, errors};
    QStringList wanted;
    QObject::connect(&second, &OpenRequests::ControlFileWanted, [&](const QString& path) { wanted += path; });
    second.Listen(name);
    EXPECT_EQ(user.Texts.size(), 1);
    EXPECT_THAT(user.LastText(), HasText("Other programs cannot open files in DrovaneView !"));
    EXPECT_THAT(LoggedErrors(), HasText("served by another running program"));

    QLocalSocket client;
    client.connectToServer(name);
    client.write("[Open(\"/a.tcf\")]");
    QByteArray received;
    ASSERT_TRUE(Eventually([&] {
        while (QLocalSocket* link = first.nextPendingConnection())
            QObject::connect(link, &QLocalSocket::readyRead, [&received, link] { received += link->readAll(); });
        return received.contains("a.tcf");
    }));
    EXPECT_EQ(wanted, QStringList());
}

TEST_F(LocalSocketTest, TheDataSystemGetsItsCommandsInOrderAndMayBeMissing)
{
    QLocalServer other;
    {
        ExternalDataSystem dataSystem{name};
        dataSystem.SendDdeCommand("START");
        ASSERT_TRUE(other.listen(name));
        dataSystem.SendDdeCommand("STOP");
        dataSystem.SendDdeCommand("START");
    }
    for (const char* command : {"STOP", "START"}) {
        ASSERT_TRUE(Eventually([&] { return other.hasPendingConnections(); }));
        QLocalSocket* link = other.nextPendingConnection();
        ASSERT_TRUE(Eventually([&] { return link->state() == QLocalSocket::UnconnectedState; }));
        EXPECT_EQ(link->readAll(), command);
    }
}

} // namespace
} // namespace dv::mainwindow
