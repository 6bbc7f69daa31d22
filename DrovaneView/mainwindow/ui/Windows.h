#pragma once

#include "acquisition/ui/Workspace.h"
#include "acquisition/ui/frmPeakDetection.h"
#include "common/ui/WindowPlacements.h"
#include "devices/ui/frmOperationStatus.h"
#include "devices/ui/frmWinsockStatus.h"
#include "editor/MethodPrinter.h"
#include "editor/ui/frmTTEditor.h"
#include "mainwindow/Instrument.h"
#include "mainwindow/OpenRequests.h"
#include "mainwindow/ui/frmMain.h"
#include "manualcontrol/ui/ManualWindows.h"
#include "reports/ui/frmPrintOptions.h"
#include "results/ChromatogramExport.h"
#include "results/ResultRewriter.h"
#include "run/ui/RunWindows.h"
#include "security/ui/frmUserAdmin.h"
#include "setup/ui/Setup.h"
#include "visualisation/ui/Visualisation.h"

namespace dv::mainwindow {

/// Makes every window, hidden, and connects them with each other, with the instrument and with the toolbar's keys.
class Windows : public QObject {
public:
    Windows(Ground& ground, Instrument& instrument);
    ~Windows() override;

    /// The main window, and those that were open at the last exit.
    void ShowMainWindow();
    /// Lets the editors ask about unsaved work; `then` is called unless the user keeps one of them open.
    void CloseEditors(std::function<void()> then);
    /// For the shut-down. What is open now opens again at the next start.
    void CloseAll();

private:
    Ground& ground;
    Instrument& instrument;
    WindowPlacements placements;
    results::ResultRewriter rewriter;
    results::ChromatogramExport exporter;
    reports::ReportPrinter reportPrinter;

public:
    frmMain main;
    devices::frmOperationStatus operationStatus;
    devices::frmWinsockStatus linkStatus;
    security::frmUserAdmin userAdmin;
    acquisition::Workspace workspace;
    reports::frmPrintOptions printOptions;
    acquisition::frmPeakDetection peakDetection;
    manualcontrol::ManualWindows manual;
    run::RunWindows runViews;
    visualisation::Visualisation diagram;
    editor::frmTTEditor methodEditor;
    editor::MethodPrinter methodPrinter;
    setup::Setup setup;
    OpenRequests openRequests;

private:
    /// A window that a toolbar key opens and closes.
    struct Toggled {
        Command Key;
        WindowSlot Slot;
        QWidget* Window;
    };

    void TrackWindows();
    void SetHandlers();
    void ConnectMainWindow();
    void ConnectWorkspace();
    void ConnectReports();
    void ConnectDiagram();
    void ConnectSetup();
    void PlaceAtFirstStart();
    void ReopenWindows();
    void ShowWelcome(const QString& detailsName, const QString& details);
    void FollowMainWindow(bool minimised);

    /// In the order in which they are reopened.
    std::vector<Toggled> toggled;
};

} // namespace dv::mainwindow
