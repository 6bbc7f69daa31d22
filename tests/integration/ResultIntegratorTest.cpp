#include "integration/ResultIntegrator.h"
#include "integration/ui/frmPeakResults.h"
#include "support/FakeBoard.h"
#include "support/Rig.h"
#include "support/SampleRuns.h"
#include "support/Windows.h"

namespace dv::integration {
namespace {

using test::SampleRun;
using testing::ElementsAre;
using testing::FloatNear;

struct FailingBoard : test::FakeBoard {
    IntegratedPeaks Peak(const QString& path, std::span<const PeakDetectionWindow> windows,
                         std::span<const float> limiterTimes, int channel) override
    {
        return channel == FailingChannel ? IntegratedPeaks{PeakStatus::NoMemory}
                                         : FakeBoard::Peak(path, windows, limiterTimes, channel);
    }

    int FailingChannel = 0;
};

struct Integrator : test::Rig, testing::Test {
    Integrator()
    {
        for (const int channel : {5, 1, 18})
            sample.Channel({.Number = channel, .Peaks = {early, late}, .Start = 1, .Factor = 3, .Integrated = false});
        sample.Window("Product", 6, 8);
    }

    formats::ResultFile Stored() const { return *results::ReadResultFile(path); }
    std::vector<float> Apexes(int channel) const
    {
        const formats::ResultFile file = Stored();
        std::vector<float> apexes;
        for (const formats::PeakResultEntry& peak : file.FindSegment(channel)->Peaks)
            apexes.push_back(peak.ApexTime);
        return apexes;
    }
    static auto Only(const test::SamplePeak& peak) { return ElementsAre(FloatNear(peak.Apex, 0.02f)); }

    const test::SamplePeak early{2, 100};
    const test::SamplePeak late{6, 200};
    SampleRun sample;
    QString path = folder.File("Run0001.rfp");
    FailingBoard board;
    ResultIntegrator integrator{settings, config, board, errors};
};

TEST_F(Integrator, AChromatogramsEndStoresThePeakInItsWindowWithItsAmount)
{
    formats::QuantificationTable& table = sample.File.Method.Quantification;
    table.CalibrationChannel = 5;
    table.LineCount = 2;
    table.Lines[1] = {.RetentionTime = 6, .WindowPercent = 5, .Response = 0.25f};
    table.Lines[2] = {.RetentionTime = 7, .WindowPercent = 5, .Response = 9};
    sample.File.ReintegrationWindows = {SampleRun::MakeWindow("Other", 2, 4)};
    sample.Write(path);
    ASSERT_TRUE(integrator.IntegrateResultfile(path, 5));
    ASSERT_TRUE(integrator.IntegrateResultfile(path, 1));

    ASSERT_THAT(Apexes(5), Only(late));
    formats::ResultFile file = Stored();
    const formats::PeakResultEntry peak = file.FindSegment(5)->Peaks[0];
    EXPECT_NEAR(peak.Area, late.Area(), late.Area() * 0.02);
    EXPECT_EQ(peak.Amount, peak.Area * 0.25f);
    EXPECT_EQ(file.FindSegment(1)->Peaks.at(0).Amount, 0);
    EXPECT_EQ(file.FindSegment(1)->Events.size(), 2u);

    for (formats::ResultSegment& segment : file.Segments) {
        segment.Peaks.clear();
        segment.Events.clear();
    }
    EXPECT_TRUE(file == sample.File);
}

TEST_F(Integrator, WindowsAndDropsInMillilitresAreConvertedToMinutes)
{
    sample.File.Method.Header.ProgrammingMode = formats::ProgrammingMode::Volume;
    sample.Line(0, SampleRun::Function::FlowrateMajorPump, method::FlowLine{2});
    sample.File.Method.PeakWindows = {SampleRun::MakeWindow("Product", 4, 8)};
    sample.File.FindSegment(1)->LimiterTimes = {6.1f};
    sample.Write(path);
    ASSERT_TRUE(integrator.IntegrateResultfile(path, 5) && integrator.IntegrateResultfile(path, 1));
    EXPECT_THAT(Apexes(5), Only(early));
    EXPECT_EQ(Apexes(1).size(), 2u);
}

TEST_F(Integrator, TheModeChoosesTheWindowsAndMarksTheFile)
{
    sample.File.FindSegment(18)->Peaks = {{.ApexTime = 9}};
    results::StoredRun view = sample.Load(path);
    view.ReintegrationWindows = {SampleRun::MakeWindow("Precursor", 2, 4), SampleRun::MakeWindow("Empty", 9, 10)};

    ASSERT_TRUE(
        integrator.IntegrateResultfile(IntegrationMode::ReintegrationWindows, view, formats::ChannelSet::All()));
    EXPECT_THAT(Apexes(1), Only(early));
    EXPECT_THAT(Apexes(5), Only(early));
    EXPECT_THAT(Apexes(18), ElementsAre(9));
    EXPECT_TRUE(Stored().Header.Reintegrated && Stored().FindSegment(5)->Flags);
    EXPECT_EQ(Stored().ReintegrationWindows, view.ReintegrationWindows);

    ASSERT_TRUE(integrator.IntegrateResultfile(IntegrationMode::MethodWindows, view, {5}));
    EXPECT_THAT(Apexes(1), Only(early));
    EXPECT_THAT(Apexes(5), Only(late));
    EXPECT_FALSE(Stored().Header.Reintegrated || Stored().FindSegment(5)->Flags);
    EXPECT_TRUE(user.Texts.isEmpty());
}

TEST_F(Integrator, AnInhibitedChannelGetsNoPeaksButKeepsEditedOnesByteForByte)
{
    settings.IntegrateInhibit[5] = true;
    const formats::PeakResultEntry untouched{2.1f, 1.7f, 2.3f, 50, 100.1f, 4, 1, 3};
    const formats::PeakResultEntry added{.ApexTime = 6, .Height = 7};
    sample.File.FindSegment(5)->Peaks = {untouched};
    sample.Write(path);
    for (int edit = 0; edit < 2; ++edit) {
        results::StoredRun view = *results::ReadStoredRun(path);
        view.Channel(5)->Peaks.push_back(added);
        ASSERT_TRUE(integrator.KeepViewResults(IntegrationMode::ReintegrationWindows, view, 5));
    }
    EXPECT_THAT(Stored().Segments[0].Peaks, ElementsAre(untouched, added, added));

    ASSERT_TRUE(integrator.IntegrateResultfile(path, 5));
    EXPECT_TRUE(Apexes(5).empty());
}

TEST_F(Integrator, AnOldFileWithFullListsIsIntegratedAndBroughtUpToDate)
{
    config.PrintOptions.Headline = "Radiopharmacy";
    sample.File.FindSegment(5)->LimiterTimes.assign(formats::MaxLimiterTimes, 10);
    sample.File.Method.PeakWindows.resize(formats::MaxPeakWindows, SampleRun::MakeWindow("Late", 20, 21));
    sample.Version(5.03f).Write(path);
    ASSERT_TRUE(integrator.IntegrateResultfile(path, 5));

    EXPECT_THAT(Apexes(5), Only(late));
    EXPECT_EQ(Stored().Version.Stamp, ProgramVersion);
    EXPECT_EQ(Stored().Method.Printout, config.PrintOptions);
}

TEST_F(Integrator, AFailureOrAFileWithoutChannelsLeavesEveryByte)
{
    const results::StoredRun view = sample.Version(5.04f).Load(path);
    QByteArray before = ReadBytes(path);
    board.FailingChannel = 5;
    EXPECT_FALSE(integrator.IntegrateResultfile(IntegrationMode::ReintegrationWindows, view, {1, 5}));
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(user.LastText(), "Error while integrating Resultfile\r(Out of memory)");
    EXPECT_TRUE(LoggedErrors().contains("ModResultFile - IntegrateResultfile"));

    sample.File.Header.StartTime = clock.Now().PlusSeconds(3600);
    before = ReadBytes(sample.Write(path));
    EXPECT_FALSE(integrator.KeepViewResults(IntegrationMode::ReintegrationWindows, view, 1)) << "another run's file";
    EXPECT_EQ(ReadBytes(path), before);

    before = ReadBytes(SampleRun().Version(5.04f).Write(path));
    EXPECT_TRUE(integrator.IntegrateResultfile(path, 1));
    EXPECT_EQ(ReadBytes(path), before);
}

TEST_F(Integrator, AFullTableLeavesTheSmallestPeaksOutAndThePeakResultsSayHowMany)
{
    SampleRun train = SampleRun::Train(PeakTableRoom + 11);
    train.File.ReintegrationWindows = {SampleRun::MakeWindow("Start", 0, 2)};
    train.Write(path);
    ASSERT_TRUE(integrator.IntegrateResultfile(path, 1));

    const auto peakResults = [](const results::StoredRun& run, const QString& picture = {}) {
        frmPeakResults window;
        window.ShowPeakResults(frmPeakResults::Showing::Always, frmPeakResults::Source::Reconstruction, run, {1});
        if (!picture.isEmpty()) {
            test::Find<QTableView>(window, "grdPeakResults").scrollToBottom();
            test::SavePicture(window, picture);
        }
        return test::RowsOf(window, "grdPeakResults");
    };
    const results::StoredRun run = *results::ReadStoredRun(path);
    ASSERT_EQ(std::ssize(run.Channel(1)->Peaks), PeakTableRoom);
    const float largest = test::SamplePeak{.Height = 104, .Sigma = 0.02f}.Area();
    for (const formats::PeakResultEntry& peak : run.Channel(1)->Peaks)
        EXPECT_LT(peak.Area, largest * 1.05f);
    const QStringList rows = peakResults(run, "frmPeakResultsFullTable");
    ASSERT_EQ(rows.size(), PeakTableRoom + 1);
    EXPECT_EQ(rows.last(), "||The peak table is full: 11 peaks were left out.|||||");

    ASSERT_TRUE(integrator.KeepViewResults(IntegrationMode::MethodWindows, run, 1));
    EXPECT_EQ(peakResults(*results::ReadStoredRun(path)).last(), rows.last());

    formats::ResultFile rewritten = Stored();
    rewritten.FindSegment(1)->Peaks.resize(100);
    rewritten.FindSegment(1)->Events.resize(200);
    ASSERT_TRUE(results::WriteResultFile(path, rewritten));
    EXPECT_EQ(peakResults(*results::ReadStoredRun(path)).size(), 100);

    ASSERT_TRUE(integrator.IntegrateResultfile(IntegrationMode::ReintegrationWindows, run, {1}));
    const formats::ResultFile few = Stored();
    EXPECT_LT(std::ssize(few.FindSegment(1)->Peaks), PeakTableRoom);
    EXPECT_TRUE(few.Header.Reserved.IsEmpty());
}

} // namespace
} // namespace dv::integration
