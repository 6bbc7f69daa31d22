#pragma once

#include "common/InstrumentRecords.h"
#include "common/Text.h"
#include "support/FakeS1025.h"

#include <QRegularExpression>

/// Instruments at the end of a line. They speak the real bytes, and have no clock of their own.
namespace dv::test {

/// Bytes in, bytes out.
class FakeInstrument {
public:
    virtual ~FakeInstrument() = default;

    /// From the host, in pieces of any size.
    virtual void Write(const QByteArray& bytes) = 0;
    /// What it has sent since the last call.
    virtual QByteArray Read() = 0;
};

/// An instrument that answers each command, or misbehaves as it is told to.
class AnsweringInstrument : public FakeInstrument {
public:
    enum class Manner {
        Prompt,
        /// Neither obeys nor answers.
        Silent,
        /// Obeys, but keeps its answers until it behaves otherwise.
        Late,
        /// Does not obey, and sends noise without end.
        Garbled,
        Refusing
    };

    Manner Behaves = Manner::Prompt;
    /// Every byte it was sent.
    QByteArray Received;
    /// Waits to be read.
    QByteArray Outgoing;

    void Write(const QByteArray& bytes) final
    {
        Received += bytes;
        unread += bytes;
        while (const qsizetype length = CommandLength(unread)) {
            const QByteArray command = unread.left(length);
            unread.remove(0, length);
            if (!Hear(command))
                continue;
            if (Behaves == Manner::Refusing)
                Outgoing += Refusal();
            else if (Behaves == Manner::Prompt || Behaves == Manner::Late)
                Outgoing += Obey(command);
        }
    }

    QByteArray Read() final
    {
        if (Behaves == Manner::Garbled)
            return QByteArray(NoiseLength, '\xFE');
        return Behaves == Manner::Late ? QByteArray() : std::exchange(Outgoing, {});
    }

private:
    static constexpr int NoiseLength = 500;

    /// Of the first command; 0 while it is not whole.
    virtual qsizetype CommandLength(const QByteArray& bytes) const = 0;
    /// False for a command to another instrument on the line.
    virtual bool Hear(const QByteArray&) { return true; }
    virtual QByteArray Obey(const QByteArray& command) = 0;
    virtual QByteArray Refusal() const = 0;

    QByteArray unread;
};

/// A Braxtel interface with a pump system behind it. It echoes each frame. Of a downloaded program it only applies
/// the rows at time 0: for what comes later, set `Flow` and `Solvents`, or use the pump adapter.
class FakeBraxtel final : public AnsweringInstrument {
public:
    int Address = 1;
    QByteArray Identity = "TR200K";
    /// "EMPTY", "LOADED", "RUN" or "HOLD".
    QByteArray Table = "EMPTY";
    /// "OFF", "ON", "OVER", "UNDER" and so on.
    QByteArray PumpState = "OFF";
    std::array<float, 3> Solvents{100, 0, 0};
    float Flow = 0;
    /// Reported while it is "ON".
    float Pressure = 35;
    /// When set, this answers "ASK": "IN(5) OUT(2)" makes it an event box.
    std::optional<QByteArray> Status;
    /// Every command without its frame, such as "INIT:START".
    QStringList Commands;

    /// The commands without the status queries. The list begins anew.
    QStringList TakeOrders()
    {
        Commands.removeAll("ASK");
        return std::exchange(Commands, {});
    }

private:
    QByteArray Prefix() const { return '#' + QByteArray::number(Address); }
    QByteArray TextOf(const QByteArray& frame) const { return frame.mid(Prefix().size()).chopped(1); }

    qsizetype CommandLength(const QByteArray& bytes) const override { return bytes.indexOf('!') + 1; }
    QByteArray Refusal() const override { return " <ERROR>\r\n"; }

    bool Hear(const QByteArray& frame) override
    {
        if (frame.startsWith(Prefix()))
            Commands += FromBytes(TextOf(frame));
        return frame.startsWith(Prefix());
    }

    QByteArray Obey(const QByteArray& frame) override
    {
        const QByteArray text = TextOf(frame);
        QByteArray answer;
        if (text == "ASK")
            answer = "\r\n" + Status.value_or(PumpStatus());
        else if (text == "ID")
            answer = "\r\nDEVICE(1) is " + Identity;
        else if (text.startsWith("TIME="))
            Load(text);
        else
            Execute(text);
        return frame + answer + " <OK>\r\n";
    }

    void Load(const QByteArray& row)
    {
        Table = "LOADED";
        if (row.startsWith("TIME=0.00:"))
            firstRows += row.mid(row.indexOf(':'));
    }

    void Execute(const QByteArray& text)
    {
        for (const QByteArray& command : text.split(':')) {
            const QByteArrayList parts = command.trimmed().split('=');
            Execute(parts.first(), parts.last().split(','));
        }
    }

    void Execute(const QByteArray& word, const QByteArrayList& values)
    {
        if (word == "VALUE") {
            Flow = values.first().toFloat();
        } else if (word == "SOLV") {
            Solvents = {values.value(0).toFloat(), values.value(1).toFloat(), values.value(2).toFloat()};
            PumpState = "ON";
        } else if (word == "INIT") {
            Execute(firstRows);
        } else if (word == "CLEAR") {
            Table = "EMPTY";
            firstRows.clear();
        } else if (word == "STOP" || word == "RESET") {
            PumpState = "OFF";
            SetTable("LOADED");
        } else if (word == "START" || word == "CONT") {
            SetTable("RUN");
        } else if (word == "HOLD") {
            SetTable("HOLD");
        }
    }

    void SetTable(const QByteArray& state)
    {
        if (Table != "EMPTY")
            Table = state;
    }

    QByteArray PumpStatus() const
    {
        const auto [a, b, c] = Solvents;
        return QByteArray("TABLE(" + Table + ")\r\nPUMP(" + PumpState + ")\r\nCONTROL(FLOW)\r\n") +
               ToBytes(
                   QString("SOLV(%1,%2,%3,%4)\r\n").arg(a).arg(b).arg(c).arg(100 - a - b - c) +
                   QString("VALUE(%1)\r\nPRESS(%2)\r\nTIME(0)\r\n").arg(Flow).arg(PumpState == "ON" ? Pressure : 0));
    }

    QByteArray firstRows;
};

/// A serial valve drive of any make, alone on its line.
class FakeValveDrive final : public AnsweringInstrument {
public:
    explicit FakeValveDrive(ValveDriveType type) : type(type) {}

    /// 0 until it has moved.
    int Position = 0;

private:
    static constexpr int BestaLength = 5;

    qsizetype CommandLength(const QByteArray& bytes) const override
    {
        if (type == ValveDriveType::Besta)
            return bytes.size() >= BestaLength ? BestaLength : 0;
        const QByteArray end = type == ValveDriveType::Vici ? "CP\r" : type == ValveDriveType::Knauer ? "\r" : "\r\n";
        return bytes.contains(end) ? bytes.indexOf(end) + end.size() : 0;
    }

    QByteArray Refusal() const override { return "?\r"; }

    QByteArray Obey(const QByteArray& command) override
    {
        switch (type) {
        case ValveDriveType::KronlabHsa: Move(command, "\x1B\\d\\d(?:06(\\d\\d)|04)"); return "\x1B";
        case ValveDriveType::Besta: Position = command[2]; return "#";
        case ValveDriveType::Rheodyne: Move(command, "P(\\d+)"); return "\r\n";
        case ValveDriveType::Knauer: Move(command, "(\\d+|L|I)"); return "OK\r";
        default: Move(command, "GO(\\d+|A|B)"); return "Position is  = " + QByteArray::number(Position) + '\r';
        }
    }

    void Move(const QByteArray& command, const QString& pattern)
    {
        const QString target = QRegularExpression(pattern).match(FromBytes(command)).captured(1);
        Position = target == "I" || target == "B" ? 2 : std::max(target.toInt(), 1);
    }

    ValveDriveType type;
};

/// The S1025 pump as an instrument.
class FakePump final : public FakeInstrument, public FakeS1025 {
public:
    void Write(const QByteArray& bytes) override { FakeS1025::Write(bytes.toStdString()); }
    QByteArray Read() override { return QByteArray::fromStdString(FakeS1025::Read()); }
};

} // namespace dv::test
