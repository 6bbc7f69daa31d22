#pragma once

#include <QStringList>

namespace dv {

inline constexpr int MaxRecentFiles = 4;

/// Full paths, the newest first.
using RecentFileList = QStringList;

/// Moves the file, if one is given, to the top, and drops the files that no longer exist.
void UpdateRecentFiles(RecentFileList& list, const QString& file = {});
/// A long path keeps its beginning and its last folders.
QString RecentFileCaption(const QString& path);

} // namespace dv
