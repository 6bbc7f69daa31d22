#pragma once

#include "common/Configuration.h"

#include <QMainWindow>

class QBoxLayout;
class QStackedWidget;

namespace dv {
class KeyedToolbar;
struct Settings;
} // namespace dv

namespace dv::acquisition {

class AnalysisArea;

enum class WorkspaceMode { Analysis, Reconstruction, Compare, Integration };

/// The frame of the workspace: its menus, the mode switch, and for each mode a toolbar over that mode's windows.
class frmDataSystem : public QMainWindow {
    Q_OBJECT
public:
    frmDataSystem(Configuration& config, const Settings& settings);

    /// Once for each mode, in their order. The window takes over both.
    void AddMode(KeyedToolbar* toolbar, QWidget* content);
    /// The windows that the Window menu arranges and lists.
    void SetAnalysisArea(AnalysisArea& analysisArea) { area = &analysisArea; }

    WorkspaceMode Mode() const { return mode; }
    void SetMode(WorkspaceMode newMode);

signals:
    void Opened();
    /// The mode is `Analysis` again.
    void Closed();
    void ModeChanged();
    /// From the File menu, for the present mode.
    void RecentFileChosen(const QString& path);
    /// From the Channel menu.
    void AllChannelsChosen(bool shown);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void MakeToolbars();
    void MakeFileMenu();
    void MakeWindowMenu(const Settings& settings);
    void MakeChannelMenu();
    void ListOpenWindows(QMenu& menu);
    void ShowMode();

    Configuration& config;
    KeyedToolbar* toolbarMain;
    std::vector<KeyedToolbar*> modeToolbars;
    QBoxLayout* toolbarRow;
    QStackedWidget* contents;
    AnalysisArea* area = nullptr;
    QMenu* channelMenu = nullptr;
    QList<QAction*> listedWindows;
    /// A copy of the present mode's list, for the File menu.
    RecentFileList recentFiles;
    WorkspaceMode mode = WorkspaceMode::Analysis;
};

} // namespace dv::acquisition
