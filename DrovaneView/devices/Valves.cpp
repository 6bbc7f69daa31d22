#include "devices/Valves.h"

#include "common/DeviceNames.h"
#include "common/Text.h"
#include "devices/ValveDrives.h"
#include "security/Protocol.h"

namespace dv::devices {
namespace {

/// Synchronising ends in position 1.
int PositionAfter(int code)
{
    return std::max(code, 1);
}

} // namespace

Valves::Valves(BoardLibrary& board, CommandRing& ring, Ports& ports, RunLink& run, const Configuration& config,
               const Settings& settings, DeviceStates& deviceStates, security::Protocol& protocol, Operator& user,
               ErrorLog& errors)
    : board(board), ring(ring), ports(ports), run(run), config(config), settings(settings), deviceStates(deviceStates),
      protocol(protocol), user(user), errors(errors)
{}

void Valves::SetValvePosition(int valve, int position, const Origin& origin, WriteProtocol writeProtocol)
{
    if (valve == AllValves)
        return ResetAllValves(writeProtocol);
    if (!InRange(valve, 1, MaxValves) || position < NextPosition)
        return LogFault(QString("Valve %1 has no position %2").arg(valve).arg(position));

    State& state = states[valve];
    const int code = position == NextPosition ? state.Asked + 1 : position;
    if (position == NextPosition && code > config.ValveTable[valve].Positions)
        return Trace(valve, 0);
    if (!MaySwitch(valve, code))
        return;

    Record(valve, PositionAfter(code));
    if (run.Defer({SwitchKind::Valve, valve, code, origin}))
        ++state.Deferred;
    else
        Drive(valve, code);
    emit run.Switched({SwitchKind::Valve, valve, position, origin});

    if (writeProtocol == WriteProtocol::Yes) {
        const bool named = !origin.Text.isEmpty() && origin.Text != TimetableOrigin;
        protocol.AddToProtocol(ValveName(config, valve) + " = Position " + QString::number(PositionAfter(code)) +
                               (named ? " (" + origin.Text + ")" : QString()));
    }
}

void Valves::ResetValvePositions()
{
    for (int valve = 1; valve <= config.ValveCount; ++valve)
        SetValvePosition(valve, 1, {}, WriteProtocol::No);
}

void Valves::SwitchNow(int valve, int position)
{
    State& state = states.at(valve);
    state.Deferred = std::max(state.Deferred - 1, 0);
    const bool allowed = MaySwitch(valve, position);
    if (allowed)
        Drive(valve, position);
    // While later switches still wait, the record stays ahead of the valve.
    if ((!allowed || state.Deferred == 0) && state.Asked != state.Reached)
        Record(valve, state.Reached);
}

bool Valves::MaySwitch(int valve, int code)
{
    if (!IsUnlocked(valve, PositionAfter(code)))
        return false;
    if (const int positions = config.ValveTable[valve].Positions; code > positions) {
        user.ShowMessageBox({"Valve " + QString::number(valve) + " can't be set in position " + QString::number(code) +
                             ",\ronly " + QString::number(positions) + " positions are configured !"});
        return false;
    }
    return IsWritable(valve, code);
}

bool Valves::IsUnlocked(int valve, int position)
{
    const auto rule = std::ranges::find_if(config.ValveLockings, [&](const ValveLockingRule& rule) {
        return rule.Valve2 == valve && rule.Position2 == position && ValvePosition(rule.Valve1) == rule.Position1;
    });
    if (rule == config.ValveLockings.end())
        return true;
    user.ShowMessageBox({ValveName(config, valve) + " can't be set in Position " + QString::number(position) +
                             "\rwhile " + ValveName(config, rule->Valve1) + " is in Position " +
                             QString::number(rule->Position1),
                         Severity::Critical});
    return false;
}

bool Valves::IsWritable(int valve, int code)
{
    const Result<QByteArray> command = FormatValveCommand(config.ValveTable[valve], code);
    if (!command)
        LogFault(ValveName(config, valve) + ": " + ToQString(command.Error().Description));
    return static_cast<bool>(command);
}

void Valves::ResetAllValves(WriteProtocol writeProtocol)
{
    for (int valve = 1; valve <= config.ValveCount; ++valve) {
        const ValveConfig& setup = config.ValveTable[valve];
        if (!IsWritable(valve, 1))
            continue;
        if (IsSerialDrive(setup.Type)) {
            Drive(valve, 1);
            ports.WriteDebugTerminal(*FormatValveCommand(setup, 1) + '\n', TraceColour::Valve);
        } else {
            states[valve].Reached = 1;
            Trace(valve, 1);
        }
        Record(valve, 1);
    }
    if (writeProtocol == WriteProtocol::Yes)
        protocol.AddToProtocol("Reset all Valves");
    if (!settings.DemoMode)
        board.SetValve(AllValves, 0);
}

void Valves::Drive(int valve, int code)
{
    const ValveConfig& setup = config.ValveTable[valve];
    states[valve].Reached = PositionAfter(code);
    if (IsSerialDrive(setup.Type))
        return ring.QueueValveCommand(valve, *FormatValveCommand(setup, code));
    if (!settings.DemoMode)
        board.SetValve(setup.Type == ValveDriveType::SolenoidI2C ? valve : setup.Address, code);
    Trace(valve, code);
}

void Valves::Record(int valve, int position)
{
    states[valve].Asked = position;
    deviceStates.ShowDevice(DeviceKey::Valve(valve, config.ValveTable[valve].Positions), position);
    emit PositionChanged(valve, position);
}

void Valves::Trace(int valve, int code)
{
    ports.WriteDebugTerminal("Valve " + QByteArray::number(valve) + " - Addr " +
                                 QByteArray::number(config.ValveTable[valve].Address) + " - Pos " +
                                 QByteArray::number(code) + '\n',
                             TraceColour::Valve);
}

void Valves::LogFault(const QString& text)
{
    errors.LogError("ModDrovaneView - SetValvePosition", text);
}

} // namespace dv::devices
