#pragma once

#include "manualcontrol/Dispenser.h"
#include "manualcontrol/ui/Controls.h"

class QListWidget;

namespace dv::manualcontrol {

/// One dispenser's lamps, its waiting commands and its last exchange with the pump.
class DispenserPanel : public QWidget {
public:
    explicit DispenserPanel(const Dispenser& dispenser);

    void Refresh();

private:
    void ListPipeline();

    const Dispenser& dispenser;
    Lamp* ready;
    Lamp* delay;
    Lamp* error;
    QListWidget* pipeline;
    QLabel* command;
    QLabel* answer;
    QLabel* errorText;
    /// The numbers of the first command listed and of the one after the last.
    std::pair<int, int> listed;
};

} // namespace dv::manualcontrol
