#include "mainwindow/ui/Windows.h"

#include "common/ui/Widgets.h"
#include "devices/ui/LimiterLamps.h"
#include "devices/ui/ValveControls.h"
#include "mainwindow/WelcomeTexts.h"
#include "mainwindow/ui/frmWelcome.h"
#include "method/MethodFile.h"

#include <QApplication>
#include <QScreen>

namespace dv::mainwindow {

using security::Authority;

Windows::Windows(Ground& g, Instrument& i)
    : ground(g), instrument(i), placements(g.config), rewriter(g.protocol, g.user, g.errors),
      exporter(g.config, g.folder, g.board, g.user, g.errors),
      reportPrinter(g.config, g.settings, g.clock, g.printer, i.reader, g.errors),
      main(g.commands, g.config, g.settings, g.displays, g.user), operationStatus(i.devices.progress, i.devices.ring),
      linkStatus(i.devices.links), userAdmin(g.administration, g.userManagement, g.login, g.settings, g.config,
                                             g.folder, g.clock, g.user, g.printer, g.errors),
      workspace({i.data.Analysis, i.data.Buffers, i.data.Peaks, i.snapshot, g.runState, g.config, g.settings,
                 g.protocol, g.user, g.errors},
                {i.reader, rewriter, exporter, i.integrator, g.board, g.administration, g.login, g.folder, placements}),
      printOptions(g.config.PrintOptions, g.store, g.printer, reportPrinter, g.user), peakDetection(i.data.Peaks),
      manual(i.deviceGround, i.devices, i.manual),
      runViews(i.snapshot, i.engine.loaded, i.engine.tell, g.config, g.settings, g.folder, g.user, g.errors),
      diagram(i.deviceGround, i.devices, i.manual, g.folder,
              [&i](int channel) { return i.data.Recorder.FormatChannelValue(channel); }),
      methodEditor(g.config, g.settings, g.folder, g.clock, g.user, g.errors, g.commands, g.administration),
      methodPrinter(methodEditor.Document(), g.config, g.settings, reportPrinter.ReportPrintout(), g.clock, g.printer,
                    g.errors, methodEditor),
      setup({g.config, g.store, g.settings, g.clock, g.user, g.errors, g.printer, g.board, g.administration, g.protocol,
             g.login, i.devices}),
      openRequests(g.user, g.errors), toggled{
                                          {Command::EventBox, WindowSlot::EventBox, &manual.eventBox},
                                          {Command::SolventSupply, WindowSlot::SolventSupply, &manual.solventSupply},
                                          {Command::TTVisualisation, WindowSlot::RunningTable, &runViews.runningTable},
                                          {Command::DebugWin, WindowSlot::SerialMonitor, &manual.serialMonitor},
                                          {Command::Dispenser, WindowSlot::Dispenser, &manual.dispenser},
                                          {Command::Visualisation, WindowSlot::Visualisation, &diagram.window},
                                          {Command::Chromatogram, WindowSlot::DataSystem, &workspace.Window()},
                                          {Command::PeakDetection, WindowSlot::PeakDetection, &peakDetection}}
{
    TrackWindows();
    SetHandlers();
    ConnectMainWindow();
    ConnectWorkspace();
    ConnectReports();
    ConnectDiagram();
    ConnectSetup();
    connect(&openRequests, &OpenRequests::ControlFileWanted, &methodEditor, &editor::frmTTEditor::OpenFile);
    connect(&methodEditor, &editor::frmTTEditor::PrintRequested, this, [this] { methodPrinter.PrintListing(); });
    connect(&methodEditor, &editor::frmTTEditor::PlotRequested, this,
            [this](const results::ChromatogramView& view, const results::StoredRun& reference) {
                methodPrinter.PrintPlot(view, reference);
            });
    connect(&i.engine.tell, &run::RunSignals::FlowWanted, this, [this] { manual.flowrate.Open(devices::Pump::Major); });
}

Windows::~Windows()
{
    // A window that is still open hides as it is destroyed, and by then the table of toggled windows has gone.
    placements.disconnect(this);
}

void Windows::TrackWindows()
{
    using enum WindowPlacements::Restore;
    placements.Track(main, WindowSlot::Main, PositionAndSize);
    placements.Track(peakDetection, WindowSlot::PeakDetection, Position);
    placements.Track(diagram.window, WindowSlot::Visualisation, PositionAndSize);
    placements.Track(runViews.runningTable, WindowSlot::RunningTable, PositionAndSize);
    placements.Track(runViews.sequenceEditor, WindowSlot::SequenceEditor, Position);
    placements.Track(manual.solventSupply, WindowSlot::SolventSupply, Position);
    placements.Track(manual.eventBox, WindowSlot::EventBox, Position);
    placements.Track(manual.serialMonitor, WindowSlot::SerialMonitor, PositionAndSize);
    placements.Track(manual.dispenser, WindowSlot::Dispenser, Position);
    placements.Track(manual.temperature, WindowSlot::Temperature, Position);
    placements.Track(manual.voltage, WindowSlot::Voltage, Position);

    connect(&placements, &WindowPlacements::OpenChanged, this, [this](WindowSlot slot, bool open) {
        if (slot == WindowSlot::SequenceEditor)
            ground.commands.SetPressed(Command::SequenceEditor, open);
        else if (const auto entry = std::ranges::find(toggled, slot, &Toggled::Slot); entry != toggled.end())
            ground.commands.SetPressed(entry->Key, open);
    });
}

void Windows::SetHandlers()
{
    Commands& commands = ground.commands;
    const auto toggle = [](QWidget& window) { window.isVisible() ? void(window.close()) : BringUp(window); };
    const auto guarded = [this](Command key, Authority right, std::function<void()> action) {
        ground.commands.SetHandler(key, [this, right, action] {
            if (ground.administration.CheckAuthority(right))
                action();
        });
    };

    for (const Toggled& entry : toggled)
        commands.SetHandler(entry.Key, [toggle, window = entry.Window] { toggle(*window); });
    guarded(Command::SequenceEditor, Authority::EditControlFiles, [this, toggle] { toggle(runViews.sequenceEditor); });
    guarded(Command::TimeTableEditor, Authority::EditControlFiles,
            [this] { methodEditor.isVisible() ? void(methodEditor.close()) : methodEditor.Open(); });
    guarded(Command::Administration, Authority::UserAdministration, [this] { BringUp(userAdmin); });
    commands.SetHandler(Command::Setup, [this] { setup.Open(); });
    commands.SetHandler(Command::ManualSampleId, [this] {
        ground.config.ManualSampleIdEnabled = !ground.config.ManualSampleIdEnabled;
        ground.commands.SetPressed(Command::ManualSampleId, ground.config.ManualSampleIdEnabled);
    });
    commands.SetHandler(Command::OpenFolder, [this] {
        // Only ever a folder: the desktop would start a program that the stored path named.
        const QString path = ground.folder.DataFolderOr(ground.config.FolderPaths[FolderOf::ControlFiles]);
        QFileInfo(path).isDir() ? ground.user.OpenOnDesktop(path)
                                : ground.user.Notify(ErrorMessage("The folder does not exist:\r" + path));
    });
    commands.SetHandler(Command::Help,
                        [this] { ground.user.OpenOnDesktop(ground.folder.File("Help/Einführung.htm")); });
}

void Windows::ConnectMainWindow()
{
    main.Panel().Attach(Display::ValveControl, new devices::ValveControls(instrument.devices.valvePanel));
    main.Panel().Attach(Display::FractionLimit, new devices::LimiterLamps(instrument.devices.limiter));

    const auto showValidated = [this] { main.ShowValidatedCaption(ground.store.ValidatedCaption()); };
    showValidated();
    connect(&ground.store, &ConfigurationStore::ValidatedChanged, this, showValidated);
    connect(&instrument.engine.tell, &run::RunSignals::CaptionChanged, &main, &QWidget::setWindowTitle);

    connect(&main, &frmMain::RecentFileChosen, this,
            [this](const QString& path) { instrument.engine.load.LoadRecentFile(path); });
    connect(&main, &frmMain::HeatZoneChosen, this, [this](int zone) { manual.temperature.Open(zone); });
    connect(&main, &frmMain::AnalogOutputChosen, this, [this](int output) { manual.voltage.Open(output); });
    connect(&main, &frmMain::MinimisedChanged, this, &Windows::FollowMainWindow);
    connect(&main, &frmMain::ChangeUserChosen, this,
            [this] { ground.login.ShowLogin("User Login", security::LoginState::ChangeUser, nullptr, {}); });
    connect(&main, &frmMain::AboutChosen, this,
            [this] { ShowWelcome("lblS3245GLP", LampStatistics(instrument.devices.lamp.CheckUvLamp(false))); });
    connect(&main, &frmMain::ContactChosen, this, [this] { ShowWelcome("lblContact", ContactText(ground.settings)); });
}

void Windows::ConnectWorkspace()
{
    using acquisition::Workspace;
    connect(&openRequests, &OpenRequests::ResultFileWanted, &workspace, &Workspace::OpenResultFile);
    connect(&workspace, &Workspace::SampleInformationRequested, &runViews.sampleInformation,
            &run::frmSampleInformation::ShowInformation);
    connect(&workspace, &Workspace::SampleInformationDismissed, &runViews.sampleInformation, &QWidget::close);
    connect(&runViews.sampleInformation, &run::frmSampleInformation::Closed, &workspace,
            &Workspace::SampleInformationClosed);
    connect(&workspace, &Workspace::SaveRunMethodRequested, this, [this] {
        method::MethodSaver(ground.config, ground.folder, ground.user, ground.errors)
            .SaveTimeControlFile(instrument.snapshot.Method, instrument.engine.loaded.RunFilePath);
    });
}

void Windows::ConnectReports()
{
    connect(&instrument.engine.tell, &run::RunSignals::ReportDue, this,
            [this](const QString& path, const formats::PrintoutSettings& printout) {
                reportPrinter.PrintAfterRun(path, printout);
            });
    connect(&workspace, &acquisition::Workspace::PrintResultfileRequested, &printOptions,
            &reports::frmPrintOptions::Open);
    connect(&workspace, &acquisition::Workspace::PrintComparisonRequested, this,
            [this](const integration::Comparison& comparison) {
                ground.printer.SelectPrinter(&workspace.Window(),
                                             [this, &comparison] { reportPrinter.PrintReconstruction(comparison); });
            });
}

void Windows::ConnectDiagram()
{
    using visualisation::DeviceOperation;
    connect(&openRequests, &OpenRequests::VisualisationWanted, this,
            [this](const QString& name) { diagram.OpenExternal(name); });
    connect(&diagram.operation, &DeviceOperation::TemperatureWindowWanted, this,
            [this](int zone) { manual.temperature.Open(zone); });
    connect(&diagram.operation, &DeviceOperation::VoltageWindowWanted, this,
            [this](int output) { manual.voltage.Open(output); });
    connect(&diagram.store, &visualisation::DiagramStore::ValueColorChanged, this, [this] { main.Panel().Restyle(); });

    const editor::Simulation* simulation = &methodEditor.SimulationMode();
    connect(simulation, &editor::Simulation::Switched, this, [this](bool on) { diagram.SetSimulationMode(on); });
    connect(simulation, &editor::Simulation::LineShown, this, [this](const formats::TimeTableLine& line) {
        diagram.preview.ShowLineSettings(line, ToQString(methodEditor.Document().Current().Header.SoundFilePath));
    });
}

void Windows::ConnectSetup()
{
    acquisition::AnalysisChannels* analysis = &instrument.data.Analysis;
    connect(&workspace, &acquisition::Workspace::ChannelDialogRequested, &setup, &setup::Setup::ShowChannelDialog);
    connect(analysis, &acquisition::AnalysisChannels::ActiveChannelChanged, &setup, &setup::Setup::FollowChannel);
    connect(&setup, &setup::Setup::ChannelChanged, this, [this, analysis](int channel) {
        analysis->ResetValueRange(channel);
        analysis->AnalysisRefresh(channel);
        main.Panel().Restyle();
    });
    connect(&setup, &setup::Setup::ConfigurationChanged, this, [this, analysis] {
        instrument.devices.limiter.TakeConfiguration();
        main.RebuildToolbar();
        main.Panel().RebuildCoolbar();
        ground.commands.SetPressed(Command::ManualSampleId, ground.config.ManualSampleIdEnabled);
        diagram.store.Reclassify();
        runViews.runningTable.Refresh();
        for (int channel = 1; channel <= MaxChannels; ++channel)
            analysis->AnalysisRefresh(channel);
    });
    connect(&ground.store, &ConfigurationStore::Loaded, this, &Windows::ReopenWindows);
}

void Windows::ShowMainWindow()
{
    ground.commands.SetPressed(Command::ManualSampleId, ground.config.ManualSampleIdEnabled);
    PlaceAtFirstStart();
    main.RebuildToolbar();
    main.show();
    main.Panel().RebuildCoolbar();
    ReopenWindows();
}

/// The main window across the top, and below it the chromatograms with the flow diagram beside them.
void Windows::PlaceAtFirstStart()
{
    constexpr int MainHeight = 112, WorkspaceWidth = 980, Gap = 8, Title = WindowPlacements::TitleBarHeight;
    constexpr QSize FullDiagram(720, 484);
    const QRect room = main.screen()->availableGeometry().adjusted(2, Title, -2, -Gap);
    const QRect below = room.adjusted(0, MainHeight + Title, 0, 0);
    const int tenths = std::clamp((room.width() - WorkspaceWidth - Gap) * 10 / FullDiagram.width(), 5, 10);
    QRect diagramPlace({}, FullDiagram * tenths / 10);
    diagramPlace.moveTopRight(below.topRight());

    for (const auto& [slot, place] :
         {std::pair{WindowSlot::Main, QRect(room.topLeft(), QSize(room.width(), MainHeight))},
          {WindowSlot::Visualisation, diagramPlace},
          {WindowSlot::DataSystem, below.adjusted(0, 0, -diagramPlace.width() - Gap, 0)}}) {
        if (QRect& stored = ground.config.Placement(slot).Geometry; stored.isEmpty())
            stored = place;
    }
}

void Windows::ReopenWindows()
{
    for (const Toggled& entry : toggled) {
        if (ground.config.IsOpen(entry.Slot))
            entry.Window->show();
    }
}

void Windows::ShowWelcome(const QString& detailsName, const QString& details)
{
    auto* welcome = new frmWelcome(ground.board.get_version(), detailsName, details);
    welcome->setAttribute(Qt::WA_DeleteOnClose);
    connect(this, &QObject::destroyed, welcome, &QWidget::close);
    welcome->show();
}

void Windows::FollowMainWindow(bool minimised)
{
    for (const Toggled& entry : toggled) {
        if (QWidget& window = *entry.Window; window.isVisible())
            window.setWindowState(window.windowState().setFlag(Qt::WindowMinimized, minimised));
    }
}

void Windows::CloseEditors(std::function<void()> then)
{
    methodEditor.RequestClose([this, then = std::move(then)](bool closed) {
        if (closed) {
            diagram.editor.Close(then);
            diagram.editorWindow.hide();
        }
    });
}

void Windows::CloseAll()
{
    setup.CloseForShutDown();
    placements.KeepOpenFlags();
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
}

} // namespace dv::mainwindow
