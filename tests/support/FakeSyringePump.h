#pragma once

#include "common/Clock.h"
#include "support/FakeInstruments.h"

namespace dv::test {

/// A syringe pump whose plunger takes its time. It answers only to its own address, so several can share a line.
class FakeSyringePump final : public AnsweringInstrument {
public:
    static constexpr int NotInitialised = 7, PistonBlocked = 9, Overflow = 15;

    FakeSyringePump(const Clock& clock, int address, int fullStroke = 24000)
        : clock(clock), prefix('/' + QByteArray::number(address)), fullStroke(fullStroke)
    {}

    /// Reported, and no command but the initialisation obeyed, until that clears it.
    int Error = 0;
    /// The plunger sticks when it comes to this position.
    std::optional<int> BlocksAt;
    /// So many commands are not taken, and answered with the code Overflow.
    int Overflows = 0;
    /// Every frame but the queries, without address and ending: "I2R", "A24000R", "TR".
    QStringList Commands;
    /// Of the plunger moves that it has begun.
    std::vector<int> Targets;

    int Position()
    {
        const double travelled = InSeconds(clock.Monotonic() - since) * stepsPerSecond;
        const int reach = static_cast<int>(std::min<double>(travelled, std::abs(target - origin)));
        const int position = origin + (target > origin ? reach : -reach);
        if (!BlocksAt || !InRange(*BlocksAt, std::min(origin, position), std::max(origin, position)))
            return position;
        Error = PistonBlocked;
        return origin = target = *std::exchange(BlocksAt, std::nullopt);
    }

    bool IsMoving() { return Position() != target; }

private:
    QByteArray TextOf(const QByteArray& frame) const { return frame.trimmed().mid(prefix.size()); }

    qsizetype CommandLength(const QByteArray& bytes) const override { return bytes.indexOf('\r') + 1; }
    QByteArray Refusal() const override { return Answer(true, 2); }

    bool Hear(const QByteArray& frame) override
    {
        const bool own = frame.trimmed().startsWith(prefix);
        if (own && TextOf(frame).endsWith('R'))
            Commands += FromBytes(TextOf(frame));
        return own;
    }

    QByteArray Obey(const QByteArray& frame) override
    {
        const QByteArray text = TextOf(frame);
        const bool moving = IsMoving();
        if (!text.endsWith('R'))
            return Answer(!moving, Error, text == "?" ? QByteArray::number(Position()) : QByteArray());
        if (Overflows > 0 || (moving && text != "TR")) {
            Overflows = std::max(Overflows - 1, 0);
            return Answer(!moving, Overflow);
        }
        Execute(text.front(), text.mid(1).chopped(1).toInt());
        return Answer(Error != 0, Error);
    }

    void Execute(char letter, int number)
    {
        if (letter == 'Z' || letter == 'Y') {
            Error = origin = target = 0;
        } else if (letter == 'T') {
            origin = target = Position();
        } else if (letter == 'V') {
            stepsPerSecond = fullStroke * number / 5800.0;
            origin = target;
        } else if (letter == 'A' && Error == 0) {
            origin = std::exchange(target, number);
            since = clock.Monotonic();
            Targets.push_back(number);
        }
    }

    static QByteArray Answer(bool ready, int error, const QByteArray& data = {})
    {
        return QByteArray("\xFF/0") + static_cast<char>((ready ? 0x60 : 0x40) | error) + data + "\x03\r\n";
    }

    const Clock& clock;
    QByteArray prefix;
    int fullStroke;
    double stepsPerSecond = 6000;
    int origin = 0;
    int target = 0;
    Milliseconds since{};
};

} // namespace dv::test
