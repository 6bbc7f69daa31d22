#include "manualcontrol/ui/frmEventBox.h"

#include "common/DeviceNames.h"
#include "common/Text.h"
#include "common/ui/Look.h"

namespace dv::manualcontrol {
namespace {

constexpr int RefreshIntervalMs = 200;

QGridLayout* MakeRows(QGroupBox* frame)
{
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(3);
    return grid;
}

} // namespace

frmEventBox::frmEventBox(ManualDevices& manual, const devices::SwitchStates& switches, const Configuration& config)
    : manual(manual), switches(switches), config(config)
{
    setObjectName("frmEventBox");
    setWindowTitle("Digital IO Control");
    setWindowIcon(Icon("window-event-box"));
    auto* layout = new QHBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(MakeInputs());
    layout->addWidget(MakeOutputs());
    TickWhileShown(*this, "RefreshTimer", RefreshIntervalMs, [this] { Refresh(); });
}

QWidget* frmEventBox::MakeInputs()
{
    auto* frame = new QGroupBox("Inputs");
    QGridLayout* grid = MakeRows(frame);
    for (int input = 1; input <= DigitalInputCount; ++input) {
        inputs[input] = {Named<Lamp>(Indexed("picEvInput", input), GoodColour),
                         MakePlainLabel(Indexed("lEvindescription", input))};
        grid->addWidget(inputs[input].Light, input - 1, 0);
        grid->addWidget(inputs[input].Name, input - 1, 1);
        // Level with the outputs beside them.
        grid->setRowMinimumHeight(input - 1, QPushButton("Pulse").sizeHint().height());
    }
    return frame;
}

QWidget* frmEventBox::MakeOutputs()
{
    auto* frame = new QGroupBox("Outputs");
    QGridLayout* grid = MakeRows(frame);
    for (int output = 1; output <= DigitalOutputCount; ++output) {
        OutputRow& row = outputs[output];
        const auto toggle = [this, &row, output] {
            manual.SwitchOutput(output, row.Switch->isChecked());
            Refresh();
        };
        const auto pulse = [this, output] {
            manual.PulseOutput(output);
            Refresh();
        };
        row = {new Lamp(GoodColour), MakeButton(Indexed("bEvOutput", output), "On/Off", {}, toggle),
               MakeButton(Indexed("bEvPulse", output), "Pulse", {}, pulse),
               MakePlainLabel(Indexed("lEvoutdescription", output))};
        row.Switch->setCheckable(true);
        int column = 0;
        for (QWidget* control : std::initializer_list<QWidget*>{row.Light, row.Name, row.Switch, row.Pulse})
            grid->addWidget(control, output - 1, column++);
    }
    return frame;
}

void frmEventBox::Refresh()
{
    for (int input = 1; input <= DigitalInputCount; ++input) {
        const QString name = Trim(UserInputName(config, input).value_or("Digital Input No " + QString::number(input)));
        inputs[input].Name->setText(name);
        inputs[input].Light->setToolTip(name);
        inputs[input].Light->SetLit(switches.InputStates[input]);
    }
    for (int output = 1; output <= DigitalOutputCount; ++output) {
        const QString name =
            Trim(UserOutputName(config, output).value_or("Digital Output No " + QString::number(output)));
        const OutputRow& row = outputs[output];
        row.Name->setText(name);
        row.Switch->setToolTip(name + " On/Off");
        row.Pulse->setToolTip(name + " Pulse");
        row.Switch->setChecked(switches.DigitalOutputStates[output]);
        row.Light->SetLit(switches.DigitalOutputStates[output]);
    }
}

} // namespace dv::manualcontrol
