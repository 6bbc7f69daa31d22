#include "common/DeviceNames.h"

#include "common/DeviceStates.h"

namespace dv {
namespace {

template <class Name, std::size_t Size>
const Name* Chosen(const std::array<bool, Size>& flags, const std::array<Name, Size>& names, int number)
{
    return InRange(number, 1, Size - 1) && flags[number] ? &names[number] : nullptr;
}

std::optional<QString> NameAt(const QString* name)
{
    return name ? std::optional(*name) : std::nullopt;
}

std::optional<QString> NameAt(const Numbered<QString, MaxValvePositions>* names, int position)
{
    return NameAt(names && InRange(position, 0, MaxValvePositions) ? &(*names)[position] : nullptr);
}

} // namespace

std::optional<QString> UserOutputName(const Configuration& config, int output)
{
    return NameAt(Chosen(config.DeviceDescriptions.OutputFlags, config.DeviceDescriptions.OutputNames, output));
}

std::optional<QString> UserInputName(const Configuration& config, int input)
{
    return NameAt(Chosen(config.DeviceDescriptions.InputFlags, config.DeviceDescriptions.InputNames, input));
}

std::optional<QString> UserValveName(const Configuration& config, int valve)
{
    return NameAt(Chosen(config.DeviceDescriptions.ValveFlags, config.DeviceDescriptions.ValveNames, valve));
}

std::optional<QString> UserValvePositionName(const Configuration& config, int valve, int position)
{
    return NameAt(Chosen(config.DeviceDescriptions.ValveFlags, config.ValvePositionNames, valve), position);
}

std::optional<QString> UserDispenserName(const Configuration& config, int dispenser)
{
    return NameAt(Chosen(config.DispenserNameFlags, config.DispenserNames, dispenser));
}

std::optional<QString> UserDispenserPositionName(const Configuration& config, int dispenser, int position)
{
    return NameAt(Chosen(config.DispenserNameFlags, config.DispenserPositionNames, dispenser), position);
}

QString OutputName(const Configuration& config, int output)
{
    return UserOutputName(config, output).value_or(DeviceKey::DigitalOutput(output));
}

QString InputName(const Configuration& config, int input)
{
    return UserInputName(config, input).value_or(DeviceKey::DigitalInput(input));
}

QString ValveName(const Configuration& config, int valve)
{
    return UserValveName(config, valve).value_or("Valve " + QString::number(valve));
}

QString DispenserName(const Configuration& config, int dispenser)
{
    return UserDispenserName(config, dispenser).value_or("Dispenser " + QString::number(dispenser));
}

QString ChannelName(const Configuration& config, int channel)
{
    return InRange(channel, 1, MaxChannels) ? config.ChannelTable[channel].Name : "Channel " + QString::number(channel);
}

} // namespace dv
