#include "manualcontrol/ui/Controls.h"

#include "common/ui/Look.h"

namespace dv::manualcontrol {
namespace {

class ShownTimer : public QTimer {
public:
    ShownTimer(QWidget& window, std::function<void()> tick) : QTimer(&window), tick(std::move(tick))
    {
        window.installEventFilter(this);
        callOnTimeout(this->tick);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            tick();
            start();
        } else if (event->type() == QEvent::Hide) {
            stop();
        }
        return false;
    }

private:
    std::function<void()> tick;
};

} // namespace

void LayOutDialog(QDialog& dialog, const QString& name, const QString& icon, QLayout* body,
                  std::initializer_list<QPushButton*> buttons)
{
    constexpr int IconSize = 32, MinBodyWidth = 250, Gap = 14;
    dialog.setObjectName(name);
    dialog.setWindowIcon(Icon(icon));
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);

    auto* picture = new QLabel;
    picture->setPixmap(Icon(icon).pixmap(IconSize));
    QHBoxLayout* row = MakeButtonRow({});
    row->setSpacing(6);
    for (QPushButton* button : buttons)
        row->addWidget(button);

    auto* grid = new QGridLayout(&dialog);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setContentsMargins(Gap, Gap, Gap, Gap);
    grid->setSpacing(Gap);
    grid->setColumnMinimumWidth(1, MinBodyWidth);
    grid->addWidget(picture, 0, 0, Qt::AlignTop);
    body->setSpacing(6);
    grid->addLayout(body, 0, 1);
    grid->addLayout(row, 1, 0, 1, 2);
}

void TickWhileShown(QWidget& window, const QString& timerName, int intervalMs, std::function<void()> tick)
{
    Named<ShownTimer>(timerName, window, std::move(tick))->setInterval(intervalMs);
}

} // namespace dv::manualcontrol
