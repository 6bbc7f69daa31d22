#include "mainwindow/ExternalControl.h"

#include <QTcpSocket>

#include <cerrno>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace dv::mainwindow {
namespace {

const QString Procedure = "frmMain - WinsockExternalControl";

/// A controller that died without closing holds the port until the system finds it dead, which by its own
/// keepalive takes two hours. With these the first probe goes out after a silent while, and after the last unanswered
/// one the client is dropped, a few seconds in all.
constexpr int KeepAliveIdleSeconds = 3;
constexpr int KeepAliveIntervalSeconds = 1;
constexpr int KeepAliveProbes = 3;

void KeepAliveBriefly(qintptr socket)
{
    const auto set = [socket](int level, int option, int value) {
        ::setsockopt(static_cast<int>(socket), level, option, &value, sizeof value);
    };
    set(SOL_SOCKET, SO_KEEPALIVE, 1);
    set(IPPROTO_TCP, TCP_KEEPIDLE, KeepAliveIdleSeconds);
    set(IPPROTO_TCP, TCP_KEEPINTVL, KeepAliveIntervalSeconds);
    set(IPPROTO_TCP, TCP_KEEPCNT, KeepAliveProbes);
}

struct ControlCommand {
    const char* Keyword;
    Command Presses;
};

/// In order of precedence.
constexpr ControlCommand ExternalControlCommands[] = {
    {"STOP", Command::StopAll},
    {"START", Command::StartTimeControl},
    {"HOLD", Command::HoldTimeControl},
    {"CONT", Command::StartTimeControl},
};

/// The entry whose keyword a text holds as a command, or none.
const ControlCommand* CommandIn(const QByteArray& text)
{
    if (text.contains('#') && text.contains('!')) {
        for (const auto& entry : ExternalControlCommands) {
            if (text.contains(entry.Keyword))
                return &entry;
        }
    }
    return nullptr;
}

/// Appends what the system holds for a socket, without waiting. False once the peer has closed its end.
bool ReadWaiting(qintptr socket, QByteArray& into)
{
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::recv(static_cast<int>(socket), buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0)
            into.append(buffer, got);
        else if (got == 0)
            return false;
        else if (errno != EINTR)
            return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

/// What a socket has received so far, left for its reader.
QByteArray Waiting(qintptr socket)
{
    QByteArray bytes(ExternalControl::RememberedBytes, '\0');
    const ssize_t got = ::recv(static_cast<int>(socket), bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_PEEK);
    bytes.resize(std::max<ssize_t>(got, 0));
    return bytes;
}

} // namespace

ExternalControl::ExternalControl(Commands& commands, ErrorLog& errors, const Clock& clock)
    : commands(commands), errors(errors), clock(clock)
{
    connect(&server, &QTcpServer::newConnection, this, &ExternalControl::Accept);
    // Such as too many open files: the server stops accepting, and is opened anew by the next retry.
    connect(&server, &QTcpServer::acceptError, this, [this] {
        const QString reason = server.errorString();
        server.close();
        Lose(reason);
    });
}

ExternalControl::~ExternalControl()
{
    DropClient();
}

void ExternalControl::Listen(quint16 wantedPort)
{
    DropClient();
    server.close();
    port = wantedPort;
    state = PortState::Untried;
    KeepListening();
}

void ExternalControl::KeepListening()
{
    if (server.isListening())
        return;
    // Both families on one socket; where the computer has no IPv6, IPv4 alone.
    if (!server.listen(QHostAddress::Any, port))
        return Lose(server.errorString());
    port = server.serverPort();
    if (std::exchange(state, PortState::Held) == PortState::Lost)
        errors.Report(
            "The External Control Port is open again !", Procedure,
            {("Port " + QString::number(port) + ": commands sent to it now control " + ExeName()).toStdString()});
}

void ExternalControl::Lose(const QString& reason)
{
    if (std::exchange(state, PortState::Lost) != PortState::Lost)
        errors.Report(
            "Error while opening the External Control Port !", Procedure,
            {("Port " + QString::number(port) + ": " + reason + ". Commands sent to it do not control " + ExeName())
                 .toStdString()});
}

void ExternalControl::Accept()
{
    while (QTcpSocket* connection = server.nextPendingConnection()) {
        if (client && !HasClosed()) {
            Refuse(*connection);
            continue;
        }
        DropClient();
        client = connection;
        KeepAliveBriefly(client->socketDescriptor());
        connect(client, &QTcpSocket::readyRead, this, [this] { Receive(client->readAll()); });
        // Also once the keepalive has found the client dead.
        connect(client, &QTcpSocket::disconnected, this, &ExternalControl::DropClient);
    }
}

bool ExternalControl::HasClosed()
{
    // A client that reconnects at once may be accepted before its old connection's close has been read.
    QByteArray rest = client->readAll();
    const bool open = ReadWaiting(client->socketDescriptor(), rest);
    if (!rest.isEmpty())
        Receive(rest);
    return !open;
}

void ExternalControl::Refuse(QTcpSocket& connection)
{
    QHostAddress from = connection.peerAddress();
    bool mapped = false;
    if (const quint32 v4 = from.toIPv4Address(&mapped); mapped)
        from = QHostAddress(v4);
    QString note = "A second client, from " + from.toString() + ", was closed while another is served";
    if (const ControlCommand* command = CommandIn(Waiting(connection.socketDescriptor())))
        note += QString(": its ") + command->Keyword + " was not acted on";
    errors.LogError(Procedure, note);
    connection.abort();
    connection.deleteLater();
}

void ExternalControl::DropClient()
{
    opening.reset();
    if (QTcpSocket* dropped = std::exchange(client, nullptr)) {
        dropped->disconnect(this);
        dropped->abort();
        dropped->deleteLater();
    }
}

void ExternalControl::Receive(const QByteArray& bytes)
{
    const Milliseconds now = clock.Monotonic();
    QByteArray text = bytes;
    Milliseconds opened = now;
    if (opening && now - opening->Since < OpeningLifetime) {
        text.prepend(opening->Text);
        opened = opening->Since;
    }
    const bool carried = text.size() > bytes.size();
    opening.reset();

    if (const ControlCommand* command = CommandIn(text)) {
        if (commands.IsEnabled(command->Presses))
            commands.Click(command->Presses);
        return;
    }
    // Only a command that is still open goes on to the next arrival; any other text is forgotten.
    const qsizetype from = std::max(text.lastIndexOf('!') + 1, text.size() - RememberedBytes);
    const qsizetype hash = text.indexOf('#', from);
    if (hash < 0)
        return;
    opening = Opening{text.mid(hash), carried && hash == 0 ? opened : now};
}

} // namespace dv::mainwindow
