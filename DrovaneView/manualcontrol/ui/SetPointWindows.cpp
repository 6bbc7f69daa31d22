#include "manualcontrol/ui/SetPointWindows.h"

#include "manualcontrol/ui/Controls.h"

#include <QProgressBar>

namespace dv::manualcontrol {

SetPointWindow::SetPointWindow(const Texts& texts, std::span<const QString> names, std::span<const int> setPoints)
    : body(new QGridLayout), setPoints(setPoints), list(Named<QComboBox>(texts.ListName)),
      box(Named<NumberEdit>(texts.BoxName))
{
    setWindowTitle(texts.Title);
    for (const QString& name : names.subspan(1))
        list->addItem(name);
    connect(list, &QComboBox::currentIndexChanged, this, &SetPointWindow::ShowSetPoint);
    box->setAlignment(Qt::AlignCenter);

    body->addWidget(list, 0, 0, 1, 3);
    body->addWidget(new QLabel("Set point"), 1, 0);
    body->addWidget(box, 1, 1);
    body->addWidget(new QLabel(texts.Unit), 1, 2);
    body->setColumnStretch(1, 1);
    QPushButton* set = MakeButton("cmdSet", "Set", "dialog-ok-apply", [this] { Set(); });
    LayOutDialog(*this, texts.Name, texts.Icon, body,
                 {set, MakeButton("cmdClose", "Close", "dialog-close", [this] { close(); })});
    set->setDefault(true);
}

void SetPointWindow::Open(int number)
{
    list->setCurrentIndex(std::clamp(number, 1, list->count()) - 1);
    BringUp(*this);
    ShowSetPoint();
}

int SetPointWindow::Chosen() const
{
    return list->currentIndex() + 1;
}

void SetPointWindow::ShowSetPoint()
{
    box->SetValue(static_cast<float>(setPoints[Chosen()]));
    SelectAllText(*box);
}

void SetPointWindow::Set()
{
    if (const std::optional<float> applied = Apply(Chosen(), box->Value()))
        box->SetValue(*applied);
}

frmTemperature::frmTemperature(ManualDevices& manual, const Configuration& config, const Settings& settings)
    : SetPointWindow({"frmTemperature", "Temperature setting", "heat-zone", "cboTempZone", "txtTemperature", " °C"},
                     settings.TempZoneNames, config.TemperatureSetpoints),
      manual(manual)
{
    constexpr int GaugeIntervalMs = 100;
    auto* gauge = Named<QProgressBar>("Gauge1");
    body->addWidget(Named<QLabel>("Label1", "Power"), 2, 0);
    body->addWidget(gauge, 2, 1);
    TickWhileShown(*this, "Powertimer", GaugeIntervalMs,
                   [this, gauge] { gauge->setValue(this->manual.HeaterPower(Chosen())); });
}

frmVoltage::frmVoltage(ManualDevices& manual, const Configuration& config, const Settings& settings)
    : SetPointWindow({"frmVoltage", "Voltage setting", "analog-output", "cboDAC_Channel", "txtVoltage", " mV"},
                     settings.AnalogOutputNames, config.DacValues),
      manual(manual)
{}

} // namespace dv::manualcontrol
