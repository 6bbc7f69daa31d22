#include "manualcontrol/DispenserLines.h"

namespace dv::manualcontrol {
namespace {

/// A pump begins its answer with such a byte while the line turns round.
constexpr unsigned char FirstNoiseByte = 250;

} // namespace

bool DispenserLines::Send(PortNumber port, const QByteArray& frame, Awaited awaited)
{
    Line& line = lines[port];
    if (line.Pending.empty()) {
        // An answer that came after its time was up would be taken for this frame's, and so would all that follow.
        Receive(port, line);
        line = {};
    }
    if (!ports.Send(port, frame))
        return false;
    line.Pending.push_back(awaited);
    return true;
}

std::optional<int> DispenserLines::OwnerOf(PortNumber port) const
{
    const auto found = lines.find(port);
    if (found == lines.end() || found->second.Pending.empty())
        return std::nullopt;
    return found->second.Pending.front().Dispenser;
}

std::vector<DispenserLines::Reply> DispenserLines::Collect(PortNumber port)
{
    Line& line = lines[port];
    std::vector<Reply> replies;
    const auto reply = [&](std::optional<PumpAnswer> answer) {
        replies.push_back({line.Pending.front(), std::move(answer)});
        line.Pending.pop_front();
        line.SilentTicks = 0;
    };

    Receive(port, line);
    while (!line.Pending.empty() && line.Received.contains('\n')) {
        const qsizetype end = line.Received.indexOf('\n');
        const auto answer = PumpAnswer::Parse(line.Received.left(std::max<qsizetype>(end - 1, 0)));
        line.Received.remove(0, end + 1);
        if (answer)
            reply(answer);
    }
    if (replies.empty() && ++line.SilentTicks > SilentTickLimit)
        reply(std::nullopt);
    return replies;
}

void DispenserLines::Outdate(int dispenser)
{
    for (auto& [port, line] : lines) {
        for (Awaited& awaited : line.Pending) {
            if (awaited.Dispenser == dispenser)
                awaited.For = Asked::Outdated;
        }
    }
}

void DispenserLines::Receive(PortNumber port, Line& line)
{
    QByteArray bytes = ports.Take(port);
    if (!bytes.isEmpty() && port < devices::BoardSerialLine)
        ports.WriteDebugTerminal(bytes, devices::TraceColour::Dispenser);
    line.Received += bytes.removeIf([](unsigned char byte) { return byte >= FirstNoiseByte; });
}

} // namespace dv::manualcontrol
