#include "run/ShortcutKeys.h"

#include "devices/Outputs.h"
#include "devices/Valves.h"
#include "security/Protocol.h"

namespace dv::run {
namespace {

using Operation = FunctionKeyAction::Operation;

constexpr int OffPosition = 1, OnPosition = 2;

} // namespace

bool ShortcutKeys::HandleShortcutKeys(int key)
{
    switch (key) {
    case Qt::Key_F7:
    case Qt::Key_F8:
    case Qt::Key_F9:
        SwitchValve(settings.FunctionKeys[key - Qt::Key_F7]);
        SwitchVirtualSwitch(settings.FunctionKeys[key - Qt::Key_F7]);
        return true;
    case Qt::Key_F10:
        if (runState.RunActive)
            OfferPeakCutKey("F10", "Continue performing Time Control Hold?",
                            [this] { control.HoldControlFile(false); });
        return true;
    case Qt::Key_F11: OfferPeakCutKey("F11", SwitchingQuestion(), [this] { SwitchPeakCut(true); }); return true;
    case Qt::Key_F12: OfferPeakCutKey("F12", SwitchingQuestion(), [this] { SwitchPeakCut(false); }); return true;
    default: return false;
    }
}

void ShortcutKeys::SwitchValve(const FunctionKeyAction& action)
{
    const int valve = action.ValveNumber;
    if (!InRange(valve, 1, std::min(config.ValveCount, MaxValves)))
        return;
    const bool toggle = action.Function == Operation::Toggle;
    if (toggle && config.ValveTable[valve].Positions != OnPosition)
        return;
    const bool on = toggle ? valves.ValvePosition(valve) < OnPosition : action.Function == Operation::On;
    valves.SetValvePosition(valve, on ? OnPosition : OffPosition, {"Manual setting"});
}

void ShortcutKeys::SwitchVirtualSwitch(const FunctionKeyAction& action)
{
    const int number = action.VirtualSwitch;
    if (InRange(number, 1, VirtualSwitchCount))
        outputs.SetVirtualSwitch(number, action.Function == Operation::Toggle ? !switches.VirtualSwitches[number]
                                                                              : action.Function == Operation::On);
}

void ShortcutKeys::OfferPeakCutKey(const QString& key, const QString& question, std::function<void()> act)
{
    if (settings.PeakCutValve <= 0 && settings.PeakCutPowerSwitch <= 0)
        return;
    const auto perform = [this, key, act] {
        protocol.AddToProtocol("PeakCut ShortCut " + key + " pressed (Manual setting)");
        act();
    };
    if (settings.PeakCutMessage)
        user.Confirm({"Shortcut " + key + " pressed.\r" + question, Severity::Question, "Question"}, nullptr, perform);
    else
        perform();
}

QString ShortcutKeys::SwitchingQuestion() const
{
    if (settings.PeakCutValve <= 0)
        return "Continue switching Peak Cut Powerswitch?";
    return settings.PeakCutPowerSwitch > 0 ? "Continue switching Peak Cut Valve and Powerswitch?"
                                           : "Continue switching Peak Cut Valve?";
}

void ShortcutKeys::SwitchPeakCut(bool cutting)
{
    const devices::Origin origin{"Manual setting (Peak Cut)"};
    if (cutting || valves.ValvePosition(settings.PeakCutValve) == OnPosition)
        waits.SetPeakCutFinished(!cutting);
    if (settings.PeakCutValve > 0)
        valves.SetValvePosition(settings.PeakCutValve, cutting ? OnPosition : OffPosition, origin);
    if (settings.PeakCutPowerSwitch > 0)
        outputs.SetDigitalOutput(settings.PeakCutPowerSwitch, cutting, origin);
}

} // namespace dv::run
