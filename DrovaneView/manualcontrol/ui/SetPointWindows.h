#pragma once

#include "common/ui/NumberEdit.h"
#include "manualcontrol/ManualDevices.h"

#include <QDialog>

#include <span>

class QComboBox;
class QGridLayout;

namespace dv::manualcontrol {

/// A list of like devices and the set point of the chosen one. It stays open after "Set".
class SetPointWindow : public QDialog {
public:
    /// With that zone or output, counted from 1.
    void Open(int number);
    /// As it is when it is open already, and otherwise with the first. No stand-in for QDialog::open, which would
    /// make the window modal.
    void Open() { Open(isVisible() ? Chosen() : 1); } // NOLINT(bugprone-virtual-near-miss)

protected:
    struct Texts {
        QString Name, Title, Icon, ListName, BoxName, Unit;
    };

    /// `names` and `setPoints` are Numbered tables that outlive the window.
    SetPointWindow(const Texts& texts, std::span<const QString> names, std::span<const int> setPoints);

    /// Returns what was applied.
    virtual std::optional<float> Apply(int number, float value) = 0;
    int Chosen() const;

    QGridLayout* body;

private:
    void ShowSetPoint();
    void Set();

    std::span<const int> setPoints;
    QComboBox* list;
    NumberEdit* box;
};

class frmTemperature final : public SetPointWindow {
public:
    frmTemperature(ManualDevices& manual, const Configuration& config, const Settings& settings);

protected:
    std::optional<float> Apply(int zone, float celsius) override { return manual.SetTemperature(zone, celsius); }

private:
    ManualDevices& manual;
};

class frmVoltage final : public SetPointWindow {
public:
    frmVoltage(ManualDevices& manual, const Configuration& config, const Settings& settings);

protected:
    std::optional<float> Apply(int output, float millivolts) override { return manual.SetVoltage(output, millivolts); }

private:
    ManualDevices& manual;
};

} // namespace dv::manualcontrol
