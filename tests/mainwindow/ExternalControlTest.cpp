#include "mainwindow/ExternalControl.h"

#include "mainwindow/ExternalDataSystem.h"
#include "mainwindow/OpenRequests.h"
#include "support/RunRig.h"

#include <QLocalSocket>
#include <QTcpSocket>
#include <QTest>

#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace dv::mainwindow {
namespace {

using namespace std::chrono_literals;
using test::HasText;

bool Eventually(const std::function<bool()>& condition)
{
    constexpr int PatienceMs = 30000;
    return QTest::qWaitFor(condition, PatienceMs);
}

/// The descriptor that the control accepted from a client of this process, found by its two ends.
int AcceptedSocket(quint16 port, quint16 clientPort)
{
    constexpr int Descriptors = 1024;
    for (int socket = 0; socket < Descriptors; ++socket) {
        sockaddr_in local{}, peer{};
        socklen_t localSize = sizeof local, peerSize = sizeof peer;
        if (::getsockname(socket, reinterpret_cast<sockaddr*>(&local), &localSize) == 0 &&
            ::getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0 && local.sin_family == AF_INET &&
            ntohs(local.sin_port) == port && ntohs(peer.sin_port) == clientPort)
            return socket;
    }
    return -1;
}

struct TcpControlTest : testing::Test, test::RunRig {
    TcpControlTest() { control.Listen(0); }

    void Connect(QTcpSocket& client)
    {
        client.connectToHost(QHostAddress::LocalHost, control.Port());
        ASSERT_TRUE(Eventually([&] { return control.IsServing() && client.state() == client.ConnectedState; }));
    }

    /// On a connection of its own: once the client is let go, the text has been dealt with.
    void Send(const QByteArray& text)
    {
        QTcpSocket client;
        Connect(client);
        client.write(text);
        client.disconnectFromHost();
        ASSERT_TRUE(Eventually([this] { return !control.IsServing(); }));
        Advance(3s);
    }

    /// Each piece is sent once the control has read the one before, so that it arrives on its own.
    void SendInPieces(QTcpSocket& client, const QByteArrayList& pieces)
    {
        const int accepted = AcceptedSocket(control.Port(), client.localPort());
        ASSERT_GE(accepted, 0);
        const auto queued = [](qintptr socket, unsigned long request) {
            int bytes = -1;
            return ::ioctl(static_cast<int>(socket), request, &bytes) == 0 ? bytes : -1;
        };
        for (const QByteArray& piece : pieces) {
            client.write(piece);
            ASSERT_TRUE(Eventually([&] {
                return client.bytesToWrite() == 0 && queued(client.socketDescriptor(), SIOCOUTQ) == 0 &&
                       queued(accepted, FIONREAD) == 0;
            }));
        }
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

TEST_F(TcpControlTest, ACommandIsFoundHoweverItsBytesArrive)
{
    LoadMethod();
    QTcpSocket client;
    Connect(client);
    client.setSocketOption(QAbstractSocket::LowDelayOption, true);
    const struct {
        QByteArrayList Pieces;
        bool Active, Held;
    } steps[] = {
        {{"#STA", "RT!"}, true, false},
        {{"#", "H", "O", "L", "D", "!"}, true, true},
        {{"!CO", "NT#"}, true, false},
        // A command's bytes serve it alone.
        {{"#CONT!", "STOP"}, true, false},
        // Only a bounded tail of what came before is kept.
        {{"#" + QByteArray(ExternalControl::RememberedBytes, '-'), "STOP!"}, true, false},
        {{"#ST", "O", "P!"}, false, false},
    };
    for (const auto& step : steps) {
        SendInPieces(client, step.Pieces);
        EXPECT_EQ(runState.RunActive, step.Active) << step.Pieces.join('|').toStdString();
        EXPECT_EQ(runState.HoldActive, step.Held) << step.Pieces.join('|').toStdString();
    }
}

TEST_F(TcpControlTest, ThePortStaysTakenWhileAClientIsServedAndASecondClientIsClosedAtOnce)
{
    LoadMethod();
    QTcpSocket first, second;
    Connect(first);
    QTcpServer intruder;
    EXPECT_FALSE(intruder.listen(QHostAddress::LocalHost, control.Port()));
    second.connectToHost(QHostAddress::LocalHost, control.Port());
    ASSERT_TRUE(Eventually([&] { return second.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(second.error(), QAbstractSocket::RemoteHostClosedError);

    first.write("#START!");
    ASSERT_TRUE(Eventually([this] { return runState.RunActive; }));
    first.write("#STOP!");
    ASSERT_TRUE(Eventually([this] { return !runState.RunActive; }));
    EXPECT_EQ(first.bytesAvailable(), 0) << "nothing is sent back";
    EXPECT_TRUE(control.IsListening());
}

TEST_F(TcpControlTest, AClientThatIsGoneIsFoundWithinSecondsAndTheNextGetsThrough)
{
    LoadMethod();
    QTcpSocket first;
    Connect(first);
    const int accepted = AcceptedSocket(control.Port(), first.localPort());
    ASSERT_GE(accepted, 0);
    const auto option = [accepted](int level, int name) {
        int value = 0;
        socklen_t size = sizeof value;
        return ::getsockopt(accepted, level, name, &value, &size) == 0 ? value : -1;
    };
    EXPECT_EQ(option(SOL_SOCKET, SO_KEEPALIVE), 1);
    const int idle = option(IPPROTO_TCP, TCP_KEEPIDLE), interval = option(IPPROTO_TCP, TCP_KEEPINTVL),
              probes = option(IPPROTO_TCP, TCP_KEEPCNT);
    EXPECT_TRUE(idle > 0 && interval > 0 && probes > 0);
    EXPECT_LE(idle + interval * probes, 10) << "seconds from the last byte until a dead client is dropped";

    // A peer found dead resets the connection rather than closing it.
    const linger reset{.l_onoff = 1, .l_linger = 0};
    ::setsockopt(static_cast<int>(first.socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    first.abort();
    ASSERT_TRUE(Eventually([this] { return !control.IsServing(); }));
    QTcpSocket second;
    Connect(second);
    second.write("#START!");
    EXPECT_TRUE(Eventually([this] { return runState.RunActive; }));
}

TEST_F(TcpControlTest, APortInUseIsToldInABoxAndLoggedOnceAndTakenOnceItIsFree)
{
    const quint16 taken = control.Port();
    ExternalControl late{commands, errors};
    late.Listen(taken);
    late.KeepListening();
    late.KeepListening();
    EXPECT_FALSE(late.IsListening());
    EXPECT_TRUE(control.IsListening());
    EXPECT_EQ(LoggedErrors().count("Port " + QString::number(taken)), 1);
    ASSERT_EQ(user.Texts.size(), 1);
    EXPECT_THAT(user.LastText(), HasText("Error while opening the External Control Port !"));
    EXPECT_THAT(user.LastText(), HasText("Port " + QString::number(taken)));

    control.Listen(0);
    late.KeepListening();
    ASSERT_TRUE(late.IsListening());
    EXPECT_EQ(late.Port(), taken);
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, taken);
    EXPECT_TRUE(Eventually([&] { return late.IsServing(); }));
    EXPECT_EQ(user.Texts.size(), 1);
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
