#include "devices/ValvePanel.h"

#include "security/Administration.h"

namespace dv::devices {

ValvePanel::ValvePanel(Valves& valves, const Configuration& config, DisplayValues& displays,
                       security::Administration& administration)
    : valves(valves), config(config), displays(displays), administration(administration)
{
    connect(&valves, &Valves::PositionChanged, this, [this](int valve) {
        if (valve == valveNo)
            ChooseValve(valve);
    });
    TakeConfiguration();
}

void ValvePanel::ChooseValve(int valve)
{
    valveNo = std::clamp(valve, 0, LastValve());
    const int position = valves.ValvePosition(valveNo);
    ChoosePosition(InRange(position, 1, LastPosition()) ? position : 1);
}

void ValvePanel::ChoosePosition(int position)
{
    valvePos = std::max(std::min(position, LastPosition()), 0);
    displays.SetText(Display::ValveControl, Label());
    emit Changed();
}

void ValvePanel::Set()
{
    if (administration.CheckAuthority(security::Authority::ManualDeviceControl))
        valves.SetValvePosition(valveNo, valvePos, {"Manual setting"});
}

QString ValvePanel::Label() const
{
    constexpr int ValveWidth = 12;
    constexpr int PositionWidth = 14;
    if (LastValve() == 0)
        return "-                       - ";
    if (valveNo == Valves::AllValves)
        return "All Valves          Reset      ";
    const QString position = valvePos == Valves::Synchronize
                                 ? "         Sync    "
                                 : ("     Position " + QString::number(valvePos)).right(PositionWidth);
    return ("Valve " + QString::number(valveNo)).leftJustified(ValveWidth) + "   " + position;
}

} // namespace dv::devices
