#pragma once

#include "common/DeviceStates.h"
#include "devices/CommandRing.h"
#include "devices/Ports.h"
#include "devices/RunLink.h"

namespace dv::security {
class Protocol;
}

namespace dv::devices {

enum class WriteProtocol : bool { No, Yes };

/// Every valve is switched here, under the locking rules.
class Valves : public QObject {
    Q_OBJECT
public:
    /// As a valve: resets them all, whatever the position and the rules.
    static constexpr int AllValves = 0;
    /// As a position. A step beyond the last position does nothing.
    static constexpr int Synchronize = 0, NextPosition = -1;

    Valves(BoardLibrary& board, CommandRing& ring, Ports& ports, RunLink& run, const Configuration& config,
           const Settings& settings, DeviceStates& deviceStates, security::Protocol& protocol, Operator& user,
           ErrorLog& errors);

    /// Switches, now or after the dead time, and at once records, shows and reports the position. A refusal shows
    /// its message and changes nothing. The caller checks the user's right.
    void SetValvePosition(int valve, int position, const Origin& origin,
                          WriteProtocol writeProtocol = WriteProtocol::Yes);
    /// Brings each valve to position 1, without protocol lines.
    void ResetValvePositions();
    /// Carries out a deferred switch. If a rule forbids it now, the valve shows where it really stands.
    void SwitchNow(int valve, int position);

    /// The position last asked for; 0 until there is one, and for a valve that does not exist.
    int ValvePosition(int valve) const { return InRange(valve, 1, MaxValves) ? states[valve].Asked : 0; }

signals:
    void PositionChanged(int valve, int position);

private:
    struct State {
        int Asked = 0;
        int Reached = 0;
        int Deferred = 0;
    };

    /// `code` is a position or Synchronize. Reports what stands in the way.
    bool MaySwitch(int valve, int code);
    bool IsUnlocked(int valve, int position);
    bool IsWritable(int valve, int code);
    void ResetAllValves(WriteProtocol writeProtocol);
    void Drive(int valve, int code);
    void Record(int valve, int position);
    void Trace(int valve, int code);
    void LogFault(const QString& text);

    BoardLibrary& board;
    CommandRing& ring;
    Ports& ports;
    RunLink& run;
    const Configuration& config;
    const Settings& settings;
    DeviceStates& deviceStates;
    security::Protocol& protocol;
    Operator& user;
    ErrorLog& errors;
    Numbered<State, MaxValves> states;
};

} // namespace dv::devices
