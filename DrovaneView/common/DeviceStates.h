#pragma once

#include <QHash>
#include <QObject>

#include <optional>

namespace dv {

/// The keys that bind the objects of a flow diagram to devices. They stand in ".vis" files, blank for blank.
namespace DeviceKey {
inline const QString PumpStatus = QStringLiteral("Pump Status");
inline const QString PumpStatusMinor = QStringLiteral("Pump Status Minor");
inline const QString GradientHold = QStringLiteral("Gradient Hold");
inline const QString AuxiliaryOutput = QStringLiteral("Auxiliary Output");
inline const QString ZeroCalibrationFailed = QStringLiteral("Zero Calibration Failed");
inline const QString InformationDisplay = QStringLiteral("Information Display");
QString Valve(int valve, int positions);
QString DispenserValve(int dispenser, int positions);
QString DigitalInput(int input);
QString DigitalOutput(int output);
QString HeaterReady(int zone);
QString VirtualSwitch(int number);
} // namespace DeviceKey

/// The state of a device that is only off or on; a valve's state is its position.
inline constexpr int StateOff = 1;
inline constexpr int StateOn = 2;

constexpr int OnOffState(bool on)
{
    return on ? StateOn : StateOff;
}

/// Every device action ends by saying here what the device now does, whether or not a diagram is shown.
class DeviceStates : public QObject {
    Q_OBJECT
public:
    void ShowDevice(const QString& key, int state);
    /// The text of the "Information Display"; an empty one hides it.
    void ShowInformation(const QString& text);

    /// The state last shown for the key.
    std::optional<int> StateOf(const QString& key) const;
    const QString& LastDeviceText() const { return information; }

signals:
    void DeviceShown(const QString& key, int state);
    void InformationShown(const QString& text);

private:
    QHash<QString, int> states;
    QString information;
};

} // namespace dv
