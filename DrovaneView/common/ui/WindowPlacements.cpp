#include "common/ui/WindowPlacements.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace dv {

void WindowPlacements::Track(QWidget& window, WindowSlot slot, Restore restore)
{
    windows[&window] = {slot, restore};
    window.installEventFilter(this);
    connect(&window, &QObject::destroyed, this, [this](QObject* gone) { windows.erase(gone); });
}

bool WindowPlacements::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = windows.find(watched);
    if (found == windows.end())
        return false;
    auto& window = *static_cast<QWidget*>(watched);
    const Tracked tracked = found->second;

    // The desktop sends a spontaneous Show or Hide when it restores or minimises a window that stays open.
    switch (event->type()) {
    case QEvent::Show:
        if (!event->spontaneous()) {
            RestoreWindowPosition(window, tracked);
            SetOpen(tracked.Slot, true);
        }
        return false;
    case QEvent::Hide:
        if (!event->spontaneous()) {
            SaveWindowPosition(window, tracked.Slot);
            SetOpen(tracked.Slot, false);
        }
        return false;
    case QEvent::Move:
    case QEvent::Resize:
        if (window.isVisible())
            SaveWindowPosition(window, tracked.Slot);
        return false;
    case QEvent::KeyPress: return MoveFormByKey(*static_cast<QKeyEvent*>(event), window);
    default: return false;
    }
}

void WindowPlacements::RestoreWindowPosition(QWidget& window, const Tracked& tracked)
{
    QRect stored = config.Placement(tracked.Slot).Geometry;
    if (stored.isEmpty()) {
        // Left to the desktop, a window that opens for the first time might cover Stop all.
        const QRect main = config.Placement(WindowSlot::Main).Geometry;
        if (main.isEmpty())
            return;
        stored = {QPoint(main.center().x() - window.width() / 2, main.bottom() + TitleBarHeight), window.size()};
    }
    const QScreen* screen = QGuiApplication::screenAt({stored.center().x(), stored.top()});
    const QRect room = (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry();
    const QSize size =
        tracked.Restores == Restore::PositionAndSize ? stored.size().boundedTo(room.size()) : window.size();
    // A window that stood on a screen which is no longer there must not open out of reach.
    window.setGeometry({screen ? stored.topLeft() : room.topLeft() + QPoint(0, TitleBarHeight), size});
}

void WindowPlacements::SaveWindowPosition(const QWidget& window, WindowSlot slot)
{
    if (!window.isMinimized() && !window.isMaximized())
        config.Placement(slot).Geometry = window.geometry();
}

void WindowPlacements::SetOpen(WindowSlot slot, bool open)
{
    if (terminating)
        return;
    config.Placement(slot).Open = open;
    emit OpenChanged(slot, open);
}

bool MoveFormByKey(const QKeyEvent& key, QWidget& window)
{
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_Left: window.move(window.pos() - QPoint(1, 0)); return true;
    case Qt::Key_Right: window.move(window.pos() + QPoint(1, 0)); return true;
    case Qt::Key_Up: window.move(window.pos() - QPoint(0, 1)); return true;
    case Qt::Key_Down: window.move(window.pos() + QPoint(0, 1)); return true;
    case Qt::Key_0: window.move(0, 0); return true;
    default: return false;
    }
}

} // namespace dv
