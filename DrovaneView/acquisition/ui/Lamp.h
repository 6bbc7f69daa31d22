#pragma once

#include <QWidget>

namespace dv::acquisition {

/// A round indicator.
class Lamp : public QWidget {
public:
    explicit Lamp(int diameter, QWidget* parent = nullptr);

    /// Without a colour it is off.
    void Light(const QColor& newColour = {});
    bool IsLit() const { return colour.isValid(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour;
};

} // namespace dv::acquisition
