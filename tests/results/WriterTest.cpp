#include "results/FileNumbers.h"
#include "results/ResultWriter.h"
#include "support/SampleRuns.h"
#include "support/SecurityRig.h"

#include <QScopeGuard>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dv::results {
namespace {

using testing::ElementsAre;

std::vector<float> Ramp(int count)
{
    std::vector<float> points(count);
    std::iota(points.begin(), points.end(), 1.0f);
    return points;
}

/// A disk that takes no file beyond `bytes`, for this process.
struct FullDisk {
    explicit FullDisk(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before);
        const rlimit limit{bytes, before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &before); }

    rlimit before{};
};

struct Writer : test::SecurityRig, testing::Test {
    Writer()
    {
        QDir().mkpath(run.ResultFolder);
        run.Method = test::SampleRun::Purification().File.Method;
    }

    Recording Record(int channel, const std::vector<float>& points)
    {
        Recording recording(run.ResultPath(), channel, 500, errors);
        for (const float point : points)
            recording.Append(point);
        return recording;
    }
    bool Save(int channel, const std::vector<float>& points, float start = 0)
    {
        Recording recording = Record(channel, points);
        return writer.SaveResultFile(run, recording, start);
    }
    formats::ResultFile Stored() const { return *ReadResultFile(run.ResultPath()); }
    QStringList Files() const { return QDir(run.ResultFolder).entryList(QDir::Files | QDir::Hidden); }
    QString TempPath() const { return run.ResultFolder + "Run0001(5).tmp"; }
    std::vector<float> TempPoints() const { return PointsIn(TempPath()); }
    std::vector<float> PointsIn(const QString& path) const
    {
        const QByteArray bytes = ReadBytes(path);
        return formats::StoredChannel{.SampleBytes = {bytes.data(), static_cast<std::size_t>(bytes.size())}}.Samples();
    }
    /// A folder in the place of a file stops even root.
    static void Obstruct(const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }
    /// A file that nobody may write to is not replaced, also for a process that could.
    static void Freeze(const QString& path, bool frozen = true)
    {
        ASSERT_TRUE(QFile::setPermissions(path, frozen ? QFile::ReadOwner : QFile::ReadOwner | QFile::WriteOwner));
    }

    RunSnapshot run{.ResultFolder = folder.File("Data") + "/",
                    .RunResultName = "Run0001",
                    .RunFileTitle = "Purification.tcf",
                    .RunStartDate = clock.Now()};
    ResultWriter writer{settings, config, administration, protocol, user, errors};
};

TEST_F(Writer, StoresAWholeRun)
{
    LogInAs("Marie", {});
    config.ChannelTable[3] = {.Name = "Gamma", .Factor = 2, .Offset = 1, .Dimension = "cps"};
    runState.RunActive = true;
    run.LimiterEventTimes[3] = {1.5f};
    ASSERT_TRUE(Save(3, Ramp(3250), 2));
    ASSERT_TRUE(RewriteResultFile(run.ResultPath(), [](formats::ResultFile& file) {
        file.Segments[0].Peaks = {{.ApexTime = 4}};
        formats::SetPeaksLeftOut(file.Header, 3, 11);
        return Status();
    }));
    ASSERT_TRUE(Save(1, Ramp(40)));
    protocol.AddToProtocol("Stop all");
    run.EventMarks = {{"Peakstart", 5}};
    run.SampleInformation = "Target 2";
    run.ProductChromatogramStartDate = clock.Now().PlusSeconds(60);
    ASSERT_TRUE(writer.SaveResultFile(run));

    EXPECT_EQ(ReadBytes(run.ResultPath()).left(6).toHex(), "3142a2400800");
    EXPECT_THAT(Files(), ElementsAre("Run0001.rfp"));
    EXPECT_EQ(config.LastResultFile, "Run0001.rfp");
    EXPECT_THAT(AuditTexts(), ElementsAre("Save result file " + run.ResultPath()));

    const formats::ResultFile file = Stored();
    EXPECT_EQ(std::string_view(file.Header.UserName.Bytes.data(), 7), std::string_view("Marie\0 ", 7));
    EXPECT_EQ(file.Header.SampleName.Text(), "Batch 42");
    EXPECT_EQ(file.Header.StartTime, run.RunStartDate);
    ASSERT_EQ(file.Segments.size(), 2u);
    const formats::ResultChannelHeader gamma{3, "Gamma", 3250, 500, 1, "cps", 1, 2, 2, 3250 / 120.0f, 1, 3250};
    EXPECT_EQ(file.Segments[0].Header, gamma);
    EXPECT_EQ(file.Segments[0].Samples, Ramp(3250));
    EXPECT_EQ(file.Segments[0].Peaks.size(), 1u);
    EXPECT_EQ(formats::PeaksLeftOut(file.Header, 3), 11);
    EXPECT_THAT(file.Segments[0].LimiterTimes, ElementsAre(1.5f));
    EXPECT_EQ(file.Segments[1].Samples, Ramp(40));
    EXPECT_EQ(file.Method, run.Method);
    EXPECT_EQ(file.ReintegrationWindows, run.Method.PeakWindows);
    EXPECT_EQ(file.EventMarks, run.EventMarks);
    EXPECT_EQ(file.Protocol.at(0).Text.Text(), "Stop all");
    EXPECT_EQ(file.SampleInformation.Text(), "Target 2");
    EXPECT_EQ(file.ProductActivityTime, run.ProductChromatogramStartDate);
}

TEST_F(Writer, TheNextRunGetsTheNextNumberAndOnlyItsOwnChannels)
{
    ASSERT_TRUE(Save(1, Ramp(10)));
    const QByteArray first = ReadBytes(run.ResultPath());
    EXPECT_EQ(Stored().Header.UserName.Text(), "Anna Berg") << "the built-in account stands for the method's author";

    run.RunResultName = "Run" + FormatInvariant(*GetNextFileNumber(run.ResultFolder, "Run"), "0000");
    writer.BeginRun(run);
    ASSERT_TRUE(Save(2, Ramp(10)));
    EXPECT_EQ(Stored().Segments.size(), 1u);
    EXPECT_EQ(ReadBytes("Data/Run0001.rfp"), first);

    writer.BeginRun(run);
    settings.AutomaticCsvFile = true;
    ASSERT_TRUE(Save(4, Ramp(10)));
    EXPECT_THAT(Files(), ElementsAre("Run0001.rfp", "Run0002.rfp"));
    ASSERT_TRUE(writer.SaveResultFile(run));
    EXPECT_THAT(Files(), ElementsAre("Run0001.rfp", "Run0002.csv", "Run0002.rfp"));
    EXPECT_EQ(Stored().Segments.size(), 1u);
}

TEST_F(Writer, ARunTakesTheNextFreeNumberWhereItsNameWasTakenAfterItsStart)
{
    run.Method.Header.ResultFileNaming = {.PartCount = 0, .AutoIncrement = true};
    run.RunResultName = "0001";
    writer.BeginRun(run);
    // Another instrument's, and a file copied in, both after this run was named.
    const QByteArray theirs = "another instrument's result";
    Write("Data/0001.rfp", theirs);
    Write("Data/0002.RFP", theirs);

    ASSERT_TRUE(Save(1, Ramp(10)));
    const QString taken = run.ResultFolder + "0003.rfp";
    EXPECT_EQ(writer.ResultPath(run), taken);
    EXPECT_THAT(user.Texts, ElementsAre("ResultFile exists!\rNext ResultFile has the number 3 !"));
    ASSERT_TRUE(Save(5, Ramp(1234)));
    ASSERT_TRUE(writer.SaveResultFile(run));

    EXPECT_EQ(ReadBytes("Data/0001.rfp"), theirs);
    EXPECT_EQ(ReadBytes("Data/0002.RFP"), theirs);
    EXPECT_EQ(ReadResultFile(taken)->Segments.size(), 2u);
    EXPECT_EQ(config.LastResultFile, "0003.rfp");
    EXPECT_THAT(AuditTexts(), ElementsAre("Save result file " + taken));
    EXPECT_EQ(user.Texts.size(), 1);
}

TEST_F(Writer, AFilePutInThePlaceOfTheRunsFileIsNeitherWrittenOverNorTakenIn)
{
    writer.Temporary.RescueFolder = folder.File("Rescued") + '/';
    ASSERT_TRUE(Save(1, Ramp(10)));
    RunSnapshot other = run;
    other.RunStartDate = run.RunStartDate.PlusSeconds(5);
    ResultWriter second{settings, config, administration, protocol, user, errors};
    second.BeginRun(other);
    Recording recording(folder.File("Other.rfp"), 3, 500, errors);
    recording.Append(7);
    ASSERT_TRUE(second.SaveResultFile(other, recording, 0));
    const QByteArray theirs = ReadBytes(run.ResultPath());

    EXPECT_FALSE(Save(5, Ramp(1234)));
    EXPECT_FALSE(writer.SaveResultFile(run));
    EXPECT_EQ(ReadBytes(run.ResultPath()), theirs);
    EXPECT_TRUE(AuditTexts().isEmpty());
    const QStringList rescued = QDir(writer.Temporary.RescueFolder).entryList(QDir::Files);
    ASSERT_EQ(rescued.size(), 1);
    EXPECT_EQ(ReadResultFile(writer.Temporary.RescueFolder + rescued[0])->Segments.at(0).Samples, Ramp(1234));
    EXPECT_THAT(user.Texts, ElementsAre("Error while saving Resultfile\r(The file holds another run now)\r"
                                        "The chromatograms were saved in another folder !\r(" +
                                        writer.Temporary.RescueFolder + rescued[0] + ")"));
}

TEST_F(Writer, NothingUnderTheNamesOfARunsFileIsWrittenThroughOrWaitedOn)
{
    namespace fs = std::filesystem;
    writer.Temporary.RescueFolder = folder.File("Rescued") + '/';
    const fs::path older = ToPath(folder.File("Older.rfp"));
    const struct {
        const char* What;
        std::function<void(const fs::path&)> Plant;
    } things[] = {
        {"a named pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0); }},
        {"a hard link", [&](const fs::path& at) { fs::create_hard_link(older, at); }},
        {"a symbolic link", [&](const fs::path& at) { fs::create_symlink(older, at); }},
        {"a folder", [](const fs::path& at) { fs::create_directory(at); }},
    };
    const std::string draft = "." + std::to_string(::getpid()) + ".saving";
    const struct {
        bool Numbered;
        std::string Name, Planted;
    } places[] = {
        {true, "Run0001", ".Run0001.rfp" + draft},
        {false, "Fixed", ".Fixed.rfp" + draft},
        {false, "Fixed", "Fixed.rfp"},
    };
    for (const auto& thing : things) {
        for (const auto& place : places) {
            SCOPED_TRACE(thing.What + (" at " + place.Planted));
            QDir(run.ResultFolder).removeRecursively();
            QDir(writer.Temporary.RescueFolder).removeRecursively();
            QDir().mkpath(run.ResultFolder);
            Write("Older.rfp", "older run");
            run.Method.Header.ResultFileNaming.AutoIncrement = place.Numbered;
            run.RunResultName = QString::fromStdString(place.Name);
            writer.BeginRun(run);
            thing.Plant(ToPath(run.ResultFolder) / place.Planted);

            const bool folderAtTheName = thing.What == std::string("a folder") && place.Planted == "Fixed.rfp";
            EXPECT_EQ(Save(1, Ramp(10)), !folderAtTheName);
            EXPECT_EQ(ReadBytes("Older.rfp"), "older run");
            const QString holder = folderAtTheName
                                       ? writer.Temporary.RescueFolder +
                                             QDir(writer.Temporary.RescueFolder).entryList(QDir::Files).value(0)
                                       : run.ResultPath();
            const Result<formats::ResultFile> stored = ReadResultFile(holder);
            ASSERT_TRUE(stored) << stored.Error().Description;
            EXPECT_EQ(stored->Segments.at(0).Samples, Ramp(10));
        }
    }
}

TEST_F(Writer, ANameTooLongForAFolderCostsTheRunNoPoint)
{
    writer.Temporary.RescueFolder = folder.File("Rescued") + '/';
    for (const QString& name : {QString(300, 'a'), QString(150, u'é')}) {
        QDir(writer.Temporary.RescueFolder).removeRecursively();
        run.RunResultName = name;
        writer.BeginRun(run);
        EXPECT_FALSE(Save(1, Ramp(1234)));
        EXPECT_FALSE(Save(2, Ramp(20)));
        const QStringList rescued = QDir(writer.Temporary.RescueFolder).entryList(QDir::Files);
        ASSERT_EQ(rescued.size(), 1);
        EXPECT_LE(rescued[0].toUtf8().size(), 255);
        EXPECT_TRUE(name.startsWith(rescued[0].left(100)));
        const formats::ResultFile file = *ReadResultFile(writer.Temporary.RescueFolder + rescued[0]);
        ASSERT_EQ(file.Segments.size(), 2u);
        EXPECT_EQ(file.Segments[0].Samples, Ramp(1234));
        EXPECT_EQ(file.Segments[1].Samples, Ramp(20));
    }
}

TEST_F(Writer, OnlyTheEndOfTheRunDropsTheOpenFraction)
{
    run.Fractions = {{.Number = 1, .Volume = 2}, {.Number = 2}};
    ASSERT_TRUE(Save(1, Ramp(10)));
    EXPECT_EQ(Stored().Fractions.size(), 1u);
    EXPECT_EQ(run.Fractions.size(), 2u);
    ASSERT_TRUE(writer.SaveResultFile(run));
    EXPECT_EQ(Stored().Fractions.size(), 1u);
    EXPECT_EQ(run.Fractions.size(), 1u);
}

TEST_F(Writer, AStartInMillilitresIsStoredAsMinutes)
{
    run.Method.Header.ProgrammingMode = formats::ProgrammingMode::Volume;
    ASSERT_TRUE(Save(1, Ramp(10), 10));
    EXPECT_FLOAT_EQ(Stored().Segments[0].Header.StartTime, 2.5f);
}

TEST_F(Writer, PointsReachTheTemporaryFileInHundreds)
{
    const std::pair<int, int> cases[] = {{100, 0}, {101, 100}, {1000, 900}, {1001, 1000}, {2500, 2400}};
    for (const auto& [recorded, saved] : cases) {
        // As the start of a chromatogram moves the file of the one before out of its way.
        QFile::remove(TempPath());
        Recording recording = Record(5, Ramp(recorded));
        EXPECT_EQ(TempPoints(), Ramp(saved)) << recorded;
        EXPECT_LE(recording.RecentPoints().size(), 1000u);
        EXPECT_EQ(recording.Samples(), Ramp(recorded));
    }

    QFile::remove(TempPath());
    Recording late = Record(5, Ramp(2));
    late.Realign(1500, 7);
    EXPECT_EQ(late.Samples(), std::vector<float>(1500, 7));
}

TEST_F(Writer, BlocksThatCannotBeSavedWaitInMemory)
{
    // Without its folder, no temporary file can be made.
    ASSERT_TRUE(QDir().rename(run.ResultFolder, folder.File("Away")));
    Recording recording = Record(5, Ramp(2350));
    ASSERT_TRUE(QDir().rename(folder.File("Away"), run.ResultFolder));
    for (int point = 2351; point <= 3100; ++point)
        recording.Append(static_cast<float>(point));
    EXPECT_EQ(recording.RecentPoints().size(), 100u);

    ASSERT_TRUE(writer.SaveResultFile(run, recording, 0));
    EXPECT_EQ(Stored().Segments[0].Samples, Ramp(3100));
    ASSERT_EQ(user.Texts.size(), 1);
    EXPECT_TRUE(user.LastText().startsWith("Error while writing to tmp File!\r("));
}

TEST_F(Writer, AnUnreadableBlockIsStoredAsZerosAndItsFileStays)
{
    Recording recording = Record(5, Ramp(2050));
    QFile::resize(TempPath(), 1500 * sizeof(float));
    ASSERT_TRUE(writer.SaveResultFile(run, recording, 0));

    std::vector<float> expected = Ramp(2050);
    std::fill_n(expected.begin() + 1000, 1000, 0.0f);
    EXPECT_EQ(Stored().Segments[0].Samples, expected);
    EXPECT_TRUE(user.LastText().startsWith("Error while loading temporary Datafile !"));
    EXPECT_TRUE(QFile::exists(TempPath()));
}

TEST_F(Writer, ARecordingWritesOnlyTheFileThatItMadeWhateverIsPutUnderItsName)
{
    const QByteArray outside(8000, 'o');
    Write("Outside/Target", outside);
    for (const bool linked : {false, true}) {
        Recording recording = Record(5, Ramp(1050));
        QFile::remove(TempPath());
        if (linked) {
            ASSERT_TRUE(QFile::link(folder.File("Outside/Target"), TempPath()));
        }
        for (int point = 1051; point <= 2150; ++point)
            recording.Append(static_cast<float>(point));
        EXPECT_EQ(recording.Samples(), Ramp(2150)) << linked;
        EXPECT_EQ(ReadBytes("Outside/Target"), outside) << linked;
        recording.DeleteTempFile();
        EXPECT_EQ(QFileInfo(TempPath()).isSymLink(), linked) << "what was put in its place stays";
        QFile::remove(TempPath());
    }
    EXPECT_FALSE(LoggedErrors().contains("ModResultFile - GetTempData"));
}

TEST_F(Writer, AFailedSaveLosesNeitherTheFileNorTheSamples)
{
    ASSERT_TRUE(Save(1, Ramp(10)));
    const QByteArray before = ReadBytes(run.ResultPath());
    Freeze(run.ResultPath());
    run.Fractions = {{.Number = 1}};

    EXPECT_FALSE(Save(5, Ramp(1234)));
    EXPECT_FALSE(writer.SaveResultFile(run));
    EXPECT_TRUE(user.Texts.value(0).startsWith("Error while saving Resultfile\r("));
    EXPECT_TRUE(LoggedErrors().contains("ModResultFile - SaveResultFile"));
    EXPECT_EQ(ReadBytes(run.ResultPath()), before);
    EXPECT_EQ(TempPoints(), Ramp(1234));
    EXPECT_EQ(run.Fractions.size(), 1u);
    EXPECT_TRUE(AuditTexts().isEmpty());

    Freeze(run.ResultPath(), false);
    ASSERT_TRUE(Save(2, Ramp(10)));
    EXPECT_EQ(Stored().Segments.size(), 2u);
}

TEST_F(Writer, AKeptTemporaryFileThatLostItsNameKeepsItsPointsUnderANewOne)
{
    ASSERT_TRUE(Save(1, Ramp(10)));
    Freeze(run.ResultPath());
    const QByteArray outside(8000, 'o');
    Write("Outside/Target", outside);
    struct Case {
        bool Linked;
        QString KeptAs;
    };
    // Removed, its name is free again; taken by a link, the points go to the next free name.
    const Case cases[] = {{false, "Run0001(5).tmp"}, {true, "Run0001(5) 2.tmp"}};
    for (const auto& [linked, keptAs] : cases) {
        Recording recording = Record(5, Ramp(1234));
        ASSERT_TRUE(QFile::remove(TempPath()));
        if (linked) {
            ASSERT_TRUE(QFile::link(folder.File("Outside/Target"), TempPath()));
        }
        EXPECT_FALSE(writer.SaveResultFile(run, recording, 0));

        const QString kept = run.ResultFolder + keptAs;
        EXPECT_EQ(PointsIn(kept), Ramp(1234)) << linked;
        EXPECT_EQ(user.LastText(),
                  "The points of channel 5 are only in its temporary file !\r(1234 points in " + kept + ")");
        EXPECT_THAT(LoggedErrors(), test::HasText("1234 points in " + kept));
        EXPECT_EQ(ReadBytes("Outside/Target"), outside) << linked;
        EXPECT_EQ(QFileInfo(TempPath()).isSymLink(), linked) << "what was put in its place stays";
        QFile::remove(kept);
        QFile::remove(TempPath());
    }
}

TEST_F(Writer, ARescueTakesTheStoredChannelsFromTheFilesOnDisk)
{
    writer.Temporary.RescueFolder = folder.File("Rescued") + '/';
    ASSERT_TRUE(Save(1, Ramp(10)));
    Freeze(run.ResultPath());
    EXPECT_FALSE(Save(5, Ramp(1234)));
    EXPECT_FALSE(Save(2, Ramp(3)));
    EXPECT_FALSE(writer.SaveResultFile(run));

    const QStringList rescued = QDir(writer.Temporary.RescueFolder).entryList(QDir::Files);
    ASSERT_EQ(rescued.size(), 1);
    ASSERT_EQ(user.Texts.size(), 1) << "one failure, told once";
    EXPECT_TRUE(user.LastText().startsWith("Error while saving Resultfile\r(")) << user.LastText();
    EXPECT_TRUE(user.LastText().endsWith(")\rThe chromatograms were saved in another folder !\r(" +
                                         writer.Temporary.RescueFolder + rescued[0] + ")"))
        << user.LastText();
    const formats::ResultFile file = *ReadResultFile(writer.Temporary.RescueFolder + rescued[0]);
    ASSERT_EQ(file.Segments.size(), 3u);
    EXPECT_EQ(file.Segments[0].Samples, Ramp(10));
    EXPECT_EQ(file.Segments[1].Samples, Ramp(1234));
    EXPECT_EQ(file.Segments[2].Samples, Ramp(3));
    EXPECT_EQ(Stored().Segments.size(), 1u);
}

TEST_F(Writer, NothingUnderItsNameHoldsARecordingUpOrTakesItsPoints)
{
    const std::string name = TempPath().toStdString();
    const std::function<void()> obstacles[] = {
        [&] { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); },
        [&] { ASSERT_TRUE(QFile::link(folder.File("Nowhere"), TempPath())); },
        [&] { Obstruct(TempPath()); },
    };
    for (const auto& obstruct : obstacles) {
        obstruct();
        writer.Temporary.ClearTheWay(run.ResultPath(), 5);
        Recording recording = Record(5, Ramp(1234));
        EXPECT_EQ(recording.TempPath(), run.ResultFolder + "Run0001(5) 2.tmp");
        EXPECT_EQ(recording.Samples(), Ramp(1234));
        recording.DeleteTempFile();
        EXPECT_TRUE(QFileInfo(TempPath()).isSymLink() || QFileInfo::exists(TempPath())) << "left where it was";
        EXPECT_FALSE(QFileInfo::exists(recording.TempPath()));
        QDir().rmdir(TempPath());
        QFile::remove(TempPath());
    }
}

TEST_F(Writer, AChromatogramWritesOverNoFileThatItDidNotMake)
{
    const QByteArray earlier(250 * sizeof(float), 'x');
    Write("Data/Run0001(5).tmp", earlier);
    Recording recording = Record(5, Ramp(1234));
    EXPECT_EQ(ReadBytes("Data/Run0001(5).tmp"), earlier);
    EXPECT_EQ(recording.TempPath(), run.ResultFolder + "Run0001(5) 2.tmp") << "the next free name";
    EXPECT_EQ(user.Texts.size(), 0);

    ASSERT_TRUE(writer.SaveResultFile(run, recording, 0));
    EXPECT_EQ(Stored().Segments[0].Samples, Ramp(1234));
    EXPECT_EQ(ReadBytes("Data/Run0001(5).tmp"), earlier) << "nor deletes it";
    EXPECT_THAT(Files(), ElementsAre("Run0001(5).tmp", "Run0001.rfp"));
}

TEST_F(Writer, TheFileOfAnEarlierChromatogramIsMovedOutOfTheWay)
{
    writer.Temporary.RescueFolder = folder.File("Rescued") + '/';
    const QByteArray earlier(250 * sizeof(float), 'x');
    // Where the program folder has no room, the file is renamed where it is.
    for (const QString into : {"Rescued", "Data"}) {
        const QString when =
            QFileInfo(Write("Data/Run0001(5).tmp", earlier)).lastModified().toString(" yyyy-MM-dd HHmmss");
        writer.Temporary.ClearTheWay(run.ResultPath(), 5);
        const QStringList moved = QDir(folder.File(into)).entryList({"Run0001*(5).tmp"});
        ASSERT_EQ(moved.size(), 1) << into;
        EXPECT_EQ(moved[0], "Run0001" + when + "(5).tmp");
        EXPECT_EQ(ReadBytes(into + "/" + moved[0]), earlier);
        EXPECT_EQ(user.LastText(),
                  "A temporary file of an earlier chromatogram was in the way !\r(Channel 5: 250 points in " +
                      folder.File(into + "/" + moved[0]) + ")");
        EXPECT_THAT(LoggedErrors(),
                    test::HasText("Run0001(5).tmp: 250 points, moved to " + folder.File(into + "/" + moved[0])));
        QDir(folder.File("Rescued")).removeRecursively();
        Write("Rescued", "a file where the folder would be");
    }
    writer.Temporary.ClearTheWay(run.ResultPath(), 5);
    EXPECT_EQ(user.Texts.size(), 2) << "nothing was in the way";
}

TEST_F(Writer, OnAFullDiskOneBoxTellsWhereThePointsAreAndThatNothingElseHoldsThem)
{
    writer.Temporary.RescueFolder = folder.File("Rescued") + '/';
    struct Case {
        rlim_t Room;
        QString Told;
    };
    const Case cases[] = {
        {1234 * sizeof(float), "The points of channel %1 are only in its temporary file !\r(1234 points in %2)"},
        {1100 * sizeof(float),
         "Points of channel %1 are lost !\r(Nothing holds the last 134 of 1234 points, the first 1100 are only in %2)"},
    };
    const QString channel3 = run.ResultFolder + "Run0001(3).tmp";
    for (const Case& given : cases) {
        QFile::remove(TempPath());
        QFile::remove(channel3);
        writer.BeginRun(run);
        const FullDisk disk(given.Room);
        Recording five = Record(5, Ramp(1234));
        Recording three = Record(3, Ramp(1234));
        user.Texts.clear();
        {
            // The chromatograms that stop together at the end of the run.
            const ResultWriter::OneBox told(writer);
            EXPECT_FALSE(writer.SaveResultFile(run, five, 0));
            EXPECT_FALSE(writer.SaveResultFile(run, three, 0));
            EXPECT_EQ(user.Texts.size(), 0);
        }
        EXPECT_THAT(user.Texts, ElementsAre("Error while saving Resultfile\r(File too large)\r" +
                                            given.Told.arg(5).arg(TempPath()) + "\r" + given.Told.arg(3).arg(channel3)))
            << given.Room;
        EXPECT_EQ(TempPoints(), Ramp(static_cast<int>(given.Room / sizeof(float))));
        EXPECT_EQ(QDir(writer.Temporary.RescueFolder).entryList(QDir::Files), QStringList());

        // Alone, a later chromatogram's failure is told in a box of its own.
        QFile::remove(TempPath());
        Recording later = Record(5, Ramp(1234));
        user.Texts.clear();
        EXPECT_FALSE(writer.SaveResultFile(run, later, 0));
        EXPECT_THAT(user.Texts, ElementsAre(given.Told.arg(5).arg(TempPath())));
    }
}

/// The mark of a run that did not end, and the folders that the program itself gives the rescue.
struct Rescue : Writer {
    Rescue()
    {
        writer.Temporary.RescueFolder = folder.File("Rescued") + '/';
        writer.Temporary.MarkPath = folder.File("DrovaneView-RunInProgress.ini");
        writer.Temporary.ResultFolder = run.ResultFolder;
    }

    QStringList FilesIn(const QString& subfolder) const
    {
        return QDir(folder.File(subfolder)).entryList(QDir::Files | QDir::Hidden);
    }
    void RescueWithMark(const QString& lines)
    {
        Write("DrovaneView-RunInProgress.ini", ("[Run]\r\n" + lines).toUtf8());
        writer.Temporary.RescueUnfinishedRun();
        EXPECT_FALSE(FileExists(writer.Temporary.MarkPath));
    }

    const QByteArray points = QByteArray(250 * sizeof(float), 'x');
};

TEST_F(Rescue, AMarkMovesOnlyTheProgramsOwnTemporaryFilesOfItsOwnResultFolder)
{
    Write("Outside/Secret(5).tmp", points);
    Write("Data/Run0001(5).tmp", points);
    Write("Rescued/Kept(5).tmp", points);
    const struct {
        QString Mark;
        QString Refusal;
    } forged[] = {
        {"ResultFile=" + folder.File("Outside/Secret.rfp") + "\r\nStarted=2026-03-02 10:15:00",
         "The mark names no result of this program"},
        {"ResultName=../Outside/Secret\r\nStarted=2026-03-02 10:15:00", "The mark names no result of this program"},
        {"ResultName=" + folder.File("Outside/Secret") + "\r\nStarted=2026-03-02 10:15:00",
         "The mark names no result of this program"},
        {"ResultName=Run0001\r\nStarted=/../../../Rescued/Kept", "The mark gives no time at which the run started"},
        {"ResultName=Run0001\r\nStarted=2026-03-02 10:15:00/../../Outside/Secret",
         "The mark gives no time at which the run started"},
        {"ResultName=Run0001\r\nStarted=/../../Outside/Secret 2026-03-02 10:15:00",
         "The mark gives no time at which the run started"},
    };
    for (const auto& mark : forged) {
        RescueWithMark(mark.Mark);
        EXPECT_EQ(user.LastText(), "Error while rescuing a run that did not end !\r(" + mark.Refusal + ")");
        EXPECT_EQ(FilesIn("Outside"), QStringList{"Secret(5).tmp"}) << mark.Mark;
        EXPECT_EQ(FilesIn("Data"), QStringList{"Run0001(5).tmp"}) << mark.Mark;
        EXPECT_EQ(FilesIn("Rescued"), QStringList{"Kept(5).tmp"}) << mark.Mark;
    }

    RescueWithMark("ResultName=Run0001\r\nStarted=2026-03-02 10:15:00");
    EXPECT_EQ(user.LastText(), "The run Run0001 of 2026-03-02 10:15:00 did not end !\r(Channel 5: 250 points in " +
                                   folder.File("Rescued/Run0001 2026-03-02 101500(5).tmp") + ")");
    EXPECT_EQ(ReadBytes("Rescued/Run0001 2026-03-02 101500(5).tmp"), points);
    EXPECT_EQ(FilesIn("Data"), QStringList());
    EXPECT_EQ(FilesIn("Outside"), QStringList{"Secret(5).tmp"});

    // The same mark once more: the name is taken, so the file takes a number.
    Write("Data/Run0001(5).tmp", "later");
    RescueWithMark("ResultName=Run0001\r\nStarted=2026-03-02 10:15:00");
    EXPECT_EQ(ReadBytes("Rescued/Run0001 2026-03-02 101500(5) 2.tmp"), "later");
    EXPECT_EQ(ReadBytes("Rescued/Run0001 2026-03-02 101500(5).tmp"), points);
}

TEST_F(Rescue, AFileThatARunningProgramHoldsIsNeverMovedButTheKilledOnesOwnPointsAre)
{
    // Two programs record the same method into one folder; the second is killed, and its last 100 points with it.
    Recording first = Record(5, Ramp(1500));
    std::optional<Recording> second(Record(5, Ramp(1200)));
    EXPECT_EQ(second->TempPath(), run.ResultFolder + "Run0001(5) 2.tmp");
    second.reset();

    RescueWithMark("ResultName=Run0001\r\nStarted=2026-03-02 10:15:00");
    EXPECT_EQ(FilesIn("Data"), QStringList{"Run0001(5).tmp"});
    const QString rescued = folder.File("Rescued/Run0001 2026-03-02 101500(5).tmp");
    EXPECT_EQ(user.LastText(),
              "The run Run0001 of 2026-03-02 10:15:00 did not end !\r(Channel 5: 1100 points in " + rescued + ")");
    EXPECT_EQ(PointsIn(rescued), Ramp(1100));

    // Nor does a chromatogram of the same name move it out of its way while it is held.
    writer.Temporary.ClearTheWay(run.ResultPath(), 5);
    EXPECT_EQ(FilesIn("Data"), QStringList{"Run0001(5).tmp"});
    for (int point = 1501; point <= 2100; ++point)
        first.Append(static_cast<float>(point));
    EXPECT_EQ(first.Samples(), Ramp(2100));
    first.KeepTempFile();
    writer.Temporary.ClearTheWay(run.ResultPath(), 5);
    EXPECT_EQ(FilesIn("Data"), QStringList());
}

TEST_F(Rescue, TheDraftOfAFirstSaveThatAKillCutShortIsRescuedAndTold)
{
    // Drafts name their writer: one that has ended, and one that still runs and may be writing.
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const QString running = run.ResultFolder + ".Run0001.rfp." + QString::number(::getppid()) + ".saving";
    ASSERT_TRUE(Save(1, Ramp(600)));
    ASSERT_TRUE(QFile::copy(run.ResultPath(), running));
    const QByteArray whole = ReadBytes(run.ResultPath());
    ASSERT_TRUE(
        QFile::rename(run.ResultPath(), run.ResultFolder + ".Run0001.rfp." + QString::number(ended) + ".saving"));
    Write("Data/Run0001(2).tmp", points);

    RescueWithMark("ResultName=Run0001\r\nStarted=2026-03-02 10:15:00");
    const QString rescued = folder.File("Rescued/Run0001 2026-03-02 101500.rfp");
    EXPECT_EQ(user.LastText(), "The run Run0001 of 2026-03-02 10:15:00 did not end !\r(Channel 2: 250 points in " +
                                   folder.File("Rescued/Run0001 2026-03-02 101500(2).tmp") +
                                   "\rThe result file that was being saved is in " + rescued + ")");
    EXPECT_EQ(ReadBytes(rescued), whole);
    EXPECT_EQ(FilesIn("Data"), QStringList{FileNameOf(running)});

    // Cut short, it is rescued all the same, and the operator learns that it cannot be read.
    Write("Data/.Run0001.rfp." + QString::number(ended) + ".saving", whole.left(1000));
    RescueWithMark("ResultName=Run0001\r\nStarted=2026-03-02 10:15:00");
    EXPECT_THAT(user.LastText(),
                test::HasText("\r(What was saved of the result file is in " +
                              folder.File("Rescued/Run0001 2026-03-02 101500 2.rfp") + ", which cannot be read ("));

    // The draft of a name that fills a folder's name is cut short before its ending, and so is its rescue.
    const QString longName(240, 'L');
    const std::string cut =
        formats::FittingName("." + longName.toStdString() + ".rfp", "." + std::to_string(ended) + ".saving");
    Write("Data/" + QString::fromStdString(cut), whole);
    RescueWithMark("ResultName=" + longName + "\r\nStarted=2026-03-02 10:15:00");
    const QStringList rescuedLong = FilesIn("Rescued").filter(longName.left(10));
    ASSERT_EQ(rescuedLong.size(), 1) << FilesIn("Rescued").join(' ').toStdString();
    EXPECT_TRUE(rescuedLong[0].endsWith(" 2026-03-02 101500.rfp")) << rescuedLong[0].toStdString();
    EXPECT_EQ(ReadBytes("Rescued/" + rescuedLong[0]), whole);
}

TEST_F(Rescue, ARescueFolderThatIsALinkOrNoFolderIsNotUsed)
{
    QDir().mkpath(folder.File("Elsewhere"));
    ASSERT_TRUE(QFile::link(folder.File("Elsewhere"), folder.File("Rescued")));
    Write("Data/Run0001(5).tmp", points);
    writer.Temporary.ClearTheWay(run.ResultPath(), 5);
    EXPECT_THAT(user.LastText(), test::HasText("250 points in " + run.ResultFolder + "Run0001 "));
    EXPECT_THAT(LoggedErrors(), test::HasText(folder.File("Rescued") + "/ is a link, and nothing is put there"));

    ASSERT_TRUE(Save(1, Ramp(10)));
    Freeze(run.ResultPath());
    EXPECT_FALSE(Save(5, Ramp(1234)));
    EXPECT_EQ(FilesIn("Elsewhere"), QStringList());
    EXPECT_EQ(user.LastText(),
              "The points of channel 5 are only in its temporary file !\r(1234 points in " + TempPath() + ")");
}

TEST_F(Rescue, AFullRescueFolderKeepsNoPartOfAFile)
{
    // The rescue folder on another file system, where a move is a copy.
    std::string pattern = "/dev/shm/drovane-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        GTEST_SKIP() << "no second file system";
    const QString elsewhere = QString::fromStdString(pattern);
    const auto removed = qScopeGuard([&] { QDir(elsewhere).removeRecursively(); });
    writer.Temporary.RescueFolder = elsewhere + "/Rescued/";
    Write("Data/Run0001(5).tmp", points);
    {
        const FullDisk disk(100);
        writer.Temporary.ClearTheWay(run.ResultPath(), 5);
    }
    EXPECT_EQ(QDir(writer.Temporary.RescueFolder).entryList(QDir::Files | QDir::Hidden), QStringList());
    const QStringList left = FilesIn("Data");
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left[0].startsWith("Run0001 ")) << "renamed where it was";
    EXPECT_EQ(ReadBytes("Data/" + left[0]), points);
}

struct Decay : Writer {
    Decay()
    {
        table.HalfLife = 20;
        table.HalfLifeUnit = formats::HalfLifeUnit::Minutes;
        table.ReferenceAreaEnd = 0.5f;
        table.SetDecayChannels({2, 16});
        std::fill_n(signal.begin(), 61, 10.0f);
    }

    formats::ResultSegment Corrected()
    {
        writer.BeginRun(run);
        EXPECT_TRUE(Save(2, signal));
        return Stored().Segments.at(0);
    }

    formats::QuantificationTable& table = run.Method.Quantification;
    /// Twenty minutes at 110, with a background of 10 in the first half minute.
    std::vector<float> signal = std::vector<float>(2400, 110);
};

TEST_F(Decay, DoublesWhatIsAboveTheBackgroundAfterOneHalfLifeOnMaskedChannelsOnly)
{
    for (const int channel : {2, 3, 16, 17, 18})
        ASSERT_TRUE(Save(channel, signal));
    ASSERT_TRUE(writer.SaveResultFile(run));

    const formats::ResultFile file = Stored();
    for (const int channel : {2, 16}) {
        const formats::ResultSegment& segment = *file.FindSegment(channel);
        EXPECT_NEAR(segment.Samples[2399], 210, 1e-3);
        EXPECT_NEAR(segment.Samples[1199], 10 + 100 * std::numbers::sqrt2, 1e-3);
        EXPECT_EQ(segment.Header.MaxValue, segment.Samples[2399]);
    }
    for (const int channel : {3, 17, 18})
        EXPECT_EQ(file.FindSegment(channel)->Samples, signal) << channel;
}

TEST_F(Decay, TheBackgroundIsTheSumOfTheSamplesThereAreOverTheWholeArea)
{
    struct Case {
        float Start, End;
        float First;
        double Last;
    };
    const Case cases[] = {// The area begins with the first sample.
                          {-5, 0.5f, 10, 210},
                          // 60 of its 121 samples are there.
                          {19.5f, 20.5f, 10, 220 - 6600.0 / 121},
                          {25, 26, 10, 220},
                          // In single precision the tens are lost one by one beside the first sample.
                          {0, 0.5f, 1e8f, 220 - (1e8 + 60 * 8) / 61}};
    for (const Case& given : cases) {
        table.ReferenceAreaStart = given.Start;
        table.ReferenceAreaEnd = given.End;
        signal[0] = given.First;
        EXPECT_NEAR(Corrected().Samples.back(), given.Last, 0.5) << given.Start;
    }
}

TEST_F(Decay, WhatCannotBeCorrectedIsStoredAsRecorded)
{
    struct Case {
        float HalfLife;
        int Unit;
        float Start, End;
        const char* Logged;
    };
    const Case cases[] = {{0, 1, 0, 1, ""},
                          {20, 4, 0, 1, ""},
                          {20, 1, 1, 1, ""},
                          {20, 1, 2, 1, "No valid reference area defined!"},
                          {20, 1, -2, -1, "No valid reference area defined!"},
                          {1, 0, 0, 1, "Overflow"}};
    for (const Case& given : cases) {
        table.HalfLife = given.HalfLife;
        table.HalfLifeUnit = static_cast<formats::HalfLifeUnit>(given.Unit);
        table.ReferenceAreaStart = given.Start;
        table.ReferenceAreaEnd = given.End;
        QFile::remove(folder.File("Errors.TXT"));
        EXPECT_EQ(Corrected().Samples, signal);
        EXPECT_EQ(LoggedErrors().section("ERROR: ", 1).trimmed(), given.Logged);
    }
    EXPECT_THAT(user.Texts, ElementsAre("Error while correcting Resultfile\r(Overflow)"));
}

TEST(FileNumbers, TheNextNumberOverwritesNothing)
{
    struct Case {
        QString Prefix;
        QStringList Files;
        int Next;
    };
    const Case cases[] = {
        {"Run", {}, 1},
        {"Run", {"Run0009.rfp", "Run0042.RFP", "Run_extra.rfp", "RunABCD.rfp", "Run0099.csv"}, 43},
        {"Run", {"Run9999.rfp", "Run10000.rfp"}, 10001},
        {"Run", {"Run12.rfp", "Run_0007.rfp", "XRun0007.rfp", "run0007.rfp"}, 1},
        {"Run", {"Run0001.rfp", "run0002.rfp"}, 3},
        // Another program's run that has not stored its result yet.
        {"Run", {"Run0003.rfp", "Run0005(1).tmp", "Run0004(18).TMP", "Run0008 2026-03-02 101500(5).tmp"}, 6},
        {"Run", {"Run0003.rfp", "Run0006(1) 2.tmp"}, 7},
        {"[18F].", {"[18F].0004.rfp", "Fx0009.rfp"}, 5}};
    for (const Case& given : cases) {
        const test::Rig rig;
        for (const QString& name : given.Files)
            rig.Write(name, "");
        EXPECT_EQ(*GetNextFileNumber(rig.folder.AppPath, given.Prefix), given.Next) << given.Next;
        EXPECT_EQ(*GetNextFileNumber(rig.folder.AppPath, given.Prefix, false), 1);
        EXPECT_FALSE(GetNextFileNumber(rig.folder.File("missing"), given.Prefix));
    }
}

} // namespace
} // namespace dv::results
