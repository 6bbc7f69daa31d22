#pragma once

#include <QIcon>

namespace dv {

/// The style and the icon themes; once, after the application object is made.
void ApplyLook();

/// One of our own drawings in assets/icons (its "currentColor" follows the text colour), or else the desktop
/// theme's icon of that name, with Breeze behind it.
QIcon Icon(const QString& name);

bool IsDarkTheme();

} // namespace dv
