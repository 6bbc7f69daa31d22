#include "common/DeviceStates.h"

namespace dv {

QString DeviceKey::Valve(int valve, int positions)
{
    return QString("Valve %1 ( %2 Pos )").arg(valve).arg(positions);
}

QString DeviceKey::DispenserValve(int dispenser, int positions)
{
    return QString("Dispenser Valve %1 ( %2 Pos )").arg(dispenser).arg(positions);
}

QString DeviceKey::DigitalInput(int input)
{
    return "Digital Input No. " + QString::number(input);
}

QString DeviceKey::DigitalOutput(int output)
{
    return "Digital Output No. " + QString::number(output);
}

QString DeviceKey::HeaterReady(int zone)
{
    return "Heater Ready " + QString::number(zone);
}

QString DeviceKey::VirtualSwitch(int number)
{
    return "Virtual Switch " + QString::number(number);
}

void DeviceStates::ShowDevice(const QString& key, int state)
{
    states[key] = state;
    emit DeviceShown(key, state);
}

void DeviceStates::ShowInformation(const QString& text)
{
    information = text;
    emit InformationShown(information);
}

std::optional<int> DeviceStates::StateOf(const QString& key) const
{
    const auto found = states.constFind(key);
    return found == states.cend() ? std::nullopt : std::optional(*found);
}

} // namespace dv
