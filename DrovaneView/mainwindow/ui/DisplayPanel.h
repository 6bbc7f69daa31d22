#pragma once

#include "common/Operator.h"
#include "common/Settings.h"
#include "mainwindow/DisplayLayout.h"

#include <QMainWindow>
#include <QTimer>

class QLabel;

namespace dv::mainwindow {

/// The live read-outs under the toolbar: one movable tool bar for each item, and the Displays menu that picks them.
class DisplayPanel : public QObject {
public:
    DisplayPanel(QMainWindow& window, QMenu& displaysMenu, Configuration& config, const Settings& settings,
                 DisplayValues& values, Operator& user);

    /// Puts controls beside an item's value.
    void Attach(Display item, QWidget* controls);
    /// Builds the panel anew from `DisplayTable` and the channels' names.
    void RebuildCoolbar();
    /// Follows a change of colours or names.
    void Restyle();
    /// While a bar is held the window needs this much more height, or the bar could not be dropped into a new row.
    int SpareHeight() const { return spareHeight; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Item {
        QToolBar* Bar = nullptr;
        QWidget* Frame = nullptr;
        QLabel* Caption = nullptr;
        QLabel* Value = nullptr;
        QAction* MenuEntry = nullptr;
        /// Switched on from the menu since the last rebuild; it has the setup's background until the next.
        bool Added = false;
    };

    Item& At(Display item) { return items[static_cast<std::size_t>(item)]; }
    void MakeItem(Display item, QMenu& displaysMenu);
    void ShowValue(Display item);
    void PlaceBands();
    void SetSpareHeight(int height);
    void StoreWhatTheUserArranged();
    void OpenContextMenu(Display item, QPoint at);

    QMainWindow& window;
    Configuration& config;
    const Settings& settings;
    DisplayValues& values;
    Operator& user;
    Numbered<Item, DisplayCount> items;
    /// A dropped bar glides to its place; the layout is read once it has arrived.
    QTimer settling;
    int spareHeight = 0;
};

} // namespace dv::mainwindow
