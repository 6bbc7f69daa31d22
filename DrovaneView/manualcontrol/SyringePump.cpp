#include "manualcontrol/SyringePump.h"

#include "common/Text.h"

namespace dv::manualcontrol {
namespace {

using enum SyringeModel::Family;

constexpr std::array<SyringeModel, 16> Models{{
    {24000, 8, false, EightPort, false},        // 8 Pos (XL3000)
    {48000, 2, false, Plain, false},            // 2 Pos
    {48000, 2, true, Plain, false},             // 2 Pos (High Res)
    {48000, 3, false, Plain, false},            // 3 Pos
    {48000, 3, true, Plain, false},             // 3 Pos (High Res)
    {48000, 6, false, Plain, false},            // 6 Pos
    {48000, 6, true, Plain, false},             // 6 Pos (High Res)
    {48000, 9, false, Plain, false},            // 9 Pos
    {48000, 9, true, Plain, true},              // 9 Pos (High Res)
    {24000, 2, false, TwoPortFixedForce, true}, // 2 Pos (XCalibur)
    {24000, 3, false, Plain, true},             // 3 Pos (XCalibur)
    {24000, 4, false, Plain, true},             // 4 Pos (XCalibur)
    {24000, 6, false, Plain, true},             // 6 Pos (XCalibur)
    {24000, 9, false, Plain, true},             // 9 Pos (XCalibur)
    {1000, 2, false, SpeedCoded, true},         // 2 Pos (XE1000)
    {24000, 3, false, Plain, true},             // 3 Pos (XL3000)
}};

constexpr int InOutValve = 2;
/// The shorter way is judged on a circle of this many ports, whatever the valve has.
constexpr int ValveCircle = 8;
/// A speed code is the time of a full stroke in tenths of a second.
constexpr double MinSpeedCode = 20, MaxSpeedCode = 600;
constexpr int ReadyBit = 0x20, ErrorBits = 0x0F;

QByteArray Digits(int number)
{
    return QByteArray::number(number);
}

QByteArray Frame(int address, const QByteArray& commands)
{
    return '/' + Digits(address) + commands + '\r';
}

QByteArray InitCommands(const SyringeModel& model, const StartPositions& start)
{
    const QByteArray force = Digits(start.Force);
    const QByteArray resolution = model.HighResolution ? "N2R" : "N1R";
    switch (model.Is) {
    case SpeedCoded: return "Z8R";
    case TwoPortFixedForce: return "Z1N1R";
    case EightPort: return (start.InputPort == 1 ? 'Z' : 'Y') + force + resolution;
    case Plain: break;
    }
    if (start.OutputPort == 0)
        return 'Z' + force + resolution;
    return 'Z' + force + ',' + Digits(start.InputPort) + ',' + Digits(start.OutputPort) + resolution;
}

} // namespace

std::optional<SyringeModel> SyringeModelOf(int syringeType)
{
    return InRange(syringeType, 1, Models.size()) ? std::optional(Models[syringeType - 1]) : std::nullopt;
}

QByteArray PlungerFrame(int address, int steps)
{
    return Frame(address, 'A' + Digits(steps) + 'R');
}

QByteArray SpeedFrame(int address, const SyringeModel& model, int speed)
{
    if (model.Is != SpeedCoded)
        return Frame(address, 'V' + Digits(speed) + 'R');
    const double code = std::clamp(10 * StrokeSecondsAtUnitSpeed / speed, MinSpeedCode, MaxSpeedCode);
    return Frame(address, 'S' + Digits(RoundToWhole(code)) + 'R');
}

QByteArray ValveFrame(int address, const SyringeModel& model, int from, int to)
{
    if (model.ValveKind == InOutValve)
        return Frame(address, to == 1 ? "IR" : "OR") + '\n';
    const bool clockwise = to > from ? to - from < ValveCircle / 2 : from - to >= ValveCircle / 2;
    return Frame(address, (clockwise ? 'I' : 'O') + Digits(to) + 'R');
}

QByteArray InitFrame(int address, const SyringeModel& model, const StartPositions& start)
{
    return Frame(address, InitCommands(model, start)) + '\n';
}

int ValvePositionAfterInit(const SyringeModel& model, const StartPositions& start)
{
    if (model.Is == EightPort)
        return start.InputPort == 1 ? 1 : model.ValveKind;
    return start.OutputPort == 0 ? 1 : start.OutputPort;
}

QByteArray PositionQuery(int address)
{
    return Frame(address, "?");
}

QByteArray StatusQuery(int address)
{
    return Frame(address, "Q");
}

QByteArray TerminateFrame(int address)
{
    return Frame(address, "TR");
}

QString ErrorTextOf(PumpError error)
{
    switch (static_cast<int>(error)) {
    case 1: return "Initialisation Error";
    case 2:
    case 3:
    case 4:
    case 11: return "Program Error";
    case 6:
    case 8: return "Firmware Error";
    case 9: return "Piston blocked !";
    case 10: return "Valve blocked !";
    default: return {};
    }
}

std::optional<PumpAnswer> PumpAnswer::Parse(const QByteArray& line)
{
    constexpr int StatusAt = 2;
    const qsizetype start = line.indexOf('/');
    if (start < 0 || line.size() <= start + StatusAt)
        return std::nullopt;

    const int status = static_cast<unsigned char>(line[start + StatusAt]);
    // The last character is the end mark.
    const QByteArray rest = line.mid(start + StatusAt + 1);
    const QByteArray data = rest.left(rest.size() - 1);
    PumpAnswer answer{line.mid(start, StatusAt + 1) + data, (status & ReadyBit) != 0,
                      static_cast<PumpError>(status & ErrorBits), std::nullopt};
    bool isNumber = false;
    if (const int steps = data.toInt(&isNumber); isNumber)
        answer.Position = steps;
    return answer;
}

} // namespace dv::manualcontrol
