#pragma once

#include "visualisation/Pictures.h"

#include <QFont>

namespace dv::visualisation {

/// An object of the diagram as it is shown now.
struct SceneItem {
    ObjectRef Ref;
    ObjectClass Class = ObjectClass::Picture;
    QString Key;
    QString ToolTip;
    /// Pixels at 100 %.
    QPointF Position;
    bool Visible = true;
    /// The higher lies on top.
    int Layer = 0;

    // A picture
    int ObjectKind = 0;
    int CellOffset = 0;
    /// Nothing when its bitmap could not be read.
    std::optional<Sheet> Cells;
    Picture Shown;

    // A label
    QString Caption;
    LabelStyle Style;
    QColor Background = Qt::white;
    Qt::Alignment Alignment = Qt::AlignCenter;
    /// Of a value label; the others fit their text.
    QSizeF FixedSize;

    void ShowState(int state);
    /// Pixels at 100 %.
    QRectF Bounds() const;
    void Paint(QPainter& painter, double zoom) const;
};

/// In state 1, but a text label hidden; a picture has no bitmap yet.
SceneItem MakeItem(const DeviceEntry& entry, const DiagramObject& object, const QColor& valueBackground);

/// At 100 %, and the same on every screen, so that a label keeps its place on the background.
QFont FontOf(const LabelStyle& style);

} // namespace dv::visualisation
