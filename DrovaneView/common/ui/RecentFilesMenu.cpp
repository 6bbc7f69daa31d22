#include "common/ui/RecentFilesMenu.h"

#include "common/ui/Widgets.h"

namespace dv {

void AddRecentFiles(QMenu& menu, RecentFileList& list, std::function<void(const QString& path)> chosen)
{
    std::array<QAction*, MaxRecentFiles> entries{};
    for (int index = 0; index < MaxRecentFiles; ++index) {
        QAction* entry = entries[index] = menu.addAction(QString());
        entry->setObjectName(Indexed("MHistory", index + 1));
        QObject::connect(entry, &QAction::triggered, &menu, [entry, chosen] { chosen(entry->data().toString()); });
    }
    QAction* separator = menu.addSeparator();

    const auto refresh = [&list, entries, separator] {
        UpdateRecentFiles(list);
        for (int index = 0; index < MaxRecentFiles; ++index) {
            entries[index]->setVisible(index < list.size());
            entries[index]->setText(RecentFileCaption(list.value(index)).replace("&", "&&"));
            entries[index]->setData(list.value(index));
        }
        separator->setVisible(!list.isEmpty());
    };
    refresh();
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, refresh);
}

} // namespace dv
