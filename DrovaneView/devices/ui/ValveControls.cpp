#include "devices/ui/ValveControls.h"

#include "common/ui/Widgets.h"

#include <QHBoxLayout>
#include <QSpinBox>

namespace dv::devices {
namespace {

QSpinBox* MakeChooser(const QString& name, const QString& toolTip, const QString& textOfZero)
{
    auto* box = Named<QSpinBox>(name);
    box->setToolTip(toolTip);
    box->setSpecialValueText(textOfZero);
    box->setKeyboardTracking(false);
    return box;
}

void Show(QSpinBox& box, int value, int maximum)
{
    const QSignalBlocker blocker(box);
    box.setRange(0, maximum);
    box.setValue(value);
    box.setEnabled(maximum > 0);
}

} // namespace

ValveControls::ValveControls(ValvePanel& panel, QWidget* parent)
    : QWidget(parent), panel(panel), valveNo(MakeChooser("ValveNo", "Valve", "All")),
      valvePos(MakeChooser("ValvePos", "Position", "Sync"))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(2);
    layout->addWidget(valveNo);
    layout->addWidget(valvePos);
    QPushButton* set = MakeButton("BValveSet", "Set", {}, [&panel] { panel.Set(); });
    set->setToolTip("Switch the chosen valve to the chosen position");
    set->setFixedWidth(3 * fontMetrics().horizontalAdvance(set->text()));
    layout->addWidget(set);

    connect(valveNo, &QSpinBox::valueChanged, &panel, &ValvePanel::ChooseValve);
    connect(valvePos, &QSpinBox::valueChanged, &panel, &ValvePanel::ChoosePosition);
    connect(&panel, &ValvePanel::Changed, this, &ValveControls::Follow);
    Follow();
}

void ValveControls::Follow()
{
    Show(*valveNo, panel.ValveNo(), panel.LastValve());
    Show(*valvePos, panel.ValvePos(), panel.LastPosition());
}

} // namespace dv::devices
