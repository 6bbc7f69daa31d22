#include "devices/InterfaceStatus.h"

#include "common/Text.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace dv::devices {
namespace {

/// The lines of a pump system's status.
enum StatusLine { TableLine, PumpLine, ControlLine, SolventLine, FlowLine, PressureLine };

constexpr int EventBoxInputs = 8;
constexpr int EventBoxOutputs = 2;
constexpr int LongestQuote = 80;
constexpr float DemoPressure = 40;
constexpr double DemoPressureNoise = 3;

QStringList LinesOf(const QString& answer)
{
    static const QRegularExpression lineEnd("[\x1B\r\n]");
    return answer.split(lineEnd, Qt::SkipEmptyParts);
}

/// "ON" of "PUMP(ON)".
QString ContentOf(const QString& line)
{
    return line.section('(', 1).section(')', 0, 0);
}

/// The 5 of "IN(5)".
std::optional<SwitchBits> BitsBehind(const QString& answer, const QString& word)
{
    const qsizetype start = answer.indexOf(word) + word.size() + 1;
    const qsizetype end = answer.indexOf(')', start);
    bool isNumber = false;
    const short bits = answer.mid(start, end - start).toShort(&isNumber);
    return isNumber && end >= 0 ? std::optional(static_cast<SwitchBits>(bits)) : std::nullopt;
}

void CopyBits(SwitchBits from, int count, SwitchBits& to, int shift)
{
    for (int number = 1; number <= count; ++number)
        SetBit(to, number + shift, BitOf(from, number));
}

} // namespace

QString ClockText(float minutes)
{
    const auto hundredths = RoundToWhole<std::int64_t>(minutes * 100.0);
    const auto wholeMinutes = hundredths / 100;
    return FormatInvariant(wholeMinutes / 60, "00") + ':' + FormatInvariant(wholeMinutes % 60, "00") + ':' +
           FormatInvariant(static_cast<double>(hundredths % 100) * 0.6, "00");
}

InterfaceStatus::InterfaceStatus(const CommandRing& ring, Pumps& pumps, SwitchStates& switches, RunLink& run,
                                 const RunState& runState, const Configuration& config, const Settings& settings,
                                 Commands& commands, DisplayValues& displays, Operator& user, ErrorLog& errors)
    : ring(ring), pumps(pumps), switches(switches), run(run), runState(runState), config(config), settings(settings),
      commands(commands), displays(displays), user(user), errors(errors)
{
    ids.fill("INTERFACE");
}

void InterfaceStatus::ParsePumpStatus(BraxtelDeviceNo device, MessageType type, const QString& answer)
{
    if (type == MessageType::Identity)
        TakeIdentity(device, answer);
    if (type != MessageType::Status)
        return;

    if (device == BraxtelDeviceNo::MinorPump)
        TakeMinorStatus(LinesOf(answer));
    else if (device == BraxtelDeviceNo::EventBox)
        TakeEventBoxStatus(answer);
    else if (device == BraxtelDeviceNo::MajorPump && !TakeMajorStatus(LinesOf(answer)))
        return;
    ShowRunTime();
}

void InterfaceStatus::TakeIdentity(BraxtelDeviceNo device, const QString& answer)
{
    const qsizetype first = answer.indexOf("TR");
    const qsizetype last = answer.indexOf('K');
    if (settings.DemoMode)
        ids[NumberOf(device)] = "TR";
    else if (first >= 0 && last > first)
        ids[NumberOf(device)] = answer.mid(first, last - first + 1);
}

bool InterfaceStatus::TakeMajorStatus(const QStringList& lines)
{
    if (IsMajorPumpSimulated(config, settings))
        SimulateMajorStatus();
    if (!lines.value(SolventLine).startsWith("SOLV"))
        return true;
    PumpSystemState& pump = pumps.State(Pump::Major);
    const QStringList shares = ContentOf(lines[SolventLine]).split(',');
    for (int solvent = 0; solvent < std::min<qsizetype>(shares.size(), SolventCount); ++solvent)
        pump.Solvents[solvent] = ParseNumber(shares[solvent]);

    if (!lines.value(FlowLine).startsWith("VALUE"))
        return false;
    pump.Flow = ParseNumber(ContentOf(lines[FlowLine]));

    if (!lines.value(PressureLine).startsWith("PRESS"))
        return false;
    pump.Pressure = PressureIn(lines[PressureLine]);
    CheckPressure();

    if (!lines[PumpLine].startsWith("PUMP"))
        return false;
    TakePumpState(lines[PumpLine]);

    if (!lines[TableLine].startsWith("TABLE"))
        return false;
    TakeTableState(lines[TableLine]);
    ShowMajorPump();
    return true;
}

void InterfaceStatus::SimulateMajorStatus()
{
    PumpSystemState& pump = pumps.State(Pump::Major);
    if (!runState.HoldActive)
        pumps.FollowSimulatedProgram(runState.RunPosition);
    // Outside demo mode a made-up pressure could end up in the record of a real run.
    if (settings.DemoMode) {
        const auto noise = static_cast<float>(QRandomGenerator::global()->bounded(DemoPressureNoise));
        pump.Pressure = pump.Running ? DemoPressure + noise : 0;
    }
    displays.SetText(Display::PumpStatus, pump.Running ? "ON" : "OFF");
    ShowMajorPump();
}

void InterfaceStatus::TakeMinorStatus(const QStringList& lines)
{
    PumpSystemState& pump = pumps.State(Pump::Minor);
    pump.Running = lines.value(PumpLine) == "PUMP(ON)";
    pump.Flow = ParseNumber(ContentOf(lines.value(FlowLine)));
    pump.Pressure = PressureIn(lines.value(PressureLine));
    displays.SetText(Display::FlowController,
                     FormatInvariant(pump.Pressure, "0.00") + ' ' + Trim(settings.PressureUnit));
}

void InterfaceStatus::TakeEventBoxStatus(const QString& answer)
{
    if (!answer.contains("IN") || !answer.contains("OUT"))
        return;
    const std::optional<SwitchBits> inputs = BitsBehind(answer, "IN");
    const std::optional<SwitchBits> outputs = BitsBehind(answer, "OUT");
    const bool wasReadable = std::exchange(eventBoxReadable, inputs && outputs);
    if (!inputs || !outputs) {
        // It is asked every second; one line says it.
        if (wasReadable)
            errors.LogError("ParsePumpStatus",
                            "Unreadable answer of the Serial Event Box: " + answer.simplified().right(LongestQuote));
        return;
    }
    CopyBits(*inputs, EventBoxInputs, switches.DigitalInputBits, settings.ShiftSerialInputs);
    // While an "OUT=" waits these outputs are out of date, and the next mask built from them would undo it.
    if (!ring.IsWaiting(BraxtelDeviceNo::EventBox, MessageType::Plain))
        CopyBits(*outputs, EventBoxOutputs, switches.DigitalOutputBits, settings.ShiftSerialOutputs);
}

float InterfaceStatus::PressureIn(const QString& line) const
{
    return ParseNumber(ContentOf(line)) * config.PresetValues[Preset::PressureFactor] +
           config.PresetValues[Preset::PressureOffset];
}

bool InterfaceStatus::MajorPumpDelivers() const
{
    const PumpSystemState& pump = pumps.State(Pump::Major);
    return pump.Running && pump.Flow > 0;
}

void InterfaceStatus::CheckPressure()
{
    const float maximum = config.PresetValues[Preset::MajorPump + Preset::MaxPressure];
    if (!MajorPumpDelivers() || pumps.State(Pump::Major).Pressure <= maximum)
        return;
    if (!runState.RunActive)
        return StopForAlarm("Over Pressure", false);
    emit run.HoldRequested();
    user.ShowMessageBox({"Over Pressure !\rTime Control is in Hold and Pumps are stopped !"});
}

void InterfaceStatus::TakePumpState(const QString& line)
{
    const QString state = ContentOf(line);
    if (state == "OVER" && MajorPumpDelivers())
        StopForAlarm("Over Pressure", true);
    else if (state == "UNDER" && MajorPumpDelivers())
        StopForAlarm("Under Pressure", true);
    if (!state.isEmpty())
        displays.SetText(Display::PumpStatus, state);
}

void InterfaceStatus::StopForAlarm(const QString& reason, bool pumpHasStopped)
{
    emit run.StopRequested(reason, pumpHasStopped);
    user.ShowMessageBox({reason + " !\rPumps are stopped !"});
}

void InterfaceStatus::TakeTableState(const QString& line)
{
    const QString state = ContentOf(line);
    if (!run.MethodSetsComposition()) {
        // The pump holds no program of this method, so its table says nothing about the run.
        commands.SetEnabled(Command::StartTimeControl, run.MethodHasLines());
        EnableHoldAndJump(pumps.State(Pump::Major).Running);
    } else if (state == "EMPTY") {
        commands.SetEnabled(Command::StartTimeControl, false);
        commands.SetPressed(Command::StartTimeControl, false);
        commands.SetPressed(Command::HoldTimeControl, false);
        EnableHoldAndJump(false);
    } else if (state == "LOADED" || state == "RUN" || state == "HOLD") {
        commands.SetEnabled(Command::StartTimeControl, true);
        if (state != "HOLD" || runState.RunPosition > 0)
            EnableHoldAndJump(state != "LOADED");
    }
}

void InterfaceStatus::EnableHoldAndJump(bool enabled)
{
    commands.SetEnabled(Command::HoldTimeControl, enabled);
    commands.SetEnabled(Command::JumpTTLine, enabled);
}

void InterfaceStatus::ShowMajorPump()
{
    constexpr std::array SolventDisplays{Display::SolventA, Display::SolventB, Display::SolventC, Display::SolventD};
    const PumpSystemState& pump = pumps.State(Pump::Major);
    for (int solvent = 0; solvent < SolventCount; ++solvent)
        displays.SetText(SolventDisplays[solvent], FormatInvariant(pump.Solvents[solvent], "0.0") + " %");
    displays.SetText(Display::Flowrate, FormatInvariant(pump.Flow, "0.00") + " ml");
    displays.SetText(Display::Pressure, FormatInvariant(pump.Pressure, "0.0") + ' ' + Trim(settings.PressureUnit));
}

void InterfaceStatus::ShowRunTime()
{
    // The word and the position take turns.
    const QString word = run.WaitsForInput() ? "Waiting" : runState.HoldActive ? "Hold" : "";
    if (!word.isEmpty() && displays[Display::ElapsedTime].Text != word)
        displays.SetText(Display::ElapsedTime, word);
    else if (config.ElapsedTimeInMinutes)
        displays.SetText(Display::ElapsedTime, FormatInvariant(runState.RunPosition, "0.00"));
    else
        displays.SetText(Display::ElapsedTime, ClockText(runState.RunPosition));
}

} // namespace dv::devices
