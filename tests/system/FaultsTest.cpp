#include "SteppedLaboratory.h"

#include "common/Paths.h"
#include "common/ui/DialogOperator.h"

#include <QCoreApplication>
#include <QFile>

#include <QMessageBox>

#include <csignal>
#include <sys/resource.h>

namespace dv::test {
namespace {

using namespace method;
using Function = TimeTableFunction;
using testing::Contains;
using testing::Not;

/// A run ten seconds old, with the real message boxes, which nobody closes. Its two signals rise by one with every
/// point, so a lost or repeated point shows as another step.
struct FaultDuringARun : testing::Test, SteppedLaboratory {
    ~FaultDuringARun() override { program.reset(); }

    void SetUp() override
    {
        SaveMethod("Data/Run.tcf", {MakeLine(0, Function::StartChromatogram, StartChromatogramLine{{1, 3}, 100}),
                                    MakeLine(0.3f, Function::ValvePosition, ValveLine{FractionValve, Product}),
                                    MakeLine(10, Function::StopAll)});
        Measure = [this] {
            board.SetSignal(UvInput, ++level);
            board.SetSignal(UvInput + 1, level);
        };
        Launch(clock, screen);
        Advance(8s);
        Instrument().engine.load.LoadRecentFile(folder.File("Data/Run.tcf"));
        Advance(5s);
        Press(Command::StartTimeControl);
        AwaitRunClock();
        Advance(10s);
        ASSERT_EQ(majorPump.PumpState, "ON");
        ASSERT_THAT(OpenBoxes(), testing::ElementsAre(SaysEveryRightIsOpen()));
    }

    static QStringList OpenBoxes()
    {
        QStringList texts;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
                texts += box->text();
        }
        return texts;
    }

    /// With the mouse and through the window system, which would hold the click back for a modal box.
    void StopAll()
    {
        ASSERT_TRUE(Ground().runState.RunActive);
        const QWidget& button = Find(Main(), "StopAll");
        QTest::mouseClick(Main().windowHandle(), Qt::LeftButton, {}, button.mapTo(&Main(), button.rect().center()));
        levelAtStop = level;
        EXPECT_FALSE(Ground().runState.RunActive);
        Advance(1s);
    }

    void ExpectEveryPointIn(const QString& path, std::chrono::seconds runTime) const
    {
        constexpr std::size_t FlatStart = 12;
        const formats::ResultFile result = ReadResult(path);
        ASSERT_EQ(result.Segments.size(), 2u);
        for (const formats::ResultSegment& segment : result.Segments) {
            ASSERT_NEAR(segment.Header.Points, runTime / BoardStep, 3);
            EXPECT_NEAR(segment.Samples.back(), levelAtStop, 0.1);
            for (std::size_t index = FlatStart; index < segment.Samples.size(); ++index)
                ASSERT_NEAR(segment.Samples[index] - segment.Samples[index - 1], 1, 0.1) << "point " << index;
        }
    }

    /// As a network drive goes away. Taking the rights from the folder would not hinder root.
    void LoseResultFolder() const { std::filesystem::rename(scratch / "Data", scratch / "Away"); }
    void RestoreResultFolder() const { std::filesystem::rename(scratch / "Away", scratch / "Data"); }

    DialogOperator screen;
    float level = 0;
    float levelAtStop = 0;
};

TEST_F(FaultDuringARun, AProgramOfAnotherNameInTheFolderLeavesTheRunToItsOwn)
{
    Advance(20s);
    program.reset();
    const QStringList left = FilesIn("Data", "*.tmp");
    ASSERT_EQ(left.size(), 2);

    // A second instrument's copy of the program, as the manual sets it up beside the first.
    ASSERT_TRUE(QFile::copy(folder.File("DrovaneView.ini"), folder.File("Prep2.ini")));
    QCoreApplication::setApplicationName("Prep2");
    Launch(clock, screen);
    Advance(8s);
    program.reset();
    QCoreApplication::setApplicationName(StandardExeName);
    EXPECT_EQ(FilesIn("Data", "*.tmp"), left);
    EXPECT_EQ(FilesIn("Rescued", "*.tmp"), QStringList());

    Launch(clock, screen);
    Advance(8s);
    EXPECT_EQ(FilesIn("Data", "*.tmp"), QStringList());
    EXPECT_EQ(FilesIn("Rescued", "*.tmp").size(), 2);
}

TEST_F(FaultDuringARun, ThePumpFallsSilent)
{
    majorPump.Behaves = AnsweringInstrument::Manner::Silent;
    Advance(20s);
    EXPECT_THAT(OpenBoxes(), Contains(HasText("No Answer")));

    majorPump.Behaves = AnsweringInstrument::Manner::Prompt;
    StopAll();
    EXPECT_EQ(majorPump.PumpState, "OFF");
    ExpectEveryPointIn("Data/Run_0001.rfp", 30s);
}

TEST_F(FaultDuringARun, TheLinkBreaks)
{
    pumpLink.reset();
    Advance(20s);
    EXPECT_THAT(OpenBoxes(), Contains(HasText("No Answer")));
    EXPECT_THAT(LoggedErrors(), HasText("IP: 127.0.0.1"));

    StopAll();
    ExpectEveryPointIn("Data/Run_0001.rfp", 30s);
}

TEST_F(FaultDuringARun, ALinkPutInPlaceOfATemporaryFileIsNotWrittenThrough)
{
    Advance(5s);
    const QString temporary = folder.File("Data/Run_0001(1).tmp");
    ASSERT_TRUE(QFile::exists(temporary));
    const QString target = folder.File("Target");
    const QByteArray outside(4000, 'o');
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(outside) == outside.size());
    file.close();
    ASSERT_TRUE(QFile::remove(temporary));
    ASSERT_TRUE(QFile::link(target, temporary));
    Advance(20s);

    StopAll();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), outside);
    EXPECT_THAT(OpenBoxes(), testing::ElementsAre(SaysEveryRightIsOpen()));
    ExpectEveryPointIn("Data/Run_0001.rfp", 35s);
}

TEST_F(FaultDuringARun, TheResultFolderIsAwayForAWhile)
{
    LoseResultFolder();
    Advance(15s);
    // The temporary files are held open, and have gone with their folder.
    EXPECT_THAT(OpenBoxes(), Not(Contains(HasText("Error while writing to tmp File"))));
    RestoreResultFolder();
    Advance(5s);

    StopAll();
    EXPECT_EQ(majorPump.PumpState, "OFF");
    ExpectEveryPointIn("Data/Run_0001.rfp", 30s);
    EXPECT_EQ(FilesIn("Data", "*.tmp") + FilesIn("Rescued", "*.rfp"), QStringList());
}

TEST_F(FaultDuringARun, ADiskThatIsFullAtTheEndGivesOneBoxThatSaysWhereThePointsAre)
{
    Advance(10s);
    {
        // Room for the temporary files and the error log, not for the result file nor its rescue.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        const rlimit full{8000, before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
        StopAll();
        setrlimit(RLIMIT_FSIZE, &before);
    }
    const QStringList told = OpenBoxes().filter("Error while saving Resultfile");
    ASSERT_EQ(told.size(), 1) << OpenBoxes().join('\n').toStdString();
    EXPECT_EQ(OpenBoxes().size(), 2) << OpenBoxes().join('\n').toStdString();
    for (const QString channel : {"1", "3"})
        EXPECT_THAT(told[0], HasText("The points of channel " + channel + " are only in its temporary file !\n("))
            << channel;
    EXPECT_EQ(FilesIn("Data", "*.tmp").size(), 2);
}

TEST_F(FaultDuringARun, TheResultFolderIsStillAwayAtTheEnd)
{
    LoseResultFolder();
    Advance(15s);

    StopAll();
    EXPECT_EQ(majorPump.PumpState, "OFF");
    const QString rescued = "Rescued/" + FilesIn("Rescued", "Run_0001*.rfp").value(0);
    // Both channels and the run's completion failed alike.
    const QStringList told = OpenBoxes().filter("Error while saving Resultfile");
    ASSERT_EQ(told.size(), 1) << told.join('\n').toStdString();
    EXPECT_THAT(told[0].toStdString(), testing::EndsWith("The chromatograms were saved in another folder !\n(" +
                                                         folder.File(rescued).toStdString() + ")"));
    ExpectEveryPointIn(rescued, 25s);
}

TEST_F(FaultDuringARun, AFileThatTakesTheRunsNameMeanwhileIsKept)
{
    // As a second instrument, started a little later, would store its run under the same number.
    const QByteArray theirs = ReadBytes("Data/Run.tcf");
    ASSERT_TRUE(QFile::copy(folder.File("Data/Run.tcf"), folder.File("Data/Run_0001.rfp")));
    Advance(20s);

    StopAll();
    EXPECT_EQ(ReadBytes("Data/Run_0001.rfp"), theirs);
    ExpectEveryPointIn("Data/Run_0002.rfp", 30s);
    EXPECT_THAT(OpenBoxes(), Contains(QString("ResultFile exists!\nNext ResultFile has the number 2 !")));
    const security::UsersFile& trail = Ground().administration.File();
    EXPECT_EQ(ToQString(trail.Entry(trail.EntryCount() - 1).Text),
              "Save result file " + folder.File("Data/Run_0002.rfp"));
}

TEST_F(FaultDuringARun, ACrashLeavesItsPointsToTheNextStart)
{
    Advance(20s);
    const QString started = FormatDateEnglish(Instrument().snapshot.RunStartDate, " yyyy-mm-dd hhnnss");
    program.reset();
    ASSERT_EQ(FilesIn("", "DrovaneView-RunInProgress.ini").size(), 1);

    Launch(clock, screen);
    Advance(8s);
    EXPECT_EQ(FilesIn("Data", "*.tmp") + FilesIn("", "DrovaneView-RunInProgress.ini"), QStringList());
    EXPECT_THAT(OpenBoxes(), Contains(HasText("The run Run_0001 of ")));
    for (const int channel : {1, 3}) {
        const QString name = "Run_0001" + started + "(" + QString::number(channel) + ").tmp";
        const QByteArray bytes = ReadBytes("Rescued/" + name);
        const formats::StoredChannel stored{.SampleBytes = {bytes.data(), static_cast<std::size_t>(bytes.size())}};
        const std::vector<float> points = stored.Samples();
        ASSERT_GE(points.size(), 200u) << name;
        EXPECT_THAT(LoggedErrors(),
                    HasText("Run_0001(" + QString::number(channel) + ").tmp: " + QString::number(points.size()) +
                            " points, moved to " + folder.File("Rescued/" + name)));
        EXPECT_THAT(OpenBoxes(),
                    Contains(HasText(QString::number(points.size()) + " points in " + folder.File("Rescued/" + name))));
        for (std::size_t index = 13; index < points.size(); ++index)
            ASSERT_NEAR(points[index] - points[index - 1], 1, 0.1) << "point " << index;
    }

    // A run that ends leaves nothing to the next start.
    Instrument().engine.load.LoadRecentFile(folder.File("Data/Run.tcf"));
    Advance(5s);
    Press(Command::StartTimeControl);
    AwaitRunClock();
    Advance(10s);
    StopAll();
    program.reset();
    Launch(clock, screen);
    Advance(8s);
    EXPECT_EQ(FilesIn("Rescued", "*.tmp").size(), 2);
    EXPECT_EQ(LoggedErrors().count("moved to"), 2);
}

TEST_F(FaultDuringARun, AMessageBoxIsLeftOpen)
{
    Press(Command::Exit);
    Advance(10s);
    EXPECT_THAT(OpenBoxes(), Contains(HasText("running")));
    EXPECT_EQ(Ground().deviceStates.StateOf(DeviceKey::Valve(FractionValve, 2)), Product) << "the method goes on";

    StopAll();
    EXPECT_EQ(majorPump.PumpState, "OFF");
    ExpectEveryPointIn("Data/Run_0001.rfp", 20s);
}

} // namespace
} // namespace dv::test
