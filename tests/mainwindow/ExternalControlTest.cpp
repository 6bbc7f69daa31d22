#include "mainwindow/ExternalControl.h"

#include "mainwindow/ExternalDataSystem.h"
#include "mainwindow/OpenRequests.h"
#include "support/RunRig.h"

#include <QLocalSocket>
#include <QTcpSocket>
#include <QTest>

#include <fcntl.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace dv::mainwindow {
namespace {

using namespace std::chrono_literals;
using test::HasText;

bool Eventually(const std::function<bool()>& condition)
{
    constexpr int PatienceMs = 30000;
    return QTest::qWaitFor(condition, PatienceMs);
}

/// The port of a socket's end, of either family.
int PortOf(const sockaddr_storage& address)
{
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

/// The descriptor that the control accepted from a client of this process, found by its two ends.
int AcceptedSocket(quint16 port, quint16 clientPort)
{
    constexpr int Descriptors = 1024;
    for (int socket = 0; socket < Descriptors; ++socket) {
        sockaddr_storage local{}, peer{};
        socklen_t localSize = sizeof local, peerSize = sizeof peer;
        if (::getsockname(socket, reinterpret_cast<sockaddr*>(&local), &localSize) == 0 &&
            ::getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0 && PortOf(local) == port &&
            PortOf(peer) == clientPort)
            return socket;
    }
    return -1;
}

/// A client of another program, on the loopback address: its descriptor, or -1.
int ConnectedTo(quint16 port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (socket >= 0 && ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return socket;
    if (socket >= 0)
        ::close(socket);
    return -1;
}

/// Waits until the control has read all that the client wrote, so that it arrives on its own.
bool Delivered(QTcpSocket& client, int accepted)
{
    const auto queued = [](qintptr socket, unsigned long request) {
        int bytes = -1;
        return ::ioctl(static_cast<int>(socket), request, &bytes) == 0 ? bytes : -1;
    };
    return Eventually([&] {
        return client.bytesToWrite() == 0 && queued(client.socketDescriptor(), SIOCOUTQ) == 0 &&
               queued(accepted, FIONREAD) == 0;
    });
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
        for (const QByteArray& piece : pieces) {
            client.write(piece);
            ASSERT_TRUE(Delivered(client, accepted));
        }
        Advance(3s);
    }

    void LoadMethod() { Load(Save("A.tcf", test::MethodOf({{5, method::TimeTableFunction::StopAll}}))); }

    ExternalControl control{commands, errors, clock};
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
        // Text before an opening is forgotten.
        {{"!CO", "NT#"}, true, true},
        {{"#CO", "NT!"}, true, false},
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

/// The four commands always enabled, and what they were given.
struct FramingTest : testing::Test, test::Rig {
    FramingTest()
    {
        for (const auto& [command, name] : {std::pair{Command::StopAll, "STOP"},
                                            {Command::StartTimeControl, "START"},
                                            {Command::HoldTimeControl, "HOLD"}}) {
            commands.SetEnabled(command, true);
            commands.SetHandler(command, [this, name] { given += name; });
        }
        control.Listen(0);
    }

    /// A new connection, once the one before has been let go.
    std::unique_ptr<QTcpSocket> Connect()
    {
        auto client = std::make_unique<QTcpSocket>();
        client->connectToHost(QHostAddress::LocalHost, control.Port());
        client->setSocketOption(QAbstractSocket::LowDelayOption, true);
        EXPECT_TRUE(Eventually([&] { return control.IsServing() && client->state() == client->ConnectedState; }));
        return client;
    }

    ExternalControl control{commands, errors, clock};
    QStringList given;
};

TEST_F(FramingTest, OnlyACommandStillOpenCarriesOverToTheNextArrival)
{
    struct Arrival {
        int Connection = 0;
        QByteArray Text;
        /// Before it is sent.
        Milliseconds Pause{0};
    };
    const QByteArray tooLong = "#" + QByteArray(ExternalControl::RememberedBytes, '-');
    const auto later = ExternalControl::OpeningLifetime;
    const struct {
        const char* Case;
        std::vector<Arrival> Arrivals;
        QStringList Given;
    } cases[] = {
        {"a stray keyword, then a command", {{0, "STOP"}, {0, "#HOLD!", 2s}}, {"HOLD"}},
        {"a stray word holding a keyword", {{0, "NONSTOP"}, {0, "#HOLD!"}}, {"HOLD"}},
        {"a closed command without keyword", {{0, "#!"}, {0, "START"}}, {}},
        {"stray text only", {{0, "START"}, {0, "#start!"}, {0, "#STRT!"}, {0, "STOP!"}}, {}},
        {"an opening closed in pieces", {{0, "#ST"}, {0, "O"}, {0, "P"}, {0, "!"}}, {"STOP"}},
        {"a command, then the next in pieces", {{0, "#HOLD!"}, {0, "#STA", 1s}, {0, "RT!", 1s}}, {"HOLD", "START"}},
        {"a command serves its arrival alone", {{0, "#HOLD! #STA"}, {0, "RT!"}, {0, "STOP"}}, {"HOLD"}},
        {"an opening carried with the next command", {{0, "#STOP"}, {0, "#HOLD!"}}, {"STOP"}},
        {"an opening never closed", {{0, "#STOP"}, {0, "#HOLD!", later}}, {"HOLD"}},
        {"an opening closed too late", {{0, "#ST"}, {0, "OP!", later}}, {}},
        {"an opening too long", {{0, tooLong}, {0, "STOP!"}}, {}},
        {"an opening far back", {{0, tooLong + "#STOP"}, {0, "!"}}, {"STOP"}},
        {"an opening on a closed connection", {{0, "#ST"}, {1, "OP!"}}, {}},
        {"stray text on a closed connection", {{0, "STOP"}, {1, "#HOLD!"}}, {"HOLD"}},
        {"one arrival, in any order", {{0, "#START STOP!"}, {1, "!START#"}}, {"STOP", "START"}},
    };
    for (const auto& example : cases) {
        given.clear();
        std::unique_ptr<QTcpSocket> client;
        int connection = -1;
        for (const Arrival& arrival : example.Arrivals) {
            if (arrival.Connection != connection) {
                if (client) {
                    client->disconnectFromHost();
                    ASSERT_TRUE(Eventually([this] { return !control.IsServing(); }));
                }
                client = Connect();
                connection = arrival.Connection;
            }
            clock.Advance(arrival.Pause);
            client->write(arrival.Text);
            ASSERT_TRUE(Delivered(*client, AcceptedSocket(control.Port(), client->localPort()))) << example.Case;
        }
        client->disconnectFromHost();
        ASSERT_TRUE(Eventually([this] { return !control.IsServing(); }));
        EXPECT_EQ(given, example.Given) << example.Case;
    }
}

TEST_F(FramingTest, AControllerThatReconnectsAtOnceIsHeardEveryTime)
{
    constexpr int Tries = 100;
    const quint16 port = control.Port();
    std::atomic<int> sent = 0;
    // Another program: it sends its command, closes, and connects again within 0 to 10 ms.
    std::thread controller([port, &sent] {
        for (int attempt = 0; attempt < Tries; ++attempt) {
            const int socket = ConnectedTo(port);
            if (socket >= 0 && ::send(socket, "#STOP!", 6, MSG_NOSIGNAL) == 6)
                ++sent;
            if (socket >= 0)
                ::close(socket);
            std::this_thread::sleep_for(std::chrono::milliseconds(attempt % 11));
        }
    });
    const bool heard = Eventually([&] { return given.size() >= Tries; });
    controller.join();
    EXPECT_TRUE(heard);
    EXPECT_EQ(sent, Tries);
    EXPECT_EQ(given.size(), Tries);
    EXPECT_EQ(LoggedErrors(), "");
}

TEST_F(FramingTest, ASecondClientWhileTheFirstIsServedIsClosedAndItsCommandLogged)
{
    const std::unique_ptr<QTcpSocket> first = Connect();
    QTcpSocket second;
    second.connectToHost(QHostAddress::LocalHost, control.Port());
    ASSERT_TRUE(second.waitForConnected(30000));
    second.write("#HOLD!");
    ASSERT_TRUE(second.waitForBytesWritten(30000));
    ASSERT_TRUE(Eventually([&] { return second.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(given, QStringList());
    EXPECT_THAT(LoggedErrors(), HasText("A second client, from 127.0.0.1, was closed while another is served"));
    EXPECT_THAT(LoggedErrors(), HasText("HOLD"));
    EXPECT_EQ(user.Texts, QStringList());

    first->write("#START!");
    EXPECT_TRUE(Eventually([&] { return given == QStringList{"START"}; }));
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

/// As a copy of the program under another name, for a second instrument, would be called.
struct Renamed {
    Renamed() { QCoreApplication::setApplicationName("Prep2"); }
    ~Renamed() { QCoreApplication::setApplicationName(StandardExeName); }
};

TEST_F(TcpControlTest, APortInUseIsToldOnceAndSoIsTakingItOnceItIsFreeByTheProgramsName)
{
    const Renamed second;
    const quint16 taken = control.Port();
    ExternalControl late{commands, errors, clock};
    late.Listen(taken);
    late.KeepListening();
    late.KeepListening();
    EXPECT_FALSE(late.IsListening());
    EXPECT_TRUE(control.IsListening());
    EXPECT_EQ(LoggedErrors().count("Port " + QString::number(taken)), 1);
    ASSERT_EQ(user.Texts.size(), 1);
    EXPECT_THAT(user.LastText(), HasText("Error while opening the External Control Port !"));
    EXPECT_THAT(user.LastText(), HasText("Port " + QString::number(taken)));
    EXPECT_THAT(user.LastText(), HasText("do not control Prep2"));

    control.Listen(0);
    late.KeepListening();
    late.KeepListening();
    ASSERT_TRUE(late.IsListening());
    EXPECT_EQ(late.Port(), taken);
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, taken);
    EXPECT_TRUE(Eventually([&] { return late.IsServing(); }));
    ASSERT_EQ(user.Texts.size(), 2);
    EXPECT_THAT(user.LastText(), HasText("The External Control Port is open again !"));
    EXPECT_THAT(user.LastText(), HasText("Port " + QString::number(taken) + ": commands sent to it now control Prep2"));
    const QStringList lines = LoggedErrors().split("\r\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    for (const QString& line : lines)
        EXPECT_THAT(line, HasText(" (Prep2) -->  FUNCTION: frmMain - WinsockExternalControl , ERROR: Port ")) << line;
}

/// No descriptor is left for the process while it lives, so that the control port cannot accept.
struct NoDescriptors {
    NoDescriptors()
    {
        ::getrlimit(RLIMIT_NOFILE, &before);
        const int lowestFree = ::open("/dev/null", O_RDONLY);
        ::close(lowestFree);
        rlimit none = before;
        none.rlim_cur = static_cast<rlim_t>(lowestFree);
        ::setrlimit(RLIMIT_NOFILE, &none);
    }
    ~NoDescriptors() { ::setrlimit(RLIMIT_NOFILE, &before); }

    rlimit before{};
};

TEST_F(TcpControlTest, EveryLossOfThePortAndEveryRecoveryIsToldOnce)
{
    const quint16 port = control.Port();
    for (int loss = 1; loss <= 2; ++loss) {
        // The client's own descriptor is taken before there are none; the one to accept it with is not.
        const int caller = ::socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(caller, 0);
        const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        {
            const NoDescriptors none;
            ASSERT_EQ(::connect(caller, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
            ASSERT_TRUE(Eventually([this] { return !control.IsListening(); }));
        }
        ::close(caller);
        control.KeepListening();
        control.KeepListening();
        ASSERT_TRUE(control.IsListening());
        EXPECT_EQ(control.Port(), port);
        EXPECT_EQ(user.Texts.filter("Error while opening the External Control Port !").size(), loss);
        EXPECT_EQ(user.Texts.filter("The External Control Port is open again !").size(), loss);
    }
    EXPECT_EQ(LoggedErrors().count("The External Control Port is open again !"), 0) << "the headline is not logged";
    EXPECT_EQ(LoggedErrors().count("now control DrovaneView"), 2);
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
