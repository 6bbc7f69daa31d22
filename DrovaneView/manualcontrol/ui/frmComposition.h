#pragma once

#include "common/ui/NumberEdit.h"
#include "manualcontrol/ManualPumps.h"

#include <QDialog>

namespace dv::manualcontrol {

/// The shares of solvents A to D, typed from left to right; they always add up to 100.
class frmComposition final : public QDialog {
public:
    frmComposition(ManualPumps& pumps, Operator& user);

    void Open(devices::Pump chosen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// False when what was typed into the box is refused.
    bool TakeShare(int index);
    void ShowShares();
    void Submit();

    ManualPumps& pumps;
    Operator& user;
    devices::Pump pump = devices::Pump::Major;
    devices::Composition shares{};
    std::array<NumberEdit*, SolventCount> boxes{};
};

} // namespace dv::manualcontrol
