#pragma once

#include "common/ui/Lamp.h"
#include "common/ui/Widgets.h"

class QDialog;

/// What the manual windows have in common.
namespace dv::manualcontrol {

inline constexpr QColor LiquidColour{69, 165, 228}, AlarmColour{220, 50, 47}, GoodColour{46, 184, 76};

/// Makes it a small window of fixed size that stays on top: the icon beside the body, and the buttons below.
void LayOutDialog(QDialog& dialog, const QString& name, const QString& icon, QLayout* body,
                  std::initializer_list<QPushButton*> buttons);

/// Calls `tick` when the window is shown, and then at that interval until it is hidden.
void TickWhileShown(QWidget& window, const QString& timerName, int intervalMs, std::function<void()> tick);

} // namespace dv::manualcontrol
