#include "mainwindow/ui/frmMain.h"

#include "common/ui/Look.h"
#include "common/ui/RecentFilesMenu.h"
#include "common/ui/Widgets.h"
#include "common/ui/WindowPlacements.h"
#include "mainwindow/ui/CommandLooks.h"
#include "mainwindow/ui/frmCustomize.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

namespace dv::mainwindow {

using enum Command;

frmMain::frmMain(Commands& commands, Configuration& config, const Settings& settings, DisplayValues& values,
                 Operator& user)
    : commands(commands), config(config), user(user), toolbar(Named<QToolBar>("Toolbar")),
      panel(*this, MakeMenus(), config, settings, values, user)
{
    setObjectName("frmMain");
    setWindowFlag(Qt::WindowStaysOnTopHint, settings.AlwaysOnTop);
    for (const CommandLook& look : CommandLooks())
        commands.Action(look.Key).setIcon(Icon(look.Icon));
    MakeDropDowns(settings);

    toolbar->setMovable(false);
    toolbar->setIconSize({24, 24});
    toolbar->layout()->setSpacing(0);
    toolbar->installEventFilter(this);
    addToolBar(toolbar);
}

QMenu& frmMain::MakeMenus()
{
    QMenu& file = AddMenu("MFile", "&File");
    AddEntries(file, {Setup, Administration});
    AddEntry(file, "MChangeUser", " &Change current User", "user-change", &frmMain::ChangeUserChosen);
    file.addSeparator();
    AddEntries(file, {TimeTableEditor, SequenceEditor});
    file.addSeparator();
    AddRecentFiles(file, config.ControlFileHistory, [this](const QString& path) { emit RecentFileChosen(path); });
    AddEntries(file, {Exit});

    QMenu& control = AddMenu("MControl", "&Control");
    AddEntries(control, {LoadTimeControl, StartTimeControl, HoldTimeControl, JumpTTLine, StopAll});
    control.addSeparator();
    AddEntries(control, {SolventAMajorPump, SolventBMajorPump, SolventCMajorPump, SolventDMajorPump,
                         CompositionMajorPump, FlowrateMajorPump});
    control.addSeparator();
    AddEntries(control, {SolventAMinorPump, SolventBMinorPump, SolventCMinorPump, SolventDMinorPump,
                         CompositionMinorPump, FlowrateMinorPump});
    control.addSeparator();
    AddEntries(control, {Wavelength1, Autozero, LimiterValue, Temperature, Voltage});

    AddEntries(AddMenu("MVisualisation", "&Visualisation"),
               {Chromatogram, PeakDetection, Visualisation, Dispenser, SolventSupply, EventBox, TTVisualisation});
    AddEntries(AddMenu("MTools", "&Tools"), {ManualSampleId, Keylock, DebugWin, OpenFolder});
    QMenu& displays = AddMenu("MDisplays", "&Displays");

    QMenu& help = AddMenu("MHelp", "&?");
    AddEntries(help, {Help});
    AddEntry(help, "MAboutDrovaneView", "About " + ExeName(), "drovaneview", &frmMain::AboutChosen);
    AddEntry(help, "MContact", "&Contact", "mail-message", &frmMain::ContactChosen);
    return displays;
}

QMenu& frmMain::AddMenu(const QString& name, const QString& caption)
{
    QMenu* menu = menuBar()->addMenu(caption);
    menu->setObjectName(name);
    return *menu;
}

void frmMain::AddEntries(QMenu& menu, std::initializer_list<Command> keys)
{
    for (const Command key : keys) {
        const CommandLook& look = LookOf(key);
        QAction* entry = menu.addAction(Icon(look.Icon), QString(look.MenuCaption).trimmed());
        entry->setObjectName(look.MenuName);
        entry->setCheckable(commands.Action(key).isCheckable());
        const auto follow = [this, entry, key] {
            entry->setEnabled(commands.IsEnabled(key));
            entry->setChecked(commands.IsPressed(key));
        };
        follow();
        connect(&commands.Action(key), &QAction::changed, entry, follow);
        connect(entry, &QAction::triggered, this, [this, follow, key] {
            follow();
            commands.Click(key);
        });
    }
}

void frmMain::AddEntry(QMenu& menu, const QString& name, const QString& caption, const QString& icon,
                       void (frmMain::*signal)())
{
    menu.addAction(Icon(icon), caption.trimmed(), this, signal)->setObjectName(name);
}

void frmMain::MakeDropDowns(const Settings& settings)
{
    const auto numbered = [this](const QString& key, std::span<const QString> names, void (frmMain::*signal)(int)) {
        auto* menu = new QMenu(this);
        for (int number = 1; number < std::ssize(names); ++number) {
            menu->addAction(names[number].trimmed().replace("&", "&&"), this, [=, this] { (this->*signal)(number); })
                ->setObjectName(key + QString::number(number));
        }
        return menu;
    };
    dropDowns[Temperature] = numbered("Temp", settings.TempZoneNames, &frmMain::HeatZoneChosen);
    dropDowns[Voltage] = numbered("Voltage", settings.AnalogOutputNames, &frmMain::AnalogOutputChosen);
    dropDowns[LoadTimeControl] = new QMenu(this);
    AddRecentFiles(*dropDowns[LoadTimeControl], config.ControlFileHistory,
                   [this](const QString& path) { emit RecentFileChosen(path); });
}

void frmMain::RebuildToolbar()
{
    // A hidden command is left off the toolbar rather than made invisible, which would disable it everywhere.
    toolbar->clear();
    bool separatorDue = false;
    for (const CommandLook& look : CommandLooks()) {
        separatorDue |= look.BeginsGroup;
        if (config.ToolbarButtonHidden[static_cast<int>(look.Key)])
            continue;
        if (std::exchange(separatorDue, false) && !toolbar->actions().isEmpty())
            toolbar->addSeparator();
        QAction* action = &commands.Action(look.Key);
        toolbar->addAction(action);
        auto* button = static_cast<QToolButton*>(toolbar->widgetForAction(action));
        button->setObjectName(action->objectName());
        if (const auto dropDown = dropDowns.find(look.Key); dropDown != dropDowns.end()) {
            button->setMenu(dropDown->second);
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
    }
}

void frmMain::ShowValidatedCaption(const QString& validatedCaption)
{
    setWindowTitle(ExeName() + "  " + validatedCaption);
}

void frmMain::Customize()
{
    if (customize)
        return user.Beep();
    customize = new frmCustomize(commands, config, this);
    connect(customize, &frmCustomize::Changed, this, &frmMain::RebuildToolbar);
    customize->show();
}

bool frmMain::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::LayoutRequest) {
        setFixedHeight(sizeHint().height() + panel.SpareHeight());
    } else if (event->type() == QEvent::WindowStateChange) {
        emit MinimisedChanged(isMinimized());
        if (isMaximized()) {
            showNormal();
            const QRect room = screen()->availableGeometry();
            setGeometry(room.left(), room.top() + WindowPlacements::TitleBarHeight, room.width(), height());
        }
    }
    return handled;
}

bool frmMain::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        Customize();
    return false;
}

void frmMain::closeEvent(QCloseEvent* event)
{
    event->ignore();
    emit CloseRequested();
}

} // namespace dv::mainwindow
