#pragma once

#include "devices/Ports.h"
#include "manualcontrol/SyringePump.h"

#include <deque>
#include <map>

namespace dv::manualcontrol {

/// Pairs the syringe pumps' answers with the frames that asked for them. An answer does not say whose it is, so on
/// each line they are taken in the order of the frames.
class DispenserLines {
public:
    enum class Asked {
        Command,
        Position,
        Status,
        Terminate,
        /// Overtaken by a stop: the answer keeps its place in the order, but says nothing any more.
        Outdated
    };

    struct Awaited {
        int Dispenser = 0;
        Asked For = Asked::Position;
    };

    struct Reply {
        Awaited To;
        /// Nothing when the time is up.
        std::optional<PumpAnswer> Answer;
    };

    /// A frame is given up when more ticks than these have passed.
    static constexpr int SilentTickLimit = 20;

    explicit DispenserLines(devices::Ports& ports) : ports(ports) {}

    /// False, and nothing is awaited, when the line is not open.
    bool Send(PortNumber port, const QByteArray& frame, Awaited awaited);
    /// The dispenser whose answer comes next; nothing while the line is free.
    std::optional<int> OwnerOf(PortNumber port) const;
    /// One tick of waiting on a line that is not free.
    std::vector<Reply> Collect(PortNumber port);
    void Outdate(int dispenser);

private:
    struct Line {
        std::deque<Awaited> Pending;
        QByteArray Received;
        int SilentTicks = 0;
    };

    void Receive(PortNumber port, Line& line);

    devices::Ports& ports;
    std::map<PortNumber, Line> lines;
};

} // namespace dv::manualcontrol
