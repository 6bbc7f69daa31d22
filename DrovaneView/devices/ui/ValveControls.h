#pragma once

#include "devices/ValvePanel.h"

#include <QWidget>

class QSpinBox;

namespace dv::devices {

/// The controls beside the "Valve Control" read-out: valve, position and "Set".
class ValveControls : public QWidget {
public:
    explicit ValveControls(ValvePanel& panel, QWidget* parent = nullptr);

private:
    void Follow();

    ValvePanel& panel;
    QSpinBox* valveNo;
    QSpinBox* valvePos;
};

} // namespace dv::devices
