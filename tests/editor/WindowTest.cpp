#include "EditorRig.h"
#include "formats/ResultFile.h"

#include <QScrollBar>
#include <QTest>

namespace dv::editor {
namespace {

const QString SaveQuestion = "Save Time Control File?";

struct WindowTest : EditorRig {
    QString WithVersion(const QString& name, float version) const
    {
        Store(name, NewMethod({Note(1, name)}));
        return Write(name, QByteArray::fromStdString(formats::Encode(version)) + ReadBytes(name).mid(sizeof version));
    }
};

TEST_F(WindowTest, NoWayOfLeavingAMethodLosesWorkUnasked)
{
    const QString other = Store("Other.tcf", NewMethod());
    config.EditorFileHistory = {other};
    const std::vector<std::function<void()>> ways{
        [&] { Click("LoadTimeControlFile"); }, [&] { window.OpenFile(other); }, [&] { Click("MExit"); },
        [&] {
            auto* menu = test::Find<QAction>(window, "LoadTimeControlFile").menu();
            emit menu->aboutToShow();
            menu->actions().first()->trigger();
        }};
    Type("txtComment", "mine");
    for (const auto& leave : ways) {
        leave();
        EXPECT_EQ(user.LastText(), SaveQuestion);
        user.Reply(Answer::Cancel);
        leave();
        user.Reply(Answer::Yes);
        user.Pick(QStringList());
        leave();
        user.Reply(Answer::Yes);
        user.Pick(folder.File("missing/Mine.tcf"));
        EXPECT_TRUE(user.LastText().startsWith("Error while saving Time Control File !"));
        EXPECT_TRUE(window.isVisible() && document.IsModified());
        EXPECT_EQ(Text("txtComment"), "mine");
    }
    Click("LoadTimeControlFile");
    user.Reply(Answer::No);
    user.Pick(QStringList());
    EXPECT_TRUE(document.IsModified());

    // An entry that is still being typed is saved too.
    ShowTab("Sampling");
    auto& end = test::Find<QLineEdit>(window, "txtPeakWindowEndTime");
    end.selectAll();
    QTest::keyClicks(&end, "7");
    clock.Advance(std::chrono::hours(24));
    std::optional<bool> closed;
    window.RequestClose([&](bool outcome) { closed = outcome; });
    user.Reply(Answer::Yes);
    EXPECT_TRUE(commands.IsPressed(Command::TimeTableEditor));
    user.Pick(folder.File("Mine.tcf"));
    EXPECT_EQ(closed, true);
    EXPECT_FALSE(window.isVisible() || commands.IsPressed(Command::TimeTableEditor));
    const Method saved = Stored("Mine.tcf");
    EXPECT_EQ(saved.Header.Comment.Text(), "mine");
    EXPECT_EQ(saved.Header.LastModification, clock.Now());
    EXPECT_EQ(saved.PeakWindows.at(0).EndPosition, 7);
}

TEST_F(WindowTest, AFailedLoadKeepsMethodAndPath)
{
    Load(NewMethod({Note(1, "good")}));
    const QString old = WithVersion("Old.tcf", 4.5f), newer = WithVersion("Newer.tcf", 9);
    const QByteArray newerBytes = ReadBytes("Newer.tcf");
    window.OpenFile(old);
    EXPECT_EQ(user.LastText(), "Wrong Version of DrovaneView Time Control File !");
    window.OpenFile(Write("Cut.tcf", newerBytes.left(2000)));
    EXPECT_TRUE(user.LastText().startsWith("Error while loading Time Control File !"));
    window.OpenFile(newer);
    user.Reply(Answer::No);

    Click("SaveTimeControlFile");
    EXPECT_EQ(window.windowTitle(), "DrovaneView Time Table Editor  ( Loaded.tcf )");
    EXPECT_THAT(edited.Lines, ElementsAre(Note(1, "good")));
    EXPECT_EQ(ReadBytes("Newer.tcf"), newerBytes);
    EXPECT_THAT(config.EditorFileHistory, ElementsAre(folder.File("Loaded.tcf")));

    window.OpenFile(newer);
    user.Reply(Answer::Yes);
    EXPECT_EQ(document.Title(), "Newer.tcf");
}

TEST_F(WindowTest, ReintegrationWindowsAreOfferedWhenTheyDiffer)
{
    const PeakWindow early = Window("Early", 1, 2), late = Window("Late", 3, 4), wider = Window("Late", 3, 5);
    const auto load = [&](std::vector<PeakWindow> reintegration) {
        formats::ResultFile run{.Method = NewMethod(), .ReintegrationWindows = std::move(reintegration)};
        run.Method.PeakWindows = {early, late};
        Click("MLoadControlFile");
        user.Pick(Write("Run.rfp", QByteArray::fromStdString(*formats::EncodeResultFile(run))));
    };
    load({});
    load({late, early});
    EXPECT_THAT(user.Texts, IsEmpty());
    EXPECT_THAT(edited.PeakWindows, ElementsAre(early, late));

    load({wider});
    EXPECT_EQ(user.LastText(), "Loading Reintegration-Parameter ?");
    user.Reply(Answer::Yes);
    EXPECT_THAT(edited.PeakWindows, ElementsAre(wider));

    load({wider});
    user.Reply(Answer::No);
    EXPECT_THAT(edited.PeakWindows, ElementsAre(early, late));
}

TEST_F(WindowTest, TheMethodOfAResultFileIsTidiedCheckedAndHasNoPath)
{
    config.ValveCount = 6;
    TimeTableLine threshold = Threshold(2, 3);
    threshold.OverEvents.SetEvents({{19, 1}});
    threshold.UnderEvents.SetEvents({{20, 1}});
    formats::ResultFile run{.MethodFileTitle = "Ran.tcf", .Method = NewMethod({{}, Note(1, "x"), {}, threshold})};
    const QString path = Write("Runs/RUN.RFP", QByteArray::fromStdString(*formats::EncodeResultFile(run)));
    Click("MLoadControlFile");
    user.Pick(path);

    EXPECT_THAT(edited.Lines, ElementsAre(Note(1, "x"), threshold));
    EXPECT_THAT(user.Texts, ElementsAre("Threshold Device ' Valve 7 ' is not configured in DrovaneView Setup !"));
    EXPECT_THAT(config.EditorFileHistory, IsEmpty());
    Click("SaveTimeControlFile");
    EXPECT_EQ(user.FileRequests.back().FileName, "Ran.tcf");
    EXPECT_EQ(user.FileRequests.back().Folder, ExtractPath(path));
}

TEST_F(WindowTest, AValidatedFileKeepsItsBytes)
{
    Insert(Function::StopAll, "5");
    Enter({{"tName", "P"}, {"trTime", "1"}, {"tProz", "5"}, {"tAmount", "1"}, {"cmdInsertQuantificationLine"}});
    const auto validate = [this](const QStringList& file) {
        Click("SaveValidated");
        user.Reply(Answer::Yes);
        user.Pick(file);
    };
    validate({});
    EXPECT_FALSE(document.IsValidated());
    validate({folder.File("Fixed.tcf")});
    EXPECT_TRUE(Stored("Fixed.tcf").Header.Validated);
    const QByteArray bytes = ReadBytes("Fixed.tcf");

    Insert(Function::StopAll, "6");
    for (const char* save : {"SaveTimeControlFile", "SaveTimeControlFileAs", "SaveValidated"}) {
        user.Texts.clear();
        Click(save);
        EXPECT_THAT(user.Texts, ElementsAre("Time Control File is validated !\rNo changes are possible !"));
    }
    Click("ClearAll");
    user.Reply(Answer::Yes);
    EXPECT_TRUE(edited == NewMethod());
    EXPECT_EQ(window.windowTitle(), "DrovaneView Time Table Editor");
    Click("SaveTimeControlFile");
    user.Pick(folder.File("New.tcf"));
    EXPECT_EQ(ReadBytes("Fixed.tcf"), bytes);
}

TEST_F(WindowTest, AMethodOpenedWhileTheSaveDialogWaitsDoesNotTakeThatName)
{
    Click("SaveTimeControlFileAs");
    Load(NewMethod({Note(1, "other")}));
    user.Pick(folder.File("First.tcf"));
    EXPECT_EQ(document.Title(), "Loaded.tcf");
}

TEST_F(WindowTest, AFileFromOutsideNeedsTheRight)
{
    window.close();
    LogInAs("Guest", {});
    Load(NewMethod({Note(1, "x")}));
    EXPECT_FALSE(window.isVisible());
    EXPECT_THAT(edited.Lines, IsEmpty());
}

TEST_F(WindowTest, ImportTakesThePartOfTheSelectedTab)
{
    Method source = NewMethod({Note(1, "theirs"), Threshold(2, 3)});
    source.Checklist = {{.Requirement = "Column"}};
    const QString path = Store("Source.tcf", source);
    for (const char* tab : {"Checklist", "Threshold"}) {
        ShowTab(tab);
        Click("ImportTimeControlPart");
        user.Pick(path);
    }
    EXPECT_THAT(Rows("grdChecklist"), ElementsAre("Check Box|Column"));
    EXPECT_THAT(edited.Lines, ElementsAre(Threshold(2, 3)));
    EXPECT_EQ(Rows("grdTimeTable").size(), 1);
    EXPECT_TRUE(document.IsModified());
}

TEST_F(WindowTest, PrintTakesWhatIsBeingTypedAndKeepsTheDate)
{
    const Date written = edited.Header.LastModification;
    auto& end = test::Find<QLineEdit>(window, "txtPeakWindowEndTime");
    end.selectAll();
    QTest::keyClicks(&end, "7");
    clock.Advance(std::chrono::hours(24));
    Method printed;
    QObject::connect(&window, &frmTTEditor::PrintRequested, [&] { printed = edited; });
    Click("PrintTimeControlFile");
    EXPECT_EQ(printed.PeakWindows.size(), 1u);
    EXPECT_EQ(printed.Header.LastModification, written);
}

TEST_F(WindowTest, SimulationShowsSelectedLinesUntilItEnds)
{
    Load(NewMethod({Note(1, "a"), Note(2, "b")}));
    std::vector<float> shown;
    std::vector<bool> switches;
    Simulation& simulation = window.SimulationMode();
    QObject::connect(&simulation, &Simulation::LineShown, [&](auto& line) { shown.push_back(line.Position); });
    QObject::connect(&simulation, &Simulation::Switched, [&](bool on) { switches.push_back(on); });

    Click("MSimulationMode");
    QTest::keyClick(&test::Find(window, "grdTimeTable"), Qt::Key_Down);
    test::SavePicture(window, "editor-simulation");
    Enter({{"SimulationMode"}, {"grdTimeTable", 0}});
    EXPECT_THAT(shown, ElementsAre(1, 2));
    Click("SimulationMode");
    window.close();
    EXPECT_THAT(switches, ElementsAre(true, false, true, false));
}

TEST_F(WindowTest, EveryViewAndTabFitsASmallScreen)
{
    Method sample = NewMethod({Flow(0, 4), Note(0.5f, "Inject"), Threshold(3, 9), Flow(12, 0)});
    sample.PeakWindows = {Window("Product", 4, 8)};
    sample.Checklist = {{.Requirement = "Column equilibrated"}};
    Load(sample);
    for (int tab = 0; tab < Tabs().count(); ++tab) {
        Tabs().setCurrentIndex(tab);
        test::SavePicture(window, "editor-tab-" + CurrentTab());
    }
    // What is left of the screen's height is the graphic's.
    EXPECT_LE(window.minimumSizeHint().width(), 1000);
    EXPECT_LE(window.minimumSizeHint().height(), 390);

    const int compact = window.height();
    Click("TTGrafic");
    EXPECT_GT(window.height(), compact);
    EXPECT_FALSE(IsShown("picScaling"));
    test::SavePicture(window, "editor-tall");
    Click("TTGrafic");
    Reopen();
    EXPECT_TRUE(IsShown("picScaling"));
    test::SavePicture(window, "editor-graphic");
    Click("TTGrafic");
    EXPECT_EQ(window.height(), window.minimumSizeHint().height());
}

TEST_F(WindowTest, OnANarrowScreenTheTimeTableStillShowsTheParameters)
{
    // So many lines that the grid scrolls, and a composition of the widest shares.
    std::vector<TimeTableLine> lines{method::MakeLine(0, Function::CompositionMajorPump,
                                                      method::CompositionLine{.Shares = {33.3f, 33.3f, 33.3f, 0.1f}})};
    for (int line = 1; line < 40; ++line)
        lines.push_back(Flow(0.1f * static_cast<float>(line), 4));
    Load(NewMethod(lines));
    const auto& grid = test::Find<QTableView>(window, "grdTimeTable");
    const QString widest = grid.model()->index(0, 3).data().toString();
    for (const int width : {1024, 1340}) {
        window.resize(width, window.height());
        Click("TTGrafic");
        Click("TTGrafic");
        Click("TTGrafic");
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const int parameters = grid.viewport()->width() - grid.columnViewportPosition(3);
        ASSERT_TRUE(grid.verticalScrollBar()->isVisible());
        EXPECT_GE(parameters, grid.fontMetrics().horizontalAdvance(widest)) << width;
        EXPECT_LE(window.minimumSizeHint().width(), 1000);
        test::SavePicture(window, "editor-" + QString::number(width));
    }
}

} // namespace
} // namespace dv::editor
