#include "manualcontrol/ui/ValueDialogs.h"

#include "manualcontrol/ui/Controls.h"

namespace dv::manualcontrol {

ValueDialog::ValueDialog(const QString& name, const QString& boxName, const QString& icon, Operator& user)
    : user(user), label(Named<QLabel>("Label")), box(Named<NumberEdit>(boxName))
{
    label->setBuddy(box);
    auto* row = new QHBoxLayout;
    row->addWidget(label, 1);
    row->addWidget(box);

    QPushButton* ok = MakeButton("cmdOk", "Ok", "dialog-ok", [this] { Submit(); });
    LayOutDialog(*this, name, icon, row, {ok, MakeButton("cmdCancel", "Cancel", "dialog-cancel", [this] { close(); })});
    ok->setDefault(true);
}

void ValueDialog::Present(const QString& title, const QString& caption, float value, std::string pattern)
{
    setWindowTitle(title);
    label->setText(caption);
    box->SetPattern(std::move(pattern));
    box->SetValue(value);
    box->setFocus();
    box->selectAll();
}

void ValueDialog::Submit()
{
    if (Apply(box->Value())) {
        close();
    } else {
        SelectAllText(*box);
        user.Beep();
    }
}

frmFlowrate::frmFlowrate(ManualPumps& pumps, Operator& user)
    : ValueDialog("frmFlowrate", "txtFlowrate", "flowrate-major", user), pumps(pumps)
{}

void frmFlowrate::Open(devices::Pump chosen)
{
    pump = chosen;
    Fill();
    BringUp(*this);
}

void frmFlowrate::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Fill();
    ValueDialog::changeEvent(event);
}

void frmFlowrate::Fill()
{
    const float flow = pumps.State(pump).Flow;
    Present(pump == devices::Pump::Major ? "Flowrate Major Pump" : "Flowrate Minor Pump", "Flowrate [ml/min]:", flow,
            flow >= 1 ? "0.0" : "0.00");
}

frmWavelength::frmWavelength(ManualDevices& manual, Operator& user)
    : ValueDialog("frmWavelength", "txtWavelength", "uv-wavelength", user), manual(manual)
{}

void frmWavelength::Open(int chosen)
{
    number = chosen;
    Present("Wavelength " + QString::number(number), "Wavelength [nm]:", static_cast<float>(manual.Wavelength(number)),
            "0");
    BringUp(*this);
}

frmLimiterValue::frmLimiterValue(ManualDevices& manual, Operator& user)
    : ValueDialog("frmLimiterValue", "txtLimiterValue", "view-filter", user), manual(manual)
{}

void frmLimiterValue::Open()
{
    const bool time = manual.LimitsTime();
    Present("Limiter Value",
            time ? "Limiter Value [ sec ] ......:" : "Limiter Value [ ml ] .......:", manual.LimiterValue(),
            time ? "0" : "0.0");
    BringUp(*this);
}

bool frmLimiterValue::Apply(float value)
{
    manual.SetLimiterValue(value);
    return true;
}

} // namespace dv::manualcontrol
