#pragma once

#include "common/ui/NumberEdit.h"
#include "manualcontrol/Dispensers.h"
#include "manualcontrol/ManualDevices.h"

class QComboBox;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace dv::manualcontrol {

class SyringePicture;
class ValvePicture;

/// Shows one dispenser at a time and drives it by hand. All but "Stop" needs the right.
class frmDispenser final : public QWidget {
public:
    frmDispenser(Dispensers& dispensers, ManualDevices& manual, const Configuration& config, Operator& user);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* MakeManualControl();
    QLayout* MakeButtons();
    /// Gives every enabled dispenser its tab; the first always has one.
    void FormUpdate();
    void ListPorts();
    void Refresh();
    int Shown() const;

    void Act(DispenserAction action);
    /// False, with the offending box selected, when a value is refused.
    bool ReadMove(DispenserRequest& request);
    bool Refuse(NumberEdit& box);
    void OfferValveMenu(QPoint at);

    Dispensers& dispensers;
    ManualDevices& manual;
    const Configuration& config;
    Operator& user;
    QTabBar* tabs;
    QStackedWidget* panels;
    ValvePicture* valve;
    SyringePicture* syringe;
    QMenu* valveMenu;
    QComboBox* inValve;
    QComboBox* outValve;
    NumberEdit* inSpeed;
    NumberEdit* outSpeed;
    NumberEdit* volume;
    NumberEdit* delay;
    QPushButton* stop = nullptr;
};

} // namespace dv::manualcontrol
