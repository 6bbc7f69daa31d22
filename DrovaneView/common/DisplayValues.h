#pragma once

#include <QObject>

#include <array>

namespace dv {

/// The read-outs of the display panel. The value is the item's place in `DisplayTable`.
enum class Display {
    ElapsedTime = 1,
    SolventA,
    SolventB,
    SolventC,
    SolventD,
    PumpStatus,
    Flowrate,
    Volume,
    Pressure,
    FirstChannel,
    UserChannel = 27,
    VialNo,
    CollectorPos,
    FractionLimit,
    ValveControl,
    RunNo,
    SystemTemp,
    FlowController,
};
inline constexpr int DisplayCount = static_cast<int>(Display::FlowController);

/// The read-out of channel 1 to 18.
constexpr Display ChannelDisplay(int channel)
{
    return static_cast<Display>(static_cast<int>(Display::FirstChannel) + channel - 1);
}

/// What the display panel says. Whoever owns a value writes it here, whether or not its item is on the panel.
class DisplayValues : public QObject {
    Q_OBJECT
public:
    struct Readout {
        QString Caption;
        QString Text;
        QString ToolTip;
    };

    DisplayValues();

    const Readout& operator[](Display item) const { return readouts.at(static_cast<std::size_t>(item)); }
    void SetText(Display item, const QString& text);
    void SetCaption(Display item, const QString& caption, const QString& toolTip);

signals:
    void Changed(dv::Display item);

private:
    Readout& At(Display item) { return readouts.at(static_cast<std::size_t>(item)); }

    std::array<Readout, DisplayCount + 1> readouts;
};

} // namespace dv
