#include "mainwindow/ui/FunctionKeys.h"

#include <QApplication>
#include <QKeyEvent>

namespace dv::mainwindow {

FunctionKeys::FunctionKeys(run::ShortcutKeys& keys, const security::Login& login) : keys(keys), login(login)
{
    qApp->installEventFilter(this);
}

bool FunctionKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || login.Pending())
        return false;
    // A key that is held down must not toggle its valve over and over.
    const auto& key = *static_cast<QKeyEvent*>(event);
    return !key.isAutoRepeat() && keys.HandleShortcutKeys(key.key());
}

} // namespace dv::mainwindow
