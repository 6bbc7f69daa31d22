#include "run/ui/RunWindows.h"

#include "EngineFixture.h"
#include "run/RunningLineText.h"
#include "support/Windows.h"

#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace dv::run {
namespace {

using test::Click, test::Find, test::RowsOf, test::SavePicture, test::TextOf;

struct RunWindowsTest : EngineFixture {
    QTableView& Grid(const char* name) const { return Find<QTableView>(table, name); }

    /// Counted from 1.
    std::vector<int> Highlighted(const char* name) const
    {
        const QAbstractItemModel& model = *Grid(name).model();
        std::vector<int> numbers;
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.index(row, 0).data(Qt::BackgroundRole).isValid())
                numbers.push_back(row + 1);
        }
        return numbers;
    }

    void Add(const QString& name, float runtime)
    {
        Click(editor, "Add");
        user.Pick(Save(name, Pumping(2, {Record(0), Say(runtime, "done")})));
    }

    void DragEntry(int from, int to)
    {
        auto& grid = Find<QTableView>(editor, "grdSequence");
        const auto middle = [&](int row) { return QPoint(20, grid.rowHeight(0) * (2 * row + 1) / 2); };
        test::Drag(*grid.viewport(), middle(from), middle(to));
    }

    QStringList EditorRows() const
    {
        QStringList rows = RowsOf(editor, "grdSequence");
        for (int row = 0; row < rows.size(); ++row)
            rows[row] += TextOf(editor, QString("txtRuntime(%1)").arg(row + 1));
        return rows;
    }

    RunWindows windows{snapshot, engine.loaded, engine.tell, config, settings, folder, user, errors};
    frmTTVisualisation& table = windows.runningTable;
    frmSequenceEditor& editor = windows.sequenceEditor;
};

TEST_F(RunWindowsTest, ASequenceMadeInTheEditorRunsAndTheTableFollowsIt)
{
    editor.show();
    Add("Purify.tcf", 0.5f);
    Add("Rinse.tcf", 0.25f);
    DragEntry(1, 0);
    Click(editor, "SaveSequenceTable");
    user.Pick(folder.File("Data/Day.tcs"));
    EXPECT_EQ(editor.windowTitle(), " Day.tcs");
    SavePicture(editor, "frmSequenceEditor");

    table.show();
    Load(folder.File("Data/Day.tcs"));
    Start();
    Advance(5s);
    EXPECT_TRUE(Grid("SequenceGrid").isVisible());
    EXPECT_EQ(TextOf(table, "lblTCSRunFileTitle"), "Day.tcs");
    EXPECT_THAT(RowsOf(table, "SequenceGrid"), ElementsAre("Rinse.tcf|0.25", "Purify.tcf|0.50"));
    EXPECT_THAT(Highlighted("SequenceGrid"), ElementsAre(1));

    Advance(20s);
    EXPECT_THAT(Highlighted("SequenceGrid"), ElementsAre(2));
    EXPECT_THAT(Highlighted("TTVisuGrid"), ElementsAre(1, 2, 3));
    EXPECT_EQ(TextOf(table, "lblTCFRunFileTitle"), "Purify.tcf");
    Advance(40s);
    commands.Click(Command::StopAll);
    EXPECT_THAT(Results(), ElementsAre("Purify_0001.rfp", "Rinse_0001.rfp"));

    Load(folder.File("Data/Rinse.tcf"));
    EXPECT_FALSE(Grid("SequenceGrid").isVisible());
}

TEST_F(RunWindowsTest, TheSampleSequenceRunsInAnotherFolder)
{
    const QDir samples(ToQString((test::BuiltProgramFolder() / "Data").native()));
    ASSERT_TRUE(QDir().mkpath(folder.File("Data")));
    for (const QString name : {"Demo.tcs", "Rinse.tcf", "Demo.tcf"})
        ASSERT_TRUE(QFile::copy(samples.filePath(name), folder.File("Data/" + name)));
    table.show();
    Load(folder.File("Data/Demo.tcs"));
    Start();
    Advance(90s);
    SavePicture(table, "frmTTVisualisation");
    Advance(90s);
    EXPECT_FALSE(runState.RunActive);
    EXPECT_EQ(Results().size(), 2);
    EXPECT_THAT(user.Texts, IsEmpty());
}

TEST_F(RunWindowsTest, RuntimesStayWithTheirEntriesThroughDraggingRemovingAndReopening)
{
    editor.show();
    Add("A.tcf", 1);
    Add("B.tcf", 2);
    Add("C.tcf", 3);
    Click(editor, "Remove");
    EXPECT_EQ(user.Beeps, 1) << "nothing is selected";
    test::Type(editor, "txtRuntime(1)", "1,5");
    EXPECT_EQ(TextOf(editor, "txtRuntime(1)"), "1.50");

    DragEntry(0, 5);
    EXPECT_THAT(EditorRows(), ElementsAre("B.tcf|2.00", "C.tcf|3.00", "A.tcf|1.50"));
    DragEntry(0, 1);
    Click(editor, "Remove");
    user.Reply(Answer::Yes);
    EXPECT_THAT(EditorRows(), ElementsAre("C.tcf|3.00", "A.tcf|1.50"));
    Click(editor, "SaveSequenceTableAs");
    user.Pick(folder.File("Data/Day.tcs"));

    for (const bool fromHistory : {false, true}) {
        Click(editor, "Exit");
        editor.show();
        EXPECT_THAT(EditorRows(), IsEmpty());
        EXPECT_EQ(editor.windowTitle(), " Sequence Editor");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (fromHistory) {
            emit editor.findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly)->aboutToShow();
            Click(editor, "MHistory(1)");
        } else {
            Click(editor, "LoadSequenceTable");
            user.Pick(folder.File("Data/Day.tcs"));
        }
        EXPECT_THAT(EditorRows(), ElementsAre("C.tcf|3.00", "A.tcf|1.50"));
    }
}

TEST_F(RunWindowsTest, TheLastExecutedLineStaysTheSixthOnViewAndNoClickMovesTheHighlight)
{
    std::vector<TimeTableLine> lines;
    for (int line = 1; line <= 60; ++line)
        lines.push_back(Say(0.1f * static_cast<float>(line), "Step " + QString::number(line)));
    LoadAndStart(MethodOf(lines));
    SecondsUntilSaid("Step 20");
    table.show();
    QTableView& grid = Grid("TTVisuGrid");
    EXPECT_EQ(Highlighted("TTVisuGrid").size(), 20u);
    EXPECT_EQ(grid.rowAt(0) + 1, 15);

    SecondsUntilSaid("Step 21");
    QTest::mouseClick(grid.viewport(), Qt::LeftButton);
    EXPECT_FALSE(grid.selectionModel()->hasSelection());
    EXPECT_EQ(Highlighted("TTVisuGrid").size(), 21u);
    EXPECT_EQ(grid.rowAt(0) + 1, 16);

    commands.Click(Command::HoldTimeControl);
    QTest::keyClick(&table, Qt::Key_Up);
    Advance(30s);
    EXPECT_EQ(grid.rowAt(0) + 1, 15) << "a hold leaves the operator where they have scrolled to";
    EXPECT_EQ(RowsOf(table, "TTVisuGrid").at(20), "21|2.10|Display Information|\"Step 21\"");
    EXPECT_NEAR(RowsOf(table, "TTVisuGrid").at(21).section('|', 1, 1).toDouble(), 2.7, 0.025);

    commands.Click(Command::StopAll);
    Load(Save("Short.tcf", MethodOf({Say(1, "only")})));
    EXPECT_EQ(RowsOf(table, "TTVisuGrid").size(), 1);
    EXPECT_THAT(Highlighted("TTVisuGrid"), IsEmpty());
    EXPECT_EQ(grid.rowAt(0), 0);
}

TEST_F(RunWindowsTest, ARestartLineCountsThePasses)
{
    table.show();
    LoadAndStart(MethodOf({MakeLine(0.5f, Function::RestartTimeControlFile, RestartLine{2})}));
    Advance(15s);
    for (const char* text : {"1 of 2", "2 of 2", "All Restarts executed"}) {
        EXPECT_EQ(RowsOf(table, "TTVisuGrid").at(0).section('|', 3), text);
        EXPECT_THAT(Highlighted("TTVisuGrid"), IsEmpty());
        Advance(31s);
    }
}

TEST_F(RunWindowsTest, TheTableHasItsOwnWords)
{
    settings.TempZoneNames[2] = "Reactor";
    const auto watch = [](Signal source) { return Watch(1, {.End = 2.5f, .Source = source}, {}); };
    const std::pair<TimeTableLine, QString> cases[] = {
        {MakeLine(0, Function::AnalogOutput, AnalogOutputLine{2, 750}), " No.2 = 750 mV "},
        {MakeLine(0, Function::RestartTimeControlFile, RestartLine{0}), " Loop"},
        {WaitFor(0, {SignalKind::HeatZone, 2}, OutputState::Off), "Waiting Reactor not Ready"},
        {WaitFor(0, {SignalKind::PeakCutFinished}), "Waiting for Peak Cut finished"},
        {WaitFor(0, {SignalKind::GamePort, 2}), " Game Port Input 2 = ON"},
        {watch({SignalKind::DigitalInput, 12}), " 1.50 min  /  Event Box Input 12"},
        {watch({SignalKind::GamePort, 4}), " 1.50 min  /  GamePort Input 4"},
        {watch({SignalKind::VirtualSwitch, 3}), " 1.50 min  /  Virtual Switch 3"},
        {MakeLine(0, static_cast<Function>(99)), ""},
    };
    for (const auto& [line, text] : cases)
        EXPECT_EQ(RunningLineText(line, MethodOf({}).Header, {}, {config, settings}), text);
}

} // namespace
} // namespace dv::run
