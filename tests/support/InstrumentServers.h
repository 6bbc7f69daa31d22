#pragma once

#include "support/FakeInstruments.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

/// A fake instrument at the end of a real line. It is served by the event loop, and destroying the server unplugs it.
namespace dv::test {

inline constexpr std::chrono::milliseconds InstrumentServicePeriod{2};

/// Behind a pseudo-terminal, which the program opens as a serial port.
class TerminalServer {
public:
    explicit TerminalServer(FakeInstrument& instrument) : master(posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK))
    {
        EXPECT_TRUE(master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0);
        QObject::connect(&service, &QTimer::timeout, [this, &instrument] { Serve(instrument); });
        service.start(InstrumentServicePeriod);
    }
    ~TerminalServer() { close(master); }

    /// For the settings' `SerialPorts`.
    QString Device() const { return ptsname(master); }

private:
    void Serve(FakeInstrument& instrument)
    {
        char bytes[4096];
        if (const ssize_t count = read(master, bytes, sizeof bytes); count > 0)
            instrument.Write(QByteArray(bytes, count));
        unsent += instrument.Read();
        if (const ssize_t count = unsent.isEmpty() ? 0 : write(master, unsent.data(), unsent.size()); count > 0)
            unsent.remove(0, count);
    }

    int master;
    QByteArray unsent;
    QTimer service;
};

/// Behind a free port of 127.0.0.1, as a serial-to-network converter.
class SocketServer {
public:
    explicit SocketServer(FakeInstrument& instrument) : instrument(instrument)
    {
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
        QObject::connect(&service, &QTimer::timeout, [this] { Serve(); });
        service.start(InstrumentServicePeriod);
    }

    /// For the settings' `SocketLinks`.
    QString Port() const { return QString::number(server.serverPort()); }

    /// A test whose clock outruns the real one calls this itself.
    void Serve()
    {
        if (server.hasPendingConnections())
            client = server.nextPendingConnection();
        if (!client || client->state() != QAbstractSocket::ConnectedState)
            return;
        instrument.Write(client->readAll());
        client->write(instrument.Read());
        client->flush();
    }

private:
    FakeInstrument& instrument;
    QTcpServer server;
    QPointer<QTcpSocket> client;
    QTimer service;
};

} // namespace dv::test
