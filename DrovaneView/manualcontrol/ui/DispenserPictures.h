#pragma once

#include <QWidget>

namespace dv::manualcontrol {

/// A rotary valve seen from the front: its numbered ports, and the channel from the chosen one to the syringe.
class ValvePicture : public QWidget {
public:
    ValvePicture();

    /// Without ports nothing is drawn.
    void Show(int dispenser, int ports, int position);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int dispenser = 0;
    int ports = 0;
    int position = 0;
};

/// A syringe that hangs from its valve, so the plunger goes down as it fills.
class SyringePicture : public QWidget {
public:
    SyringePicture();

    /// The gauge runs from 1, empty, to 100; the property "value" tells it. The scale ends at `volume` µl.
    void Show(int gauge, float volume);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    float volume = 0;
};

} // namespace dv::manualcontrol
