#include "acquisition/ui/frmDataSystem.h"

#include "acquisition/ui/AnalysisArea.h"
#include "common/Settings.h"
#include "common/ui/KeyedToolbar.h"
#include "common/ui/Look.h"
#include "common/ui/RecentFilesMenu.h"
#include "common/ui/Widgets.h"

#include <QActionGroup>

namespace dv::acquisition {
namespace {

constexpr QSize FirstSize{1100, 560};

QMenu* AddMenu(QMainWindow& window, const QString& name, const QString& caption)
{
    QMenu* menu = window.menuBar()->addMenu(caption);
    menu->setObjectName(name);
    return menu;
}

/// " Show Channel 1+2+5": those that are not minimised.
QString ShowChannelCaption(const Settings& settings)
{
    QStringList numbers;
    for (int channel = 1; channel <= BoardChannelCount; ++channel) {
        if (!settings.MinimizedChannels[channel])
            numbers += QString::number(channel);
    }
    return " Show Channel " + numbers.join('+');
}

} // namespace

frmDataSystem::frmDataSystem(Configuration& config, const Settings& settings)
    : config(config), toolbarMain(new KeyedToolbar("ToolbarMain")), toolbarRow(new QHBoxLayout),
      contents(new QStackedWidget)
{
    setObjectName("frmDataSystem");
    setWindowTitle("Chromatogram");
    setWindowIcon(Icon("window-chromatogram"));
    resize(FirstSize);
    MakeFileMenu();
    MakeWindowMenu(settings);
    MakeChannelMenu();
    MakeToolbars();

    setCentralWidget(new QWidget);
    auto* layout = new QVBoxLayout(centralWidget());
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addLayout(toolbarRow);
    layout->addWidget(MakeRule(Qt::Horizontal));
    layout->addWidget(contents, 1);
}

void frmDataSystem::AddMode(KeyedToolbar* toolbar, QWidget* content)
{
    toolbarRow->insertWidget(toolbarRow->count() - 1, toolbar, 1);
    modeToolbars.push_back(toolbar);
    contents->addWidget(content);
    ShowMode();
}

void frmDataSystem::SetMode(WorkspaceMode newMode)
{
    if (std::exchange(mode, newMode) == newMode)
        return;
    ShowMode();
    emit ModeChanged();
}

void frmDataSystem::showEvent(QShowEvent* event)
{
    if (event->spontaneous())
        return;
    emit Opened();
    ShowMode();
}

void frmDataSystem::hideEvent(QHideEvent* event)
{
    if (event->spontaneous())
        return;
    SetMode(WorkspaceMode::Analysis);
    emit Closed();
}

void frmDataSystem::MakeToolbars()
{
    const auto addMode = [this](WorkspaceMode which, const KeyedToolbar::Button& button) {
        toolbarMain->AddCheck(
            button, [this, which] { return mode == which; }, [this, which](bool) { SetMode(which); });
    };
    addMode(WorkspaceMode::Analysis, {"Analysis", "Analysis Window", "window-chromatogram"});
    addMode(WorkspaceMode::Reconstruction, {"Reconstruction", "Reconstruction Window", "mode-reconstruction"});
    addMode(WorkspaceMode::Compare, {"Compare", "Compare Window", "mode-compare"});
    addMode(WorkspaceMode::Integration, {"Integration", "Integration Window", "mode-integration"});
    toolbarMain->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto* toolbarExit = new KeyedToolbar("ToolbarExit");
    toolbarExit->Add({"Exit", "Exit", "program-exit"}, [this] { close(); });
    toolbarExit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    toolbarRow->setSpacing(4);
    toolbarRow->addWidget(toolbarMain);
    toolbarRow->addWidget(MakeRule(Qt::Vertical));
    toolbarRow->addWidget(toolbarExit);
}

void frmDataSystem::MakeFileMenu()
{
    QMenu* menu = AddMenu(*this, "MFile", "&File");
    connect(menu, &QMenu::aboutToShow, this, [this] {
        recentFiles = mode == WorkspaceMode::Reconstruction ? config.ReconstructionHistory
                      : mode == WorkspaceMode::Integration  ? config.IntegrationHistory
                                                            : RecentFileList();
    });
    AddRecentFiles(*menu, recentFiles, [this](const QString& path) { emit RecentFileChosen(path); });
    menu->addAction(Icon("program-exit"), " E&xit", this, &QWidget::close)->setObjectName("MExit");
}

void frmDataSystem::MakeWindowMenu(const Settings& settings)
{
    QMenu* menu = AddMenu(*this, "MWindow", "&Window");
    auto* group = new QActionGroup(this);
    const auto add = [&](Arrangement arrangement, const QString& caption, const QString& icon) {
        QAction* action = menu->addAction(Icon(icon), caption, this, [this, arrangement] {
            config.WindowArrangement = arrangement;
            area->ArrangeAnalysisWindows(true);
        });
        action->setObjectName(Indexed("MArrangement", static_cast<int>(arrangement)));
        action->setCheckable(true);
        connect(menu, &QMenu::aboutToShow, action,
                [this, action, arrangement] { action->setChecked(config.WindowArrangement == arrangement); });
        return group->addAction(action);
    };
    add(Arrangement::Cascade, " &Cascade", "windows-cascade");
    add(Arrangement::TileHorizontally, " Tile &Horizontal", "view-split-top-bottom");
    add(Arrangement::TileVertically, " Tile &Vertical", "view-split-left-right");
    add(Arrangement::ShowChannel, ShowChannelCaption(settings), "view-split-left-right")
        ->setVisible(std::ranges::any_of(std::span(settings.MinimizedChannels).subspan(1), std::identity()));
    menu->addSeparator();
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { ListOpenWindows(*menu); });
}

void frmDataSystem::MakeChannelMenu()
{
    channelMenu = AddMenu(*this, "MChannel", "&Channel");
    channelMenu->addAction(Icon("edit-select-all"), "&Select all", this, [this] { emit AllChannelsChosen(true); })
        ->setObjectName("MSelectAll");
    channelMenu->addAction(Icon("edit-select-none"), "&Deselect all", this, [this] { emit AllChannelsChosen(false); })
        ->setObjectName("MDesectAll");
}

void frmDataSystem::ListOpenWindows(QMenu& menu)
{
    qDeleteAll(std::exchange(listedWindows, {}));
    const auto list = [&](const QWidget& window, bool active) {
        QAction* entry = menu.addAction(window.windowTitle().replace("&", "&&"));
        entry->setCheckable(true);
        entry->setChecked(active);
        listedWindows += entry;
        return entry;
    };
    if (mode != WorkspaceMode::Analysis) {
        list(*contents->currentWidget(), true);
        return;
    }
    for (frmAnalysis* window : area->OpenWindows()) {
        connect(list(*window, window == area->currentSubWindow()), &QAction::triggered, window, [this, window] {
            if (window->isMinimized())
                window->showNormal();
            area->setActiveSubWindow(window);
        });
    }
}

void frmDataSystem::ShowMode()
{
    const int index = static_cast<int>(mode);
    for (int each = 0; each < std::ssize(modeToolbars); ++each)
        modeToolbars[each]->setVisible(each == index);
    modeToolbars[index]->ShowState();
    toolbarMain->ShowState();
    channelMenu->menuAction()->setVisible(mode == WorkspaceMode::Reconstruction);
    contents->setCurrentIndex(index);
    contents->currentWidget()->setFocus();
}

} // namespace dv::acquisition
