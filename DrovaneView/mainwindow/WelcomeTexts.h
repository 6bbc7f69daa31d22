#pragma once

#include "common/Settings.h"
#include "devices/LampCheck.h"

namespace dv::mainwindow {

/// What the about box says of the detector's lamp; nothing when the board has no such detector.
QString LampStatistics(const devices::LampData& lamp);

/// Whom to turn to, and what they will ask for.
QString ContactText(const Settings& settings);

} // namespace dv::mainwindow
