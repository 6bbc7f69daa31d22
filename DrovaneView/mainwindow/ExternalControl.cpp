#include "mainwindow/ExternalControl.h"

#include <QTcpSocket>

namespace dv::mainwindow {
namespace {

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
    // A controller that vanishes without closing must not keep the port for ever.
    client->setSocketOption(QAbstractSocket::KeepAliveOption, true);
    connect(client, &QTcpSocket::readyRead, this, [this] { Execute(client->readAll()); });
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
