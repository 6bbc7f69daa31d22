#pragma once

#include "devices/Detector.h"
#include "devices/Limiter.h"
#include "devices/SetPoints.h"

namespace dv::security {
class Administration;
}

namespace dv::manualcontrol {

/// Detector, limiter, heat zones and outputs, set by hand, each with its protocol line. What can be reached from a
/// window that anyone may open checks the right "Manual Device Control" itself.
class ManualDevices {
public:
    ManualDevices(devices::Detector& detector, devices::Limiter& limiter, devices::SetPoints& setPoints,
                  devices::Outputs& outputs, const devices::SwitchStates& switches, BoardLibrary& board,
                  const Settings& settings, security::Administration& administration, security::Protocol& protocol,
                  Operator& user);

    /// CheckAuthority for "Manual Device Control".
    [[nodiscard]] bool MayControl();

    /// Wavelength 1 or 2, in nm.
    int Wavelength(int number) const;
    /// False, and nothing changes, for a wavelength that the detector cannot take.
    [[nodiscard]] bool SetWavelength(int number, float nanometres);
    void Autozero();

    bool LimitsTime() const { return limiter.LimiterMode == LimiterSettings::Limit::Time; }
    /// ml or seconds.
    float LimiterValue() const { return LimitsTime() ? limiter.LimiterTime : limiter.LimiterVolume; }
    void SetLimiterValue(float value);

    /// These two return the value that was applied, which is limited; nothing without the right.
    std::optional<float> SetTemperature(int zone, float celsius);
    std::optional<float> SetVoltage(int output, float millivolts);
    /// 0 to 100. In demo mode it wanders from call to call.
    int HeaterPower(int zone);

    /// Both need the right.
    void SwitchOutput(int output, bool on);
    void PulseOutput(int output);

private:
    devices::Detector& detector;
    devices::Limiter& limiter;
    devices::SetPoints& setPoints;
    devices::Outputs& outputs;
    const devices::SwitchStates& switches;
    BoardLibrary& board;
    const Settings& settings;
    security::Administration& administration;
    security::Protocol& protocol;
    Operator& user;
    int demoPower = 0;
};

} // namespace dv::manualcontrol
