#include "RecordingRig.h"

#include "acquisition/ui/AnalysisArea.h"
#include "acquisition/ui/Workspace.h"
#include "common/ConfigurationStore.h"
#include "common/ui/WindowPlacements.h"
#include "results/ChromatogramExport.h"
#include "results/ResultRewriter.h"
#include "results/ui/ChartWidget.h"
#include "support/SampleRuns.h"
#include "support/Windows.h"

namespace dv::acquisition {
namespace {

using results::ChartWidget;
using test::Find;
using test::SampleRun;
using test::TextOf;

struct WorkspaceWindow : RecordingRig, testing::Test {
    void SetUp() override
    {
        StartAcquisition();
        window.show();
    }

    /// Of the toolbars that are shown.
    QAction& Button(const QString& key) const
    {
        for (const QToolBar* toolbar : window.findChildren<QToolBar*>()) {
            if (auto* action = toolbar->findChild<QAction*>(key); action && toolbar->isVisible())
                return *action;
        }
        throw std::runtime_error("no such button: " + key.toStdString());
    }
    void Press(const QString& key) const { Button(key).trigger(); }
    bool IsDown(const QString& key) const { return Button(key).isChecked(); }

    void OpenIn(const QString& mode, const QStringList& paths)
    {
        Press(mode);
        Press(mode == "Compare" ? "OpenResultFiles" : "OpenResultfile");
        user.Pick(paths);
        QApplication::sendPostedEvents();
    }
    QString Run(const QString& name) const { return SampleRun::Purification().Write(folder.File("Runs/" + name)); }
    QString Status(const QString& mode) const { return TextOf(Find(window, "frm" + mode), "lblStatus"); }
    ChartWidget& Chart(const QString& mode) const { return Find<ChartWidget>(window, "pic" + mode); }

    QWidget& OpenScaling(ChartWidget& chart) const
    {
        QTest::mouseDClick(&chart, Qt::LeftButton, {}, {3, 30});
        return Find(window, "frmScaling");
    }

    WindowPlacements placements{config};
    results::ResultRewriter rewriter{protocol, user, errors};
    results::ChromatogramExport exporter{config, folder, board, user, errors};
    Workspace workspace{
        {data.Analysis, data.Buffers, data.Peaks, snapshot, runState, config, settings, protocol, user, errors},
        {reader, rewriter, exporter, integrator, board, administration, login, folder, placements}};
    frmDataSystem& window = workspace.Window();
};

TEST_F(WorkspaceWindow, EachModeShowsOnlyItsOwnAndALoadedMethodBringsBackTheAnalysis)
{
    const QStringList modes{"Analysis", "Reconstruction", "Compare", "Integration"};
    OpenIn("Integration", {Run("A.rfp")});
    test::SavePicture(window, "WorkspaceIntegration");
    for (const QString& chosen : modes) {
        Press(chosen);
        for (const QString& mode : modes) {
            EXPECT_EQ(IsDown(mode), mode == chosen);
            EXPECT_EQ(Find(window, "Toolbar" + mode).isVisible(), mode == chosen);
            EXPECT_EQ(Find(window, mode == "Analysis" ? "AnalysisArea" : "frm" + mode).isVisible(), mode == chosen);
        }
        EXPECT_EQ(Find(window, "frmIntegrationTools").isVisible(), chosen == "Integration");
        EXPECT_EQ(Find<QMenu>(window, "MChannel").menuAction()->isVisible(), chosen == "Reconstruction");
    }

    LoadMethod({1, 2}, 0, 10);
    EXPECT_TRUE(IsDown("Analysis"));
    QApplication::sendPostedEvents();
    test::SavePicture(window, "WorkspaceAnalysis");

    Press("Exit");
    EXPECT_FALSE(config.IsOpen(WindowSlot::DataSystem));
    window.show();
    Press("Integration");
    EXPECT_EQ(Status("Integration"), "No Chromatogram loaded");
}

TEST_F(WorkspaceWindow, TheAnalysisButtonsFollowTheChannelsAndARecordingOneStaysDown)
{
    EXPECT_FALSE(Button("ShowGradient").isVisible());
    Press("DataChannel1");
    Press("ShowGradient");
    Press("DataChannel2");
    EXPECT_TRUE(Button("ShowGradient").isVisible());
    EXPECT_TRUE(IsDown("ShowGradient"));
    EXPECT_FALSE(config.ChannelTable[1].ShowGradient);

    test::Click(window, "MArrangement(2)");
    const auto& area = Find<AnalysisArea>(window, "AnalysisArea");
    EXPECT_EQ(area.WindowOf(1)->y(), area.WindowOf(2)->y());

    Press("AutomaticReportPrinting");
    EXPECT_TRUE(snapshot.Method.Printout.Has(formats::ReportOption::AutomaticReportPrinting));

    BeginRun();
    Start(1, 500);
    Press("DataChannel1");
    Press("DataChannel2");
    EXPECT_TRUE(IsDown("DataChannel1"));
    EXPECT_FALSE(IsDown("DataChannel2"));
    EXPECT_TRUE(user.LastText().startsWith("Data acquisition is running !"));
}

TEST_F(WorkspaceWindow, SteppingKeepsTheChannelsAndPassesAFileThatCannotBeRead)
{
    const QString first = Run("A.rfp"), last = Run("c.RFP");
    Write("Runs/B.rfp", "cut");
    OpenIn("Reconstruction", {first});
    Press("ShowChannel1");
    Press("PreviousResultfile");
    EXPECT_EQ(user.Beeps, 1);

    Press("NextResultfile");
    EXPECT_TRUE(user.LastText().startsWith("Error while Loading Resultfile"));
    EXPECT_EQ(Status("Reconstruction"), "Chromatogram:  " + first);

    Press("NextResultfile");
    Press("NextResultfile");
    EXPECT_EQ(user.Beeps, 2);
    EXPECT_EQ(Status("Reconstruction"), "Chromatogram:  " + last);
    EXPECT_FALSE(IsDown("ShowChannel1"));
    EXPECT_FALSE(Button("ShowChannel3").isVisible());
    EXPECT_EQ(config.ReconstructionHistory, QStringList({last, first}));

    auto& fileMenu = Find<QMenu>(window, "MFile");
    emit fileMenu.aboutToShow();
    test::Click(fileMenu, "MHistory(2)");
    EXPECT_EQ(Status("Reconstruction"), "Chromatogram:  " + first);
    EXPECT_TRUE(IsDown("ShowChannel1"));
}

TEST_F(WorkspaceWindow, TheReadOutNeedsOneChannelAndPrintingAFileAndTheRight)
{
    QStringList printed;
    QObject::connect(&workspace, &Workspace::PrintResultfileRequested,
                     [&](const results::StoredRun& run) { printed += run.Title(); });
    Press("Reconstruction");
    for (const QString key : {"ViewPeakvalue", "ExportChromatogram", "PrintResultfile"})
        Press(key);
    EXPECT_EQ(user.Beeps, 3);

    window.close();
    workspace.OpenResultFile(Run("A.rfp"));
    EXPECT_TRUE(IsDown("ShowAnnotations"));
    Press("ViewPeakvalue");
    EXPECT_FALSE(IsDown("ViewPeakvalue"));
    EXPECT_EQ(user.LastText(), "Please select only one Channel to view Peakvalue !");
    QApplication::sendPostedEvents();
    test::SavePicture(window, "WorkspaceReconstruction");

    Press("ShowChannel1");
    Press("ViewPeakvalue");
    ChartWidget& chart = Chart("Reconstruction");
    EXPECT_EQ(test::Held(chart.CurrentReadOut()).TimeText, "0.00 min");
    test::Drag(chart, chart.PixelOf({6.1f, 500}), chart.PixelOf({6.1f, 500}));
    EXPECT_NEAR(test::Held(chart.CurrentReadOut()).Point.Value, 920, 5);

    Press("PrintResultfile");
    LogInAs("Guest", {});
    Press("PrintResultfile");
    EXPECT_EQ(printed, QStringList{"A.rfp"});
}

TEST_F(WorkspaceWindow, ThePeakListFollowsTheModeAndTheReconstructionAnIntegrationOfItsFile)
{
    const QString path = Run("A.rfp");
    OpenIn("Reconstruction", {path});
    Press("ViewPeakResults");
    QWidget& peakResults = *test::OpenWindow("frmPeakResults");
    const auto rows = [&] { return test::RowsOf(peakResults, "grdPeakResults").size(); };
    EXPECT_EQ(rows(), 4);

    OpenIn("Integration", {path});
    EXPECT_EQ(rows(), 2);
    Press("ClearIntegration");
    EXPECT_EQ(rows(), 0);

    Press("Reconstruction");
    EXPECT_EQ(rows(), 2);
    peakResults.close();
    EXPECT_FALSE(IsDown("ViewPeakResults"));
}

TEST_F(WorkspaceWindow, AnOpenSampleInformationIsThatOfTheFileShown)
{
    QStringList samples;
    QObject::connect(&workspace, &Workspace::SampleInformationRequested, [&](const QString& id) { samples += id; });
    SampleRun next = SampleRun::Purification();
    next.File.Header.SampleName = "Batch 43";
    next.Write(folder.File("Runs/B.rfp"));
    OpenIn("Reconstruction", {Run("A.rfp")});

    Press("ViewInformation");
    Press("NextResultfile");
    workspace.SampleInformationClosed();
    Press("PreviousResultfile");

    EXPECT_EQ(samples, QStringList({"Batch 42", "Batch 43"}));
    EXPECT_FALSE(IsDown("ViewInformation"));
}

TEST_F(WorkspaceWindow, ThreeFilesAreComparedShiftedByKeyAndColoured)
{
    Press("Compare");
    Press("History");
    EXPECT_FALSE(IsDown("History"));

    OpenIn("Compare", {Run("c.rfp"), Run("A.rfp"), Run("B.rfp")});
    EXPECT_EQ(Status("Compare"), "Chromatograms loaded: 3");
    EXPECT_TRUE(IsDown("Channel1"));
    const auto key = [&](Qt::Key which, int times) {
        while (times-- > 0)
            QTest::keyClick(window.focusWidget(), which);
    };
    key(Qt::Key_Left, 1);
    const QImage unshifted = Chart("Compare").grab().toImage();
    Press("ChromatogramOffset");
    key(Qt::Key_Right, 14);
    key(Qt::Key_Up, 10);
    key(Qt::Key_Down, 2);
    EXPECT_EQ(Status("Compare"), "Chromatogram offsets:  X = 14 pixel  /  Y =8 pixel");
    EXPECT_NE(Chart("Compare").grab().toImage(), unshifted);
    test::SavePicture(window, "WorkspaceCompare");

    Press("History");
    QWidget& history = *test::OpenWindow("frmCompareHistory");
    EXPECT_EQ(test::RowsOf(history, "grdCompare"), QStringList({"|A.rfp", "|B.rfp", "|c.rfp"}));
    test::SavePicture(history, "CompareHistory");
    const QColor onScreen = config.CompareColors[2].DisplayColor;
    test::Click(history, "MPrinterColors");
    auto& grid = Find<QTableView>(history, "grdCompare");
    emit grid.doubleClicked(grid.model()->index(1, 0));
    user.PickColour(Qt::black);
    EXPECT_EQ(ToStoredColour(config.CompareColors[2].PrinterColor), 1);
    EXPECT_EQ(config.CompareColors[2].DisplayColor, onScreen);
}

TEST_F(WorkspaceWindow, TheComparisonTakesAHundredFilesAndAnUnreadableOneHasNoCurve)
{
    QStringList paths(MaxComparedFiles, Run("B.rfp"));
    paths.prepend(Write("Runs/A.rfp", "cut"));
    integration::Comparison comparison(user, errors);
    comparison.OpenResultFiles(paths);

    EXPECT_EQ(user.Texts.first(), "Only 100 Chromatograms are possible to load !");
    EXPECT_TRUE(user.LastText().startsWith("Error while Loading Resultfile"));
    ASSERT_EQ(comparison.Runs().size(), MaxComparedFiles);
    EXPECT_TRUE(comparison.Runs()[0].Channels.empty());

    comparison.SetOffsetMode(true);
    comparison.ShiftBy({32767, 0});
    comparison.ShiftBy({1, 0});
    EXPECT_EQ(comparison.CompareShift().x(), 32767);
    EXPECT_EQ(user.Beeps, 1);
}

TEST_F(WorkspaceWindow, EachPictureHasItsOwnLimitsAndTheyOutlastARestart)
{
    config.ScalingLimits[ScalingLimit::Reconstruction] = {false, 8.25f, 1.125f, 700.4f, 0};
    OpenIn("Reconstruction", {Run("A.rfp")});
    QWidget& dialog = OpenScaling(Chart("Reconstruction"));
    test::SavePicture(dialog, "Scaling");
    test::Type(dialog, "txtValue(2)", "800");
    test::Click(dialog, "cmdApply");
    EXPECT_EQ(user.Beeps, 1);
    test::Type(dialog, "txtValue(2)", "-50");
    QTest::keyClick(&Find(dialog, "txtValue(2)"), Qt::Key_Return);
    EXPECT_EQ(Chart("Reconstruction").Scale().Range(), results::ChartRange(1.125f, 8.25f, -50, 700.4f));

    OpenIn("Compare", {Run("A.rfp")});
    results::ChartRange compared = Chart("Compare").Scale().Range();
    OpenScaling(Chart("Compare"));
    test::Click(dialog, "chkAutoSize");
    test::Type(dialog, "txtValue(4)", "4");
    test::Click(dialog, "cmdApply");
    compared.TimeMax = 4;
    EXPECT_EQ(Chart("Compare").Scale().Range(), compared);

    ASSERT_TRUE(ConfigurationStore(config, settings, folder, board, user, errors).SaveConfiguration());
    Configuration restarted = FactoryConfiguration();
    ConfigurationStore(restarted, settings, folder, board, user, errors)
        .LoadConfiguration(SetupSource::SetupFile, nullptr, [](LoadOutcome) {});
    EXPECT_EQ(restarted.ScalingLimits[ScalingLimit::Reconstruction], ScalingLimit(false, 8.25f, 1.125f, 700.4f, -50));
    EXPECT_EQ(restarted.ScalingLimits[ScalingLimit::Compare].TimeEnd, 4);
}

TEST_F(WorkspaceWindow, TheScalingDialogFollowsTheActiveChannel)
{
    Press("DataChannel1");
    QWidget& dialog = OpenScaling(Chart("Analysis"));
    Press("DataChannel2");
    EXPECT_EQ(dialog.windowTitle(), "Scaling " + config.ChannelTable[2].Name);
    test::Click(dialog, "chkAutoSize");
    EXPECT_FALSE(Find(dialog, "txtValue(4)").isEnabled());
    test::Type(dialog, "txtValue(1)", "123");
    test::Click(dialog, "cmdApply");

    EXPECT_EQ(analysis.AnalysisViews[2].Shown.ValueMax, 123);
    EXPECT_NE(config.ChannelTable[1].YMax, 123);
}

} // namespace
} // namespace dv::acquisition
