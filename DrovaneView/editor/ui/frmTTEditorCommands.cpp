#include "common/Configuration.h"
#include "common/ui/Look.h"
#include "common/ui/RecentFilesMenu.h"
#include "common/ui/Widgets.h"
#include "editor/ui/frmTTEditor.h"

/// The editor's toolbar and menus.
namespace dv::editor {
namespace {

/// A command that has both a toolbar button and a menu item.
struct CommandTexts {
    const char* Key;
    const char* ToolTip;
    const char* MenuName;
    const char* Caption;
    const char* IconName;
    QKeySequence::StandardKey Shortcut = QKeySequence::UnknownKey;
};

constexpr CommandTexts Load{"LoadTimeControlFile", "Load Time Control File", "MLoadControlFile", " &Load",
                            "document-open",       QKeySequence::Open};
constexpr CommandTexts Save{"SaveTimeControlFile", "Save Time Control File", "MSaveControlFile", " &Save",
                            "document-save",       QKeySequence::Save};
constexpr CommandTexts SaveAs{"SaveTimeControlFileAs", "Save Time Control File as ...", "MSaveControlFileAs",
                              " Save &as ...", "document-save-as"};
constexpr CommandTexts SaveValidated{"SaveValidated", "Save Time Control File as validated",
                                     "MSaveControlFileAsValidated", " Save as &validated", "object-locked"};
constexpr CommandTexts Import{"ImportTimeControlPart", "Import Time Control Part", "MImportTimeControlPart",
                              " &Import Time Control Part", "document-import"};
constexpr CommandTexts ClearAll{"ClearAll", "Clear All", "MClearAll", " &Clear all", "edit-clear-all"};
constexpr CommandTexts PrintListing{"PrintTimeControlFile", "Print Time Control File", "MPrintControlFile", " &Print",
                                    "document-print",       QKeySequence::Print};
constexpr CommandTexts Simulate{"SimulationMode", "Simulation Mode", "MSimulationMode", " Simulation",
                                "media-playback-start"};
constexpr CommandTexts Exit{"Exit", "Exit", "MExit", " E&xit", "window-close"};

struct CommandActions {
    QAction* Button;
    QAction* Item;
};

CommandActions MakeCommand(const CommandTexts& texts, QWidget& window, const std::function<void()>& run)
{
    const CommandActions actions{Named<QAction>(texts.Key, QString(texts.Caption).remove('&').trimmed(), &window),
                                 Named<QAction>(texts.MenuName, texts.Caption, &window)};
    actions.Button->setToolTip(texts.ToolTip);
    actions.Item->setShortcuts(texts.Shortcut);
    for (QAction* action : {actions.Button, actions.Item}) {
        action->setIcon(Icon(texts.IconName));
        QObject::connect(action, &QAction::triggered, &window, run);
    }
    return actions;
}

/// Fills a toolbar or a menu, with a separator between the groups.
void AddGroups(QWidget& bar, std::initializer_list<QList<QAction*>> groups)
{
    for (const QList<QAction*>& group : groups) {
        if (!bar.actions().isEmpty())
            bar.addAction(QString())->setSeparator(true);
        bar.addActions(group);
    }
}

} // namespace

void frmTTEditor::BuildCommands()
{
    const auto load = MakeCommand(Load, *this, [this] { files.Load(); });
    const auto save = MakeCommand(Save, *this, [this] { files.Save(); });
    const auto saveAs = MakeCommand(SaveAs, *this, [this] { files.SaveAs(); });
    const auto validate = MakeCommand(SaveValidated, *this, [this] { files.SaveValidated(); });
    const auto import =
        MakeCommand(Import, *this, [this] { files.Import(static_cast<method::MethodPart>(tabs->currentIndex() + 1)); });
    const auto clear = MakeCommand(ClearAll, *this, [this] { files.ClearAll(); });
    const auto print = MakeCommand(PrintListing, *this, [this] { Print(); });
    const auto simulate = MakeCommand(Simulate, *this, [this] { simulation.SetOn(!simulation.IsOn()); });
    const auto exit = MakeCommand(Exit, *this, [this] { close(); });
    for (QAction* action : {simulate.Button, simulate.Item}) {
        action->setCheckable(true);
        connect(&simulation, &Simulation::Switched, action, &QAction::setChecked);
    }
    viewCommand = Named<QAction>("TTGrafic", this);
    connect(viewCommand, &QAction::triggered, this, [this] {
        ShowView(view == View::Graphic ? View::Compact : static_cast<View>(static_cast<int>(view) + 1));
    });

    const auto loadRecent = [this](const QString& path) { files.Load(path); };
    QMenu* file = menuBar()->addMenu("&File");
    AddGroups(*file, {{load.Item, save.Item, saveAs.Item, validate.Item}, {print.Item}, {simulate.Item}, {}});
    AddRecentFiles(*file, config.EditorFileHistory, loadRecent);
    file->addAction(exit.Item);
    menuBar()->addMenu("&Edit")->addActions({import.Item, clear.Item});

    auto* recent = new QMenu(this);
    AddRecentFiles(*recent, config.EditorFileHistory, loadRecent);
    load.Button->setMenu(recent);
    auto* toolbar = Named<QToolBar>("Toolbar");
    toolbar->setMovable(false);
    toolbar->setIconSize({22, 22});
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolbar->toggleViewAction()->setVisible(false);
    AddGroups(*toolbar, {{load.Button},
                         {save.Button, saveAs.Button, validate.Button},
                         {import.Button, clear.Button, print.Button},
                         {viewCommand, simulate.Button},
                         {exit.Button}});
    addToolBar(toolbar);
}

} // namespace dv::editor
