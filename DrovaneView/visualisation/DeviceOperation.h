#pragma once

#include "devices/Presets.h"
#include "manualcontrol/Dispensers.h"
#include "manualcontrol/ManualDevices.h"
#include "visualisation/Scene.h"

namespace dv::visualisation {

/// What a right click on an object offers.
struct DeviceMenu {
    struct Choice {
        QString Text;
        std::function<void()> Chosen;
        bool Checked = false;
    };

    QString Caption;
    std::vector<Choice> Choices;
};

/// Works the devices from the diagram's objects. Every action checks the right "Manual Device Control", and an
/// object that is bound to a device which does not exist operates nothing.
class DeviceOperation : public QObject {
    Q_OBJECT
public:
    DeviceOperation(Scene& scene, DiagramStore& store, devices::Valves& valves, devices::Outputs& outputs,
                    const devices::SwitchStates& switches, devices::Presets& presets,
                    manualcontrol::Dispensers& dispensers, manualcontrol::ManualDevices& manual,
                    const Configuration& config, const Settings& settings, Operator& user);

    /// A push button acts, and shows as pressed until Release.
    void Press(const SceneItem& item);
    void Release();
    /// Steps a valve, or toggles an output or a virtual switch.
    void DoubleClick(const SceneItem& item);
    /// Nothing for an object without a menu.
    std::optional<DeviceMenu> MenuOf(const SceneItem& item);

signals:
    /// The right has been checked.
    void TemperatureWindowWanted(int zone);
    void VoltageWindowWanted(int output);

private:
    const DeviceEntry& EntryOf(const SceneItem& item) const { return store.Model().DeviceEntries[item.Ref.Entry]; }
    bool Exists(const DeviceEntry& entry) const;
    DeviceMenu::Choice Guarded(const QString& text, std::function<void()> action);
    std::optional<DeviceMenu> PictureMenu(const DeviceEntry& entry);
    std::vector<DeviceMenu::Choice> ValveChoices(int valve);
    std::vector<DeviceMenu::Choice> OutputChoices(int output);
    void EditDisplayColor(int entry, int revision);
    void PresetSystem();

    Scene& scene;
    DiagramStore& store;
    devices::Valves& valves;
    devices::Outputs& outputs;
    const devices::SwitchStates& switches;
    devices::Presets& presets;
    manualcontrol::Dispensers& dispensers;
    manualcontrol::ManualDevices& manual;
    const Configuration& config;
    const Settings& settings;
    Operator& user;
    QString pressedKey;
};

} // namespace dv::visualisation
