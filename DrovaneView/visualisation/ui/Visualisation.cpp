#include "visualisation/ui/Visualisation.h"

#include "common/ui/Widgets.h"

namespace dv::visualisation {

Visualisation::Visualisation(const devices::Devices::Ground& ground, devices::Devices& devices,
                             manualcontrol::ManualControl& manual, const ProgramFolder& folder, ChannelText channelText)
    : store(folder, ground.config, ground.settings, ground.user, ground.errors),
      scene(store, ground.deviceStates, devices.valves, devices.pumps, devices.switches, folder, ground.config,
            ground.settings, ground.errors),
      preview(scene, store, ground.config, ground.user),
      values(scene, store, preview, ground.board, devices.pumps, manual.dispensers, ground.config, ground.settings,
             std::move(channelText)),
      operation(scene, store, devices.valves, devices.outputs, devices.switches, devices.presets, manual.dispensers,
                manual.manualDevices, ground.config, ground.settings, ground.user),
      editor(store, scene, folder, ground.config, ground.settings, ground.user),
      editorWindow(editor, store, ground.user),
      window(scene, store, editor, operation, editorWindow, ground.administration, ground.settings)
{
    // A sample caption would read as a value until the next tick.
    QObject::connect(&scene, &Scene::Built, &window, [this] { Tick(); });
    QObject::connect(&blinking, &QTimer::timeout, &preview, &LinePreview::BlinkChangedObjects);
    blinking.setInterval(LinePreview::BlinkInterval);
}

void Visualisation::OpenExternal(const QString& path)
{
    if (!store.LoadVisualisation(path))
        return;
    BringUp(window);
    window.SetZoom(1);
}

void Visualisation::SetSimulationMode(bool on)
{
    preview.SetSimulationMode(on);
    if (on)
        return blinking.start();
    blinking.stop();
    Tick();
}

} // namespace dv::visualisation
