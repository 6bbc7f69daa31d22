#pragma once

#include "common/Commands.h"
#include "mainwindow/ui/DisplayPanel.h"

#include <map>

namespace dv::mainwindow {

class frmCustomize;

/// The wide, low main window: menus, toolbar and display panel. It only shows `Commands` and forwards the rest.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    frmMain(Commands& commands, Configuration& config, const Settings& settings, DisplayValues& values, Operator& user);

    DisplayPanel& Panel() { return panel; }
    void ShowValidatedCaption(const QString& validatedCaption);
    /// Lays the toolbar out with the buttons that are not hidden.
    void RebuildToolbar();

    QMenu* createPopupMenu() override { return nullptr; }

signals:
    void RecentFileChosen(const QString& path);
    void HeatZoneChosen(int zone);
    void AnalogOutputChosen(int output);
    void ChangeUserChosen();
    void AboutChosen();
    void ContactChosen();
    /// By the window's frame. The window stays until the program ends.
    void CloseRequested();
    void MinimisedChanged(bool minimised);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QMenu& MakeMenus();
    QMenu& AddMenu(const QString& name, const QString& caption);
    void AddEntries(QMenu& menu, std::initializer_list<Command> keys);
    void AddEntry(QMenu& menu, const QString& name, const QString& caption, const QString& icon,
                  void (frmMain::*signal)());
    void MakeDropDowns(const Settings& settings);
    void Customize();

    Commands& commands;
    Configuration& config;
    Operator& user;
    QToolBar* toolbar;
    std::map<Command, QMenu*> dropDowns;
    DisplayPanel panel;
    QPointer<frmCustomize> customize;
};

} // namespace dv::mainwindow
