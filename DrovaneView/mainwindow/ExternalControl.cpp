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
}

ExternalControl::~ExternalControl()
{
    DropClient();
}

void ExternalControl::Listen(quint16 wantedPort)
{
    DropClient();
    server.close();
    if (!server.listen(QHostAddress::AnyIPv4, wantedPort)) {
        const QString reason = "Port " + QString::number(wantedPort) + ": " + server.errorString();
        return errors.Report("Error while opening the External Control Port !", "frmMain - WinsockExternalControl",
                             {reason.toStdString()});
    }
    port = server.serverPort();
}

void ExternalControl::Accept()
{
    client = server.nextPendingConnection();
    server.close();
    KeepAliveBriefly(client->socketDescriptor());
    connect(client, &QTcpSocket::readyRead, this, [this] { Execute(client->readAll()); });
    // Also once the keepalive has found the client dead.
    connect(client, &QTcpSocket::disconnected, this, [this] { Listen(port); });
}

void ExternalControl::DropClient()
{
    if (QTcpSocket* dropped = std::exchange(client, nullptr)) {
        dropped->disconnect(this);
        dropped->abort();
        dropped->deleteLater();
    }
}

void ExternalControl::Execute(const QByteArray& text)
{
    const std::optional<Command> command = CommandIn(text);
    if (command && commands.IsEnabled(*command))
        commands.Click(*command);
}

} // namespace dv::mainwindow
