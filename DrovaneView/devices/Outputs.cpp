#include "devices/Outputs.h"

#include "common/DeviceNames.h"
#include "common/Text.h"
#include "security/Protocol.h"

namespace dv::devices {
namespace {

constexpr int FirstEventBoxOutput = 11;

} // namespace

Outputs::Outputs(BoardLibrary& board, CommandRing& ring, SwitchStates& switches, RunLink& run,
                 const Configuration& config, const Settings& settings, const Clock& clock, DeviceStates& deviceStates,
                 security::Protocol& protocol, ErrorLog& errors)
    : board(board), ring(ring), switches(switches), run(run), config(config), settings(settings), clock(clock),
      deviceStates(deviceStates), protocol(protocol), errors(errors)
{}

void Outputs::SetDigitalOutput(int output, bool on, const Origin& origin)
{
    if (!Exists("Digital Output", output, DigitalOutputCount))
        return;
    const Switching switching{SwitchKind::DigitalOutput, output, on, origin};
    if (settings.DemoMode || !run.Defer(switching))
        SwitchNow(switching);

    emit DigitalOutputSet(output);
    switches.DigitalOutputStates[output] = on;
    deviceStates.ShowDevice(DeviceKey::DigitalOutput(output), OnOffState(on));
    emit run.Switched(switching);
    protocol.AddToProtocol(origin.Text + ' ' + OutputName(config, output) + " = " + (on ? "ON" : "OFF"));
}

void Outputs::PulseDigitalOutput(int output, const Origin& origin)
{
    if (!Exists("Digital Output", output, DigitalOutputCount))
        return;
    SetDigitalOutput(output, true, origin);
    SwitchOffAfterPulse(output);
}

void Outputs::SwitchOffAfterPulse(int output)
{
    pulseEnds.at(output) = clock.Monotonic() + Milliseconds(RoundToWhole(settings.PulseLength * 1000));
}

void Outputs::EndPulses()
{
    for (int output = 1; output <= DigitalOutputCount; ++output) {
        if (auto& end = pulseEnds[output]; end && clock.Monotonic() >= *end) {
            end.reset();
            SetDigitalOutput(output, false, {});
        }
    }
}

void Outputs::SetAuxOutput(bool on, const Origin& origin)
{
    switches.AuxOutputState = on;
    const Switching switching{SwitchKind::AuxiliaryOutput, 0, on, origin};
    if (!run.Defer(switching))
        SwitchNow(switching);
    deviceStates.ShowDevice(DeviceKey::AuxiliaryOutput, OnOffState(on));
    emit run.Switched(switching);
}

void Outputs::SetVirtualSwitch(int number, bool on)
{
    if (!Exists("Virtual Switch", number, VirtualSwitchCount))
        return;
    switches.VirtualSwitches[number] = on;
    deviceStates.ShowDevice(DeviceKey::VirtualSwitch(number), OnOffState(on));
}

void Outputs::SwitchNow(const Switching& switching)
{
    if (switching.Kind == SwitchKind::DigitalOutput)
        DriveDigitalOutput(switching.Number, switching.Value != 0);
    else if (switching.Kind == SwitchKind::AuxiliaryOutput)
        ring.QueueCommand(BraxtelDeviceNo::MajorPump, switching.Value != 0 ? "AUX=1" : "AUX=0");
}

void Outputs::DriveDigitalOutput(int output, bool on)
{
    SetBit(switches.DigitalOutputBits, output, on);
    if (settings.DemoMode)
        return;
    if (output < FirstEventBoxOutput || !config.SerialDevices[NumberOf(BraxtelDeviceNo::EventBox)].Enabled)
        return board.SetEventBit(output, on);

    SwitchBits mask = 0;
    for (int number = 1; number <= DigitalOutputCount; ++number)
        SetBit(mask, number - settings.ShiftSerialOutputs, BitOf(switches.DigitalOutputBits, number));
    ring.QueueCommand(BraxtelDeviceNo::EventBox, "OUT=" + QString::number(mask));
}

bool Outputs::Exists(const QString& kind, int number, int last)
{
    if (!InRange(number, 1, last))
        errors.LogError("ModDrovaneView - " + kind, "There is no number " + QString::number(number));
    return InRange(number, 1, last);
}

} // namespace dv::devices
