#pragma once

#include "common/ui/NumberEdit.h"
#include "manualcontrol/ManualDevices.h"
#include "manualcontrol/ManualPumps.h"

#include <QDialog>

class QLabel;

namespace dv::manualcontrol {

/// One labelled number with "Ok" and "Cancel". A value that is refused gets a beep and is selected for retyping.
class ValueDialog : public QDialog {
protected:
    ValueDialog(const QString& name, const QString& boxName, const QString& icon, Operator& user);

    void Present(const QString& title, const QString& caption, float value, std::string pattern);
    /// False refuses it.
    virtual bool Apply(float value) = 0;

private:
    void Submit();

    Operator& user;
    QLabel* label;
    NumberEdit* box;
};

class frmFlowrate final : public ValueDialog {
public:
    frmFlowrate(ManualPumps& pumps, Operator& user);

    void Open(devices::Pump chosen);

protected:
    bool Apply(float value) override { return pumps.SetFlow(pump, value); }
    void changeEvent(QEvent* event) override;

private:
    void Fill();

    ManualPumps& pumps;
    devices::Pump pump = devices::Pump::Major;
};

class frmWavelength final : public ValueDialog {
public:
    frmWavelength(ManualDevices& manual, Operator& user);

    /// Wavelength 1 or 2.
    void Open(int chosen);

protected:
    bool Apply(float value) override { return manual.SetWavelength(number, value); }

private:
    ManualDevices& manual;
    int number = 1;
};

class frmLimiterValue final : public ValueDialog {
public:
    frmLimiterValue(ManualDevices& manual, Operator& user);

    void Open();

protected:
    bool Apply(float value) override;

private:
    ManualDevices& manual;
};

} // namespace dv::manualcontrol
