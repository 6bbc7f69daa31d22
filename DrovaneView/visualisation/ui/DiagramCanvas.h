#pragma once

#include "visualisation/DeviceOperation.h"
#include "visualisation/DiagramEditor.h"

#include <QWidget>

namespace dv::visualisation {

/// Paints the scene, and hands mouse and arrow keys to the editor or else to the devices.
class DiagramCanvas : public QWidget {
public:
    DiagramCanvas(Scene& scene, DiagramEditor& editor, DeviceOperation& operation);

    void SetZoom(double factor);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    /// The object being inserted or moved; none when there is none.
    const SceneItem* PendingItem() const;
    void Grab(QPointF point);
    void ShowDevicePopup(const DeviceMenu& offer, QPoint at);

    Scene& scene;
    DiagramEditor& editor;
    DeviceOperation& operation;
    double zoom = 1;
    /// Where in the pending object the mouse holds it.
    std::optional<QPointF> grip;
    /// The second half of a double-click goes where its first went.
    bool editorHadPress = false;
};

} // namespace dv::visualisation
