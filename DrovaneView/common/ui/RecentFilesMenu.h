#pragma once

#include "common/RecentFiles.h"

#include <QMenu>

#include <functional>

namespace dv {

/// Adds the four entries of a recent-file list, "MHistory(1)" to "MHistory(4)", and a separator to the end of a
/// menu. They follow the list whenever the menu opens.
void AddRecentFiles(QMenu& menu, RecentFileList& list, std::function<void(const QString& path)> chosen);

} // namespace dv
