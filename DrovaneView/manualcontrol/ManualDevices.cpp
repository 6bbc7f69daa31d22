#include "manualcontrol/ManualDevices.h"

#include "common/Text.h"
#include "manualcontrol/DispenserRequest.h"
#include "security/Protocol.h"

#include <QRandomGenerator>

namespace dv::manualcontrol {
namespace {

/// The setup file keeps wavelengths and set points in 16 bits.
using Stored = std::numeric_limits<std::int16_t>;
constexpr float MaxMillivolts = 5000;
const devices::Origin ByHand{"Manual setting"};

} // namespace

ManualDevices::ManualDevices(devices::Detector& detector, devices::Limiter& limiter, devices::SetPoints& setPoints,
                             devices::Outputs& outputs, const devices::SwitchStates& switches, BoardLibrary& board,
                             const Settings& settings, security::Administration& administration,
                             security::Protocol& protocol, Operator& user)
    : detector(detector), limiter(limiter), setPoints(setPoints), outputs(outputs), switches(switches), board(board),
      settings(settings), administration(administration), protocol(protocol), user(user)
{}

bool ManualDevices::MayControl()
{
    return administration.CheckAuthority(security::Authority::ManualDeviceControl);
}

int ManualDevices::Wavelength(int number) const
{
    return number == 1 ? detector.DetectorWavelength1() : detector.DetectorWavelength2();
}

bool ManualDevices::SetWavelength(int number, float nanometres)
{
    const int whole = RoundToWhole(nanometres);
    const bool serial = detector.IsSerial();
    if (serial ? nanometres < 0 || whole > Stored::max()
               : !InRange(whole, BoardLibrary::MinWavelength, BoardLibrary::MaxWavelength))
        return false;
    if (number == 1)
        detector.SetWavelength1(whole);
    else
        detector.SetWavelength2(whole);
    if (serial)
        protocol.AddToProtocol(QString("Manual Wavelength %1 to %2 nm").arg(number).arg(whole));
    return true;
}

void ManualDevices::Autozero()
{
    detector.Autozero();
    protocol.AddToProtocol("Manual Autozero");
}

void ManualDevices::SetLimiterValue(float value)
{
    (LimitsTime() ? limiter.LimiterTime : limiter.LimiterVolume) = value;
    protocol.AddToProtocol("Manual Limiter Value input ( " + FormatInvariant(value, "0.0") +
                           (LimitsTime() ? " sec )" : " ml )"));
}

std::optional<float> ManualDevices::SetTemperature(int zone, float celsius)
{
    if (!InRange(zone, 1, HeatZoneCount) || !MayControl())
        return std::nullopt;
    const QString& name = settings.TempZoneNames[zone];
    float applied = std::clamp<float>(celsius, Stored::min(), Stored::max());
    if (const std::optional<int> maximum = setPoints.SetTemperature(zone, applied)) {
        applied = static_cast<float>(*maximum);
        user.Beep();
        user.ShowMessageBox(
            {.Text = "Temperature exceeds temperature limit. " + name + " set to " + QString::number(*maximum) + " °C",
             .FirstButton = "OK"});
    }
    protocol.AddToProtocol("Temperature " + name + " = " + FormatInvariant(applied) + " °C" + ManualSuffix);
    return applied;
}

std::optional<float> ManualDevices::SetVoltage(int output, float millivolts)
{
    if (!InRange(output, 1, AnalogOutputCount) || !MayControl())
        return std::nullopt;
    const float applied = std::clamp(millivolts, 0.0f, MaxMillivolts);
    setPoints.SetAnalogOutputByHand(output, applied);
    protocol.AddToProtocol(settings.AnalogOutputNames[output] + " = " + FormatInvariant(applied) + " mV" +
                           ManualSuffix);
    return applied;
}

int ManualDevices::HeaterPower(int zone)
{
    if (!settings.DemoMode)
        return RoundToWhole(board.get_power(zone) / 10.0);
    demoPower = RoundToWhole((QRandomGenerator::global()->bounded(100.0) + 9 * demoPower) / 10);
    return demoPower;
}

void ManualDevices::SwitchOutput(int output, bool on)
{
    if (MayControl())
        outputs.SetDigitalOutput(output, on, ByHand);
}

void ManualDevices::PulseOutput(int output)
{
    if (!InRange(output, 1, DigitalOutputCount) || !MayControl())
        return;
    if (switches.DigitalOutputStates[output])
        outputs.SwitchOffAfterPulse(output);
    else
        outputs.PulseDigitalOutput(output, ByHand);
}

} // namespace dv::manualcontrol
