#pragma once

#include "common/Configuration.h"

#include <QWidget>

#include <map>

class QKeyEvent;

namespace dv {

/// Keeps `WindowTable` true: which windows are open, and where. The windows themselves know nothing of it.
class WindowPlacements : public QObject {
    Q_OBJECT
public:
    enum class Restore { Position, PositionAndSize };
    /// Places are those of a window's inside, so one near the top of the screen needs this much room above it.
    static constexpr int TitleBarHeight = 30;

    explicit WindowPlacements(Configuration& config) : config(config) {}

    /// From now on the window opens where it last stood, and Ctrl with an arrow key or 0 moves it.
    void Track(QWidget& window, WindowSlot slot, Restore restore);
    /// For the shut-down: the windows that close from now on stay marked open and come back at the next start.
    void KeepOpenFlags() { terminating = true; }

signals:
    void OpenChanged(dv::WindowSlot slot, bool open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Tracked {
        WindowSlot Slot;
        Restore Restores;
    };

    void RestoreWindowPosition(QWidget& window, const Tracked& tracked);
    void SaveWindowPosition(const QWidget& window, WindowSlot slot);
    void SetOpen(WindowSlot slot, bool open);

    Configuration& config;
    std::map<QObject*, Tracked> windows;
    bool terminating = false;
};

/// Ctrl with an arrow key moves the window by a pixel, Ctrl+0 into the corner. True when the key was one of those.
bool MoveFormByKey(const QKeyEvent& key, QWidget& window);

} // namespace dv
