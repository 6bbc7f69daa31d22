#include "common/RecentFiles.h"

#include "common/Paths.h"
#include "common/Text.h"

namespace dv {

void UpdateRecentFiles(RecentFileList& list, const QString& file)
{
    if (const QString path = TrimNul(file); !path.isEmpty())
        list.prepend(ResolvePath(path));
    list.removeDuplicates();
    list.removeIf([](const QString& path) { return !FileExists(path); });
    list = list.mid(0, MaxRecentFiles);
}

QString RecentFileCaption(const QString& path)
{
    constexpr int Longest = 50;
    if (path.size() <= Longest)
        return path;
    const QString tail = Trim(path.right(Longest + 1));
    return path.left(3) + "..." + tail.mid(std::max<qsizetype>(tail.indexOf('/'), 0));
}

} // namespace dv
