#include "mainwindow/ExternalControl.h"

#include <QTcpSocket>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace dv::mainwindow {
namespace {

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

/// In order of precedence.
constexpr struct {
    const char* Keyword;
    Command Presses;
} ExternalControlCommands[] = {
    {"STOP", Command::StopAll},
    {"START", Command::StartTimeControl},
    {"HOLD", Command::HoldTimeControl},
    {"CONT", Command::StartTimeControl},
};

std::optional<Command> CommandIn(const QByteArray& text)
{
    if (!text.contains('#') || !text.contains('!'))
        return std::nullopt;
    for (const auto& [keyword, command] : ExternalControlCommands) {
        if (text.contains(keyword))
            return command;
    }
    return std::nullopt;
}

} // namespace

ExternalControl::ExternalControl(Commands& commands, ErrorLog& errors) : commands(commands), errors(errors)
{
    connect(&server, &QTcpServer::newConnection, this, &ExternalControl::Accept);
    // Such as too many open files: the server stops accepting, and is opened anew by the next retry.
    connect(&server, &QTcpServer::acceptError, this, [this] {
        const QString reason = "Port " + QString::number(port) + ": " + server.errorString();
        server.close();
        Fail(reason);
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
    failureTold = false;
    KeepListening();
}

void ExternalControl::KeepListening()
{
    if (server.isListening())
        return;
    if (!server.listen(QHostAddress::AnyIPv4, port))
        return Fail("Port " + QString::number(port) + ": " + server.errorString());
    port = server.serverPort();
    failureTold = false;
}

void ExternalControl::Fail(const QString& reason)
{
    if (!std::exchange(failureTold, true))
        errors.Report("Error while opening the External Control Port !", "frmMain - WinsockExternalControl",
                      {reason.toStdString()});
}

void ExternalControl::Accept()
{
    while (QTcpSocket* connection = server.nextPendingConnection()) {
        if (client) {
            connection->abort();
            connection->deleteLater();
            continue;
        }
        client = connection;
        received.clear();
        KeepAliveBriefly(client->socketDescriptor());
        connect(client, &QTcpSocket::readyRead, this, [this] { Receive(client->readAll()); });
        // Also once the keepalive has found the client dead.
        connect(client, &QTcpSocket::disconnected, this, &ExternalControl::DropClient);
    }
}

void ExternalControl::DropClient()
{
    if (QTcpSocket* dropped = std::exchange(client, nullptr)) {
        dropped->disconnect(this);
        dropped->abort();
        dropped->deleteLater();
    }
}

void ExternalControl::Receive(const QByteArray& bytes)
{
    received += bytes;
    const std::optional<Command> command = CommandIn(received);
    if (!command) {
        received = received.right(RememberedBytes);
        return;
    }
    received.clear();
    if (commands.IsEnabled(*command))
        commands.Click(*command);
}

} // namespace dv::mainwindow
