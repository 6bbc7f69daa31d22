#include "manualcontrol/ui/frmComposition.h"

#include "manualcontrol/ui/Controls.h"

namespace dv::manualcontrol {

frmComposition::frmComposition(ManualPumps& pumps, Operator& user) : pumps(pumps), user(user)
{
    auto* grid = new QGridLayout;
    for (int index = 0; index < SolventCount; ++index) {
        boxes[index] = Named<NumberEdit>(Indexed("txtSolv", index + 1));
        boxes[index]->installEventFilter(this);
        grid->addWidget(new QLabel(QChar('A' + index) + QString(" [%]")), 0, index, Qt::AlignCenter);
        grid->addWidget(boxes[index], 1, index);
    }

    // A click leaves the focus in the box. Otherwise leaving it would undo a bad share, and Ok send the old ones.
    QPushButton* ok = MakeButton("cmdOk", "Ok", "dialog-ok", [this] { Submit(); });
    QPushButton* cancel = MakeButton("cmdCancel", "Cancel", "dialog-cancel", [this] { close(); });
    ok->setFocusPolicy(Qt::TabFocus);
    cancel->setFocusPolicy(Qt::TabFocus);
    ok->setAutoDefault(true);
    LayOutDialog(*this, "frmComposition", "composition-major", grid, {ok, cancel});
}

void frmComposition::Open(devices::Pump chosen)
{
    pump = chosen;
    shares = pumps.State(pump).Solvents;
    setWindowTitle(pump == devices::Pump::Major ? "Solvent Composition" : "Solvent Composition Minor Pump");
    ShowShares();
    BringUp(*this);
    SelectAllText(*boxes.front());
}

bool frmComposition::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && isVisible()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            TakeShare(static_cast<int>(std::ranges::find(boxes, watched) - boxes.begin()));
    }
    // Enter in a box must not start the pump before the other shares have been seen.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    return false;
}

bool frmComposition::TakeShare(int index)
{
    NumberEdit& box = *boxes[index];
    // Retyping the same figure counts too: it sets the shares behind it anew.
    if (!box.IsEdited() && !box.isModified())
        return true;
    const float value = box.Value();
    const std::optional<devices::Composition> edited = WithShare(shares, index, value);
    if (edited)
        shares = *edited;
    else
        user.Beep();

    if (value >= 0 && value <= 100)
        ShowShares();
    else
        SelectAllText(box);
    return edited.has_value();
}

void frmComposition::ShowShares()
{
    for (int index = 0; index < SolventCount; ++index) {
        boxes[index]->SetPattern(shares[index] == 100 ? "0" : "#0.0");
        boxes[index]->SetValue(shares[index]);
    }
}

void frmComposition::Submit()
{
    for (int index = 0; index < SolventCount; ++index) {
        if (!TakeShare(index))
            return;
    }
    close();
    pumps.SetComposition(pump, shares);
}

} // namespace dv::manualcontrol
