#pragma once

#include "visualisation/ui/DiagramCanvas.h"

#include <QMainWindow>

namespace dv::security {
class Administration;
}

namespace dv::visualisation {

/// The flow diagram. It keeps the proportions of its background: its width is the zoom, and the height follows.
class frmVisualisation : public QMainWindow {
public:
    frmVisualisation(Scene& scene, const DiagramStore& store, DiagramEditor& editor, DeviceOperation& operation,
                     QWidget& editorWindow, security::Administration& administration, const Settings& settings);

    /// 1 is 100 %.
    void SetZoom(double factor);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void MakeZoomMenu();
    double ZoomOfWindow() const;
    int MenuHeight() const;

    Scene& scene;
    const DiagramStore& store;
    QWidget& editorWindow;
    const Settings& settings;
    DiagramCanvas* canvas;
    QMenu* zoomMenu = nullptr;
    double zoom = 1;
    bool sized = false;
};

} // namespace dv::visualisation
