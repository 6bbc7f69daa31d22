#include "run/InputMonitor.h"

#include "common/BoardLibrary.h"
#include "common/Commands.h"
#include "common/DeviceStates.h"
#include "common/Settings.h"
#include "devices/Hardware.h"

namespace dv::run {
namespace {

using devices::BitOf;
using devices::SwitchBits;

constexpr int AllBits = std::numeric_limits<SwitchBits>::digits;

void TakeLowBits(SwitchBits& bits, SwitchBits source, int count)
{
    for (int number = 1; number <= std::min(count, AllBits); ++number)
        devices::SetBit(bits, number, BitOf(source, number));
}

} // namespace

void InputMonitor::Tick()
{
    if (!settings.DemoMode)
        ReadBoard();
    commands.SetEnabled(Command::LoadTimeControl, true);
    ReadHeatZones();
    const std::vector<int> changedInputs = TakeInputs();
    for (int output = 1; output <= DigitalOutputCount; ++output)
        switches.DigitalOutputStates[output] = BitOf(switches.DigitalOutputBits, output);
    ReadGamePort();

    if (const std::optional<QString> reason = waits.RemoveSatisfied())
        control.ContinueControlFile(*reason);
    inputCommands.CheckControlInputs();
    for (const int input : changedInputs)
        fractions.CheckPeakSampling({devices::SwitchKind::DigitalInput,
                                     input,
                                     switches.InputStates[input] ? 1 : 0,
                                     {"Digital Input No." + QString::number(input)}});
    inputCommands.CheckDigitalInControl();
}

void InputMonitor::ReadBoard()
{
    // A serial event box owns the bits above the board's.
    const bool shared = config.SerialDevices[NumberOf(devices::BraxtelDeviceNo::EventBox)].Enabled;
    const BoardBits bits = board.ReadBox();
    TakeLowBits(switches.DigitalInputBits, bits.Inputs, shared ? settings.ShiftSerialInputs : AllBits);
    TakeLowBits(switches.DigitalOutputBits, bits.Outputs, shared ? settings.ShiftSerialOutputs : AllBits);
}

void InputMonitor::ReadHeatZones()
{
    for (int zone = 1; zone <= HeatZoneCount; ++zone) {
        const bool ready = !settings.DemoMode && board.heater_ready(zone);
        if (std::exchange(switches.HeaterNotReady[zone], !ready) == ready)
            deviceStates.ShowDevice(DeviceKey::HeaterReady(zone), OnOffState(ready));
    }
}

std::vector<int> InputMonitor::TakeInputs()
{
    std::vector<int> changed;
    for (int input = 1; input <= DigitalInputCount; ++input) {
        const bool on = BitOf(switches.DigitalInputBits, input);
        if (std::exchange(switches.InputStates[input], on) != on) {
            deviceStates.ShowDevice(DeviceKey::DigitalInput(input), OnOffState(on));
            changed.push_back(input);
        }
    }
    return changed;
}

void InputMonitor::ReadGamePort()
{
    const SwitchBits buttons = gamePort.Buttons();
    for (int button = 1; button <= devices::SwitchStates::GamePortButtons; ++button)
        switches.GamePortStates[button] = BitOf(buttons, button);
}

} // namespace dv::run
