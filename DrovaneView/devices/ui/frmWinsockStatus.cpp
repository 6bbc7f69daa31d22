#include "devices/ui/frmWinsockStatus.h"

#include "common/ui/Look.h"
#include "common/ui/Widgets.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QProgressBar>

namespace dv::devices {
namespace {

constexpr int MarkSize = 22;
constexpr int BarWidth = 280;

struct MarkLook {
    const char* IconName;
    const char* ToolTip;
};

/// By LinkStartup::State.
constexpr MarkLook Marks[] = {
    {"link-waiting", "Connecting"}, {"link-connected", "Connected"}, {"link-failed", "Not connected"}};

} // namespace

frmWinsockStatus::frmWinsockStatus(LinkStartup& startup, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), startup(startup),
      progressBar(Named<QProgressBar>("ProgressBar"))
{
    setObjectName("frmWinsockStatus");
    setWindowTitle(ExeName());
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_QuitOnClose, false);
    setToolTip("Hold Esc to shorten the wait");
    progressBar->setMinimumWidth(BarWidth);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setColumnStretch(0, 1);
    grid->addWidget(MakeHeading("Connecting Winsock"), 0, 0, 1, 2);
    grid->addWidget(progressBar, 1, 0, 1, 2);
    for (int link = 1; link <= SocketLinkCount; ++link) {
        rows[link] = {Named<QLabel>(Indexed("lblWinsockIP", link)), Named<QLabel>(Indexed("imgChecked", link))};
        rows[link].Mark->setFixedSize(MarkSize, MarkSize);
        grid->addWidget(rows[link].Address, link + 1, 0);
        grid->addWidget(rows[link].Mark, link + 1, 1);
        rows[link].Address->hide();
        rows[link].Mark->hide();
    }

    connect(&startup, &LinkStartup::Changed, this, &frmWinsockStatus::Follow);
    Follow();
}

void frmWinsockStatus::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        startup.Hurry(true);
}

void frmWinsockStatus::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat())
        startup.Hurry(false);
}

void frmWinsockStatus::Follow()
{
    progressBar->setValue(startup.Percent());
    for (const LinkStartup::Link& link : startup.Links()) {
        const Row& row = rows[link.Number];
        const MarkLook& look = Marks[static_cast<int>(link.Is)];
        row.Address->setText(link.Address.Host + "     Port " + link.Address.Port);
        row.Mark->setPixmap(Icon(look.IconName).pixmap(MarkSize));
        row.Mark->setToolTip(look.ToolTip);
        row.Address->show();
        row.Mark->show();
    }
    setVisible(startup.IsWaiting());
}

} // namespace dv::devices
