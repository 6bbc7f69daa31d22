#pragma once

#include "common/Clock.h"
#include "common/Commands.h"
#include "common/ErrorLog.h"

#include <QTcpServer>

namespace dv::mainwindow {

/// Lets one TCP client at a time press Stop all, Start and Hold with "#STOP!", "#START!", "#HOLD!" and "#CONT!".
/// There is no login, and nothing is ever sent back.
///
/// The port is held for as long as the program runs, also while a client is served, so that no other program can
/// take it and receive the controller's commands. A second client is accepted and closed at once.
class ExternalControl : public QObject {
public:
    static constexpr quint16 StandardPort = 22761;
    /// How often a port that could not be had is tried again.
    static constexpr Milliseconds RetryInterval{5000};
    /// How much of the text that came before an arrival is searched with it: a command may come in pieces.
    static constexpr qsizetype RememberedBytes = 256;

    ExternalControl(Commands& commands, ErrorLog& errors);
    ~ExternalControl() override;

    /// Drops a client that is connected. 0 takes a free port. A port that cannot be had, such as one that another
    /// program on this computer holds, is reported in a box and the error log, once until it is had again.
    void Listen(quint16 wantedPort);
    /// The periodic job: listens again on the port if listening failed or was lost.
    void KeepListening();
    quint16 Port() const { return port; }
    bool IsListening() const { return server.isListening(); }
    bool IsServing() const { return client != nullptr; }

private:
    void Accept();
    void DropClient();
    void Receive(const QByteArray& bytes);
    void Fail(const QString& reason);

    Commands& commands;
    ErrorLog& errors;
    QTcpServer server;
    QTcpSocket* client = nullptr;
    /// What the client sent since its last command, at most `RememberedBytes`.
    QByteArray received;
    quint16 port = 0;
    bool failureTold = false;
};

} // namespace dv::mainwindow
