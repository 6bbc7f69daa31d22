#include "devices/ui/frmOperationStatus.h"

#include "common/Paths.h"
#include "common/ui/Widgets.h"

#include <QKeyEvent>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace dv::devices {

frmOperationStatus::frmOperationStatus(const OperationProgress& progress, CommandRing& ring, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      progress(progress), ring(ring), lblOperation(Named<QLabel>("lblOperation")),
      objProgressBar(Named<QProgressBar>("objProgressBar"))
{
    constexpr int BarWidth = 345;
    setObjectName("frmOperationStatus");
    setWindowTitle(ExeName());
    setToolTip("Esc skips a command that is not answered");
    setAttribute(Qt::WA_QuitOnClose, false);
    lblOperation->setAlignment(Qt::AlignCenter);
    objProgressBar->setMinimumWidth(BarWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(lblOperation);
    layout->addWidget(objProgressBar);

    connect(&progress, &OperationProgress::Changed, this, &frmOperationStatus::Follow);
    Follow();
}

void frmOperationStatus::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        ring.DropCommand();
}

void frmOperationStatus::Follow()
{
    lblOperation->setText(progress.OperationText());
    objProgressBar->setValue(progress.Percent());
    const bool shown = progress.OperationInProgress() && progress.HasSteps();
    if (shown && !isVisible()) {
        adjustSize();
        move(screen()->availableGeometry().center() - rect().center());
    }
    setVisible(shown);
}

} // namespace dv::devices
