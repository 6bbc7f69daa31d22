#pragma once

#include <QWidget>

namespace dv {

/// A round light, off or lit in a colour. Its property "lit" tells its state.
class Lamp : public QWidget {
public:
    static constexpr int StandardDiameter = 18;

    /// `colour` is the one that SetLit lights it in.
    explicit Lamp(const QColor& colour = {}, int diameter = StandardDiameter, QWidget* parent = nullptr);

    /// In its own colour, or off.
    void SetLit(bool lit);
    /// In this colour; without a colour it is off.
    void Light(const QColor& newColour);
    bool IsLit() const { return shown.isValid(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour;
    QColor shown;
};

} // namespace dv
