#pragma once

#include "common/Operator.h"

#include <QToolButton>

namespace dv {

/// A swatch that opens the colour dialog.
class ColourButton : public QToolButton {
    Q_OBJECT
public:
    explicit ColourButton(Operator& user, QWidget* parent = nullptr);

    QColor Colour() const { return colour; }
    void SetColour(const QColor& newColour);

signals:
    /// By the user, not by SetColour.
    void ColourChosen(const QColor& colour);

private:
    QColor colour;
};

} // namespace dv
