#pragma once

#include "manualcontrol/ManualDevices.h"
#include "manualcontrol/ui/Controls.h"

namespace dv::manualcontrol {

/// The digital inputs as lamps, and a switch and a pulse button for each output.
class frmEventBox final : public QWidget {
public:
    frmEventBox(ManualDevices& manual, const devices::SwitchStates& switches, const Configuration& config);

private:
    struct InputRow {
        Lamp* Light = nullptr;
        QLabel* Name = nullptr;
    };

    struct OutputRow {
        Lamp* Light = nullptr;
        QPushButton* Switch = nullptr;
        QPushButton* Pulse = nullptr;
        QLabel* Name = nullptr;
    };

    QWidget* MakeInputs();
    QWidget* MakeOutputs();
    void Refresh();

    ManualDevices& manual;
    const devices::SwitchStates& switches;
    const Configuration& config;
    Numbered<InputRow, DigitalInputCount> inputs;
    Numbered<OutputRow, DigitalOutputCount> outputs;
};

} // namespace dv::manualcontrol
