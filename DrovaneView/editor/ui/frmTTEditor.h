#pragma once

#include "editor/EditorFiles.h"
#include "editor/EditorLists.h"
#include "editor/Simulation.h"
#include "results/ChromatogramView.h"
#include "results/StoredRun.h"

#include <QMainWindow>

class QLabel;
class QSplitter;
class QTabWidget;

namespace dv {
class Commands;
}

namespace dv::editor {

class EditorGraphic;
class FunctionsTab;
class PeakWindowNaming;

/// The method editor: a frame around the list of lines, the tabs and the graphic. There is one for the life of the
/// program. It opens with a new method and the setup's current names, and keeps its toolbar key pressed while it is
/// open. Give it no parent, so that its questions block no other window.
class frmTTEditor : public QMainWindow {
    Q_OBJECT
public:
    frmTTEditor(Configuration& config, const Settings& settings, const ProgramFolder& folder, const Clock& clock,
                Operator& user, ErrorLog& errors, Commands& commands, security::Administration& administration);
    ~frmTTEditor() override;

    /// Opens the window or brings it to the front. The caller has checked the right.
    void Open();
    /// For a file that another program names. It checks the right itself, and a refusal opens nothing.
    void OpenFile(const QString& path);
    /// As `close`, which also asks about unsaved work, but tells the outcome: for the end of the program.
    void RequestClose(std::function<void(bool closed)> then);

    EditorDocument& Document() { return document; }
    Simulation& SimulationMode() { return simulation; }

signals:
    /// The document holds everything that was typed.
    void PrintRequested();
    void PlotRequested(const dv::results::ChromatogramView& view, const dv::results::StoredRun& reference);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// In the order in which the view button goes through them.
    enum class View { Compact, TallGrid, Graphic };

    void BuildCommands();
    void BuildLayout();
    void BuildStatusBar();
    void BuildTabs();
    void RemoveTabs();

    void ShowView(View wanted);
    void ShowTitle();
    void ShowTabOf(int line);
    void Print();

    Configuration& config;
    const Settings& settings;
    const ProgramFolder& folder;
    Operator& user;
    ErrorLog& errors;
    Commands& commands;
    security::Administration& administration;

    EditorDocument document;
    Simulation simulation;
    EditorLists lists;
    FileChooser chooser;
    EditorFiles files;

    View view = View::Compact;
    QAction* viewCommand = nullptr;
    QSplitter* besideTabs = nullptr;
    QSplitter* belowTabs = nullptr;
    QTabWidget* tabs = nullptr;
    FunctionsTab* functionsTab = nullptr;
    EditorGraphic* graphic = nullptr;
    PeakWindowNaming* naming = nullptr;
    QLabel* methodStatus = nullptr;
};

} // namespace dv::editor
