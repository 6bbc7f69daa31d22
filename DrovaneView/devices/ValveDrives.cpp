#include "devices/ValveDrives.h"

namespace dv::devices {
namespace {

constexpr char Escape = 27;

QByteArray TwoDigits(int number)
{
    return QByteArray::number(number).rightJustified(2, '0');
}

Result<QByteArray> BestaCommand(int address, int position)
{
    constexpr int LargestByte = 255;
    if (address < 0 || address + position > LargestByte)
        return Failure{"Address and position do not fit the command of a Besta valve"};
    const char bytes[] = {'*', char(address), char(position), 0, char(address + position)};
    return QByteArray(bytes, std::size(bytes));
}

} // namespace

Result<QByteArray> FormatValveCommand(const ValveConfig& valve, int position)
{
    // Only the Kronlab drive can synchronise; the others go to position 1 instead.
    const int target = std::max(position, 1);
    const bool twoPositions = valve.Positions <= 2;
    const QByteArray address = QByteArray::number(valve.Address);
    const QByteArray number = QByteArray::number(target);
    const auto byPosition = [&](const char* first, const char* second) {
        return twoPositions ? QByteArray(target == 1 ? first : second) : number;
    };

    switch (valve.Type) {
    case ValveDriveType::KronlabHsa: {
        const QByteArray move = position == 0 ? QByteArray("04") : "06" + TwoDigits(position);
        return Escape + TwoDigits(valve.Address) + move + "\r\n";
    }
    case ValveDriveType::Besta: return BestaCommand(valve.Address, target);
    case ValveDriveType::Rheodyne: return 'G' + address + 'P' + number + "\r\n";
    case ValveDriveType::Knauer: return byPosition("L", "I") + '\r';
    case ValveDriveType::Vici: return address + "GO" + byPosition("A", "B") + '\r' + address + "CP\r";
    default: return QByteArray();
    }
}

bool IsValveAnswerComplete(ValveDriveType type, const QByteArray& answer)
{
    switch (type) {
    case ValveDriveType::KronlabHsa: return answer.contains(Escape);
    case ValveDriveType::Besta: return answer.contains('#');
    case ValveDriveType::Rheodyne: return answer.contains("\r\n");
    case ValveDriveType::Knauer: return answer.contains("OK");
    case ValveDriveType::Vici: return answer.contains("Position is") && answer.endsWith('\r');
    default: return true;
    }
}

} // namespace dv::devices
