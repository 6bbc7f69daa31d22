#pragma once

#include "manualcontrol/ManualControl.h"
#include "visualisation/ValueLabels.h"
#include "visualisation/ui/frmVisualisation.h"
#include "visualisation/ui/frmVisualisationSetup.h"

#include <QTimer>

namespace dv::visualisation {

/// Builds the floor, with both windows hidden and nothing loaded.
///
/// At start-up: `store.LoadVisualisation(config.VisualisationFile)`. `window` is shown and hidden from outside.
/// Signals to connect: `operation`'s two for the temperature and voltage windows, and `store`'s ValueColorChanged for
/// the display panel. After a change of the setup: `store.Reclassify()`.
class Visualisation {
public:
    static constexpr Milliseconds TickInterval{1000};

    Visualisation(const devices::Devices::Ground& ground, devices::Devices& devices,
                  manualcontrol::ManualControl& manual, const ProgramFolder& folder, ChannelText channelText);

    /// Every TickInterval.
    void Tick() { values.ShowValues(); }
    /// For another program's "[Open" with a ".vis": shows the layout of that file name at 100 %.
    void OpenExternal(const QString& path);
    /// For the method editor, whose selected lines then go to `preview.ShowLineSettings`.
    void SetSimulationMode(bool on);

    DiagramStore store;
    Scene scene;
    LinePreview preview;
    ValueLabels values;
    DeviceOperation operation;
    DiagramEditor editor;
    frmVisualisationSetup editorWindow;
    frmVisualisation window;

private:
    QTimer blinking;
};

} // namespace dv::visualisation
