#include "setup/SetupLists.h"

#include "common/DeviceNames.h"
#include "common/Text.h"
#include "devices/Ports.h"
#include "manualcontrol/SyringePump.h"

namespace dv::setup {
namespace {

QStringList Renamed(QStringList entries, const Configuration& config,
                    std::optional<QString> (*userName)(const Configuration&, int))
{
    for (int index = 0; index < entries.size(); ++index)
        entries[index] = userName(config, index + 1).value_or(entries[index]);
    return entries;
}

} // namespace

QStringList NumberedEntries(const QString& prefix, int count)
{
    QStringList entries;
    for (int number = 1; number <= count; ++number)
        entries += prefix + QString::number(number);
    return entries;
}

QStringList AddressEntries()
{
    return QString("123456789ABCDEF").split("", Qt::SkipEmptyParts);
}

QStringList PortEntries(const QString& linkPrefix)
{
    return NumberedEntries("Com ", devices::LastSerialPort)
           << NumberedEntries(linkPrefix, SocketLinkCount) << "KATROMini";
}

QStringList OutputEntries(const Configuration& config)
{
    return Renamed(NumberedEntries("Digital Output No ", DigitalOutputCount), config, UserOutputName);
}

QStringList InputEntries(const Configuration& config)
{
    return Renamed(NumberedEntries("Digital Input No ", DigitalInputCount), config, UserInputName);
}

QString ValveEntry(const Configuration& config, int valve)
{
    return UserValveName(config, valve)
        .value_or(QString("Valve %1 - ( %2 Positions )").arg(valve).arg(config.ValveTable.at(valve).Positions));
}

QStringList ValveEntries(const Configuration& config)
{
    QStringList entries;
    for (int valve = 1; valve <= config.ValveCount; ++valve)
        entries += ValveEntry(config, valve);
    return entries.isEmpty() ? QStringList{" No Valves configured"} : entries;
}

QStringList PositionEntries(const Configuration& config, int valve)
{
    const bool configured = InRange(valve, 1, config.ValveCount) && config.ValveTable[valve].Configured;
    return NumberedEntries("Position ", configured ? config.ValveTable[valve].Positions : 0);
}

QStringList SyringeEntries()
{
    return {"8 Pos (XL3000)",   "2 Pos",
            "2 Pos (High Res)", "3 Pos",
            "3 Pos (High Res)", "6 Pos",
            "6 Pos (High Res)", "9 Pos",
            "9 Pos (High Res)", "2 Pos (XCalibur)",
            "3 Pos (XCalibur)", "4 Pos (XCalibur)",
            "6 Pos (XCalibur)", "9 Pos (XCalibur)",
            "2 Pos (XE1000)",   "3 Pos (XL3000)"};
}

int SyringeValvePositions(int syringeType)
{
    return manualcontrol::SyringeModelOf(syringeType).value_or(manualcontrol::SyringeModel()).ValveKind;
}

QString SourceName(const Configuration& config, int source)
{
    constexpr int Pressure = UserChannelSourceCount - 1, LeftOutChannel = 9;
    if (source == Pressure)
        return "Pump Pressure";
    const int channel = source + 1 < LeftOutChannel ? source + 1 : source + 2;
    return InRange(source, 0, Pressure) ? config.ChannelTable[channel].Name : QString();
}

} // namespace dv::setup
