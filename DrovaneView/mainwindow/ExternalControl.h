#pragma once

#include "common/Clock.h"
#include "common/Commands.h"
#include "common/ErrorLog.h"

#include <QTcpServer>

#include <optional>

namespace dv::mainwindow {

/// Lets one TCP client at a time press Stop all, Start and Hold with "#STOP!", "#START!", "#HOLD!" and "#CONT!".
/// There is no login, and nothing is ever sent back.
///
/// The port is held on every IPv4 and IPv6 address for as long as the program runs, also while a client is served,
/// so that no other program can take it and receive the controller's commands. A second client is closed at once;
/// one that comes while the first is closing is served once that close has been read.
class ExternalControl : public QObject {
public:
    static constexpr quint16 StandardPort = 22761;
    /// How often a port that could not be had is tried again.
    static constexpr Milliseconds RetryInterval{5000};
    /// A command may come in pieces: from its "#" on, this much is kept for the next arrival, for this long.
    static constexpr qsizetype RememberedBytes = 256;
    static constexpr Milliseconds OpeningLifetime{5000};

    ExternalControl(Commands& commands, ErrorLog& errors, const Clock& clock);
    ~ExternalControl() override;

    /// Drops a client that is connected. 0 takes a free port. A port that cannot be had, such as one that another
    /// program on this computer holds, is reported in a box and the error log; so is every later loss of the port
    /// and every time it is had again after that, once each.
    void Listen(quint16 wantedPort);
    /// The periodic job: listens again on the port if listening failed or was lost.
    void KeepListening();
    quint16 Port() const { return port; }
    bool IsListening() const { return server.isListening(); }
    bool IsServing() const { return client != nullptr; }

private:
    void Accept();
    /// Reads what the client sent before it closed, if it has. False while it is still connected.
    bool HasClosed();
    void Refuse(QTcpSocket& connection);
    void DropClient();
    void Receive(const QByteArray& bytes);
    void Lose(const QString& reason);

    Commands& commands;
    ErrorLog& errors;
    const Clock& clock;
    QTcpServer server;
    QTcpSocket* client = nullptr;

    /// The text from a "#" that no "!" has closed yet.
    struct Opening {
        QByteArray Text;
        Milliseconds Since;
    };
    std::optional<Opening> opening;

    quint16 port = 0;
    /// Every change between held and lost is told, but not the first hold.
    enum class PortState { Untried, Held, Lost };
    PortState state = PortState::Untried;
};

} // namespace dv::mainwindow
