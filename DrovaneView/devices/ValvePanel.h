#pragma once

#include "common/DisplayValues.h"
#include "devices/Valves.h"

namespace dv::security {
class Administration;
}

namespace dv::devices {

/// The "Valve Control" item of the display panel: a chosen valve and position, and "Set".
class ValvePanel : public QObject {
    Q_OBJECT
public:
    ValvePanel(Valves& valves, const Configuration& config, DisplayValues& displays,
               security::Administration& administration);

    /// Chooses valve 1 again; for when the configuration was loaded or the setup has changed the valves.
    void TakeConfiguration() { ChooseValve(1); }
    /// 0 is all valves. The position becomes the valve's present one.
    void ChooseValve(int valve);
    /// 0 synchronises.
    void ChoosePosition(int position);
    /// Needs the right "Manual Device Control".
    void Set();

    int ValveNo() const { return valveNo; }
    int ValvePos() const { return valvePos; }
    int LastValve() const { return config.ValveCount; }
    int LastPosition() const { return valveNo > 0 ? config.ValveTable[valveNo].Positions : 0; }

signals:
    void Changed();

private:
    QString Label() const;

    Valves& valves;
    const Configuration& config;
    DisplayValues& displays;
    security::Administration& administration;
    int valveNo = 0;
    int valvePos = 0;
};

} // namespace dv::devices
