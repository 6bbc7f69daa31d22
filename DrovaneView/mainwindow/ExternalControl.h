#pragma once

#include "common/Commands.h"
#include "common/ErrorLog.h"

#include <QTcpServer>

namespace dv::mainwindow {

/// Lets one TCP client at a time press Stop all, Start and Hold with "#STOP!", "#START!", "#HOLD!" and "#CONT!".
/// There is no login, and nothing is ever sent back.
class ExternalControl : public QObject {
public:
    static constexpr quint16 StandardPort = 22761;

    ExternalControl(Commands& commands, ErrorLog& errors);
    ~ExternalControl() override;

    /// Drops a client that is connected. 0 takes a free port. A port that cannot be had, such as one that another
    /// program on this computer holds, is reported in a box and the error log.
    void Listen(quint16 wantedPort);
    quint16 Port() const { return port; }
    /// False while a client is served.
    bool IsListening() const { return server.isListening(); }

private:
    void Accept();
    void DropClient();
    void Execute(const QByteArray& text);

    Commands& commands;
    ErrorLog& errors;
    QTcpServer server;
    QTcpSocket* client = nullptr;
    quint16 port = 0;
};

} // namespace dv::mainwindow
