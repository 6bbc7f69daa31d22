#pragma once

#include "common/BoardLibrary.h"
#include "common/Configuration.h"
#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "devices/Hardware.h"

namespace dv::devices {

inline constexpr PortNumber LastSerialPort = 16;
inline constexpr PortNumber BoardSerialLine = 25;

/// The port of TCP link 1 to 8.
constexpr PortNumber LinkPort(int link)
{
    return LastSerialPort + link;
}

namespace TraceColour {
inline constexpr QColor Frame{0, 0, 255}, Valve{0, 128, 0}, Dispenser{128, 0, 0}, Received{0, 0, 0}, Error{255, 0, 0};
}

enum class PortChoice {
    /// Those of the enabled interfaces, dispensers and serial valve drives; a failure is reported.
    Configured,
    /// All 16, for the monitor; a failure is silent.
    All
};

/// The serial ports, the TCP links and the board's serial line. Each has one receive buffer, which goes to whoever
/// takes it first. In demo mode no line is ever opened, written or read.
class Ports : public QObject {
    Q_OBJECT
public:
    Ports(Hardware& hardware, BoardLibrary& board, const Configuration& config, const Settings& settings,
          Operator& user, ErrorLog& errors);

    /// Opens the chosen ports with the stop bits now configured and closes the others. True when none failed.
    bool OpenSerialPorts(PortChoice choice = PortChoice::Configured);
    /// The port 1 to 16 was chosen and has not failed; so also in demo mode.
    bool SerialPortOpen(PortNumber port) const;

    /// Begins to connect the enabled links. LinkStartup calls it and waits for them.
    void ConnectLinks();
    /// The settings name link 1 to 8, and it was not given up.
    bool LinkEnabled(int link) const;
    /// For the rest of the program's run.
    void DisableLink(int link);
    void CloseAll();

    /// Send would write: the port is open, the link is connected, or it is the board's line.
    bool IsOpen(PortNumber port) const;
    /// The bytes go out as they are. False, without a message, when the line is not open.
    bool Send(PortNumber port, const QByteArray& bytes);
    /// Empties the line's receive buffer. Of a long flood only the newest bytes are kept.
    QByteArray Take(PortNumber port);
    /// Fills the receive buffers, and logs and closes a line that has broken.
    void Poll();

    void WriteDebugTerminal(const QByteArray& bytes, const QColor& colour);
    /// In red when it holds "<ERROR>", not at all when it holds only a part of that, and otherwise in black.
    void TraceReceived(const QByteArray& bytes);

    /// The board's firmware and library are new enough to be asked for what their serial line has received.
    bool BoardLineReadable = false;
    /// The monitor has the lines: no command is sent, no answer collected and no status asked. The relay goes on.
    bool SerialTrafficStopped = false;

signals:
    /// For the serial monitor's terminal.
    void Traced(const QString& text, const QColor& colour);
    /// Stop all has taken the lines back from the monitor.
    void TrafficResumed();

private:
    struct Port {
        std::unique_ptr<Line> Open;
        QByteArray Received;
        /// A serial port that is in use, or a link that is enabled.
        bool Wanted = false;
        int StopBits = 1;
    };

    /// Nothing for a port that no device uses.
    std::optional<int> StopBitsOn(PortNumber port) const;
    bool OpenSerialPort(PortNumber port, int stopBits);
    void Receive(PortNumber port);
    void CloseBroken(PortNumber port, const Failure& failure);

    Hardware& hardware;
    BoardLibrary& board;
    const Configuration& config;
    const Settings& settings;
    Operator& user;
    ErrorLog& errors;
    Numbered<Port, BoardSerialLine> ports;
};

} // namespace dv::devices
