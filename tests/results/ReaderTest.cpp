#include "results/DemoChromatogram.h"
#include "results/PeakResults.h"
#include "results/PeakWindows.h"
#include "support/Rig.h"
#include "support/SampleRuns.h"

namespace dv::results {
namespace {

using test::SampleRun;
using testing::ElementsAre;

struct Reader : test::Rig, testing::Test {
    void Open()
    {
        reader.OpenResultFile(path, nullptr, [this](StoredRun run) { view = std::move(run); });
    }

    QString path = folder.File("Run0001.rfp");
    ResultReader reader{user, errors};
    StoredRun view;
};

TEST_F(Reader, AveragesLongRecordingsDownToTheDisplayPoints)
{
    SampleRun sample;
    sample.Channel({.Number = 1, .Length = 25, .Baseline = 2e6f}).Channel({.Number = 2, .SliceWidth = 600});
    std::vector<float> ramp(10000);
    std::iota(ramp.begin(), ramp.end(), 1.0f);
    sample.File.Segments[1].SetSamples(ramp);
    sample.File.Segments[1].Header.ScaleFactor = 2;
    view = sample.Load(path);

    const LoadedChannel& clipped = *view.Channel(1);
    EXPECT_EQ(clipped.Curve.Values, std::vector<float>(3000, 1e6f));
    EXPECT_FLOAT_EQ(clipped.Curve.Times.back(), 25);
    EXPECT_EQ(clipped.Header.MaxValue, 1e6f);

    const ResultCurve& curve = view.Channel(2)->Curve;
    ASSERT_EQ(curve.Values.size(), 4000u);
    EXPECT_THAT(std::span(curve.Values).first(3), ElementsAre(4, 9, 14));
    EXPECT_THAT(std::span(curve.Times).first(3), ElementsAre(0.03f, 0.05f, 0.08f));
    EXPECT_EQ(curve.ValueMin, 4);
    EXPECT_EQ(curve.ValueMax, 19999);
}

TEST_F(Reader, KeepsPeaksAsStoredAndTheLaterOfTwoRecordings)
{
    view = SampleRun()
               .Channel({.Number = 4})
               .Channel({.Number = 4, .Peaks = {{2, 100}}, .Start = 5, .Factor = 2, .Offset = 1})
               .Load(path);
    ASSERT_EQ(view.Channels.size(), 1u);
    const LoadedChannel& channel = *view.Channel(4);
    EXPECT_EQ(channel.Peaks.at(0).Height, 100);
    EXPECT_EQ(channel.InRunTerms(channel.Peaks[0]).ApexTime, 7);
    EXPECT_EQ(channel.InRunTerms(channel.Peaks[0]).Height, 201);
}

TEST_F(Reader, ActivitiesComeFromTheFileAlone)
{
    SampleRun sample;
    sample.Channel({.Number = 3, .Start = 2, .Baseline = 5, .Factor = 2, .Offset = 9})
        .Channel({.Number = 4, .Length = 0});
    sample.File.Method.Quantification.StartChannel = 3;
    sample.File.Method.Quantification.ProductChannel = 4;
    sample.File.StartActivityTime = clock.Now();
    sample.File.SampleInformation = "Target 2";
    view = sample.Load(path);
    EXPECT_EQ(view.StartActivity, (MeasuredActivity{10, 2, clock.Now()}));
    EXPECT_EQ(view.ProductActivity.Activity, 0);
    EXPECT_EQ(view.SampleInformation, "Target 2");
    EXPECT_EQ(view.ChannelsWithData(), formats::ChannelSet{3});

    view = sample.Version(4.9f).Load(path);
    EXPECT_EQ(view.StartActivity, MeasuredActivity());
    EXPECT_EQ(view.SampleInformation, "");
}

TEST_F(Reader, ANewerFileIsOpenedOnlyAfterYes)
{
    SampleRun::Purification().Version(5.08f).Write(path);
    Open();
    EXPECT_EQ(user.LastText(), "This File was saved by a newer Version of DrovaneView!\rLoading anyway?");
    user.Reply(Answer::No);
    EXPECT_FALSE(view.IsLoaded());
    Open();
    user.Reply(Answer::Yes);
    EXPECT_EQ(view.Title(), "Run0001.rfp");
}

TEST_F(Reader, ACutFileLeavesTheViewAsItWas)
{
    SampleRun::Purification().Write(path);
    Open();
    const StoredRun before = view;
    path = Write("Cut.rfp", ReadBytes(path).left(6000));
    Open();
    EXPECT_TRUE(before.IsLoaded() && view == before);
    EXPECT_TRUE(user.LastText().startsWith("Error while Loading Resultfile\r("));
    EXPECT_TRUE(LoggedErrors().contains("ModResultFile - OpenResultFile"));
}

TEST_F(Reader, PeaksAreNamedAfterTheWindowsInUse)
{
    SampleRun sample;
    sample.Channel({.Peaks = {{0.5f, 1}, {2, 1}, {2.5f, 1}, {4, 1}, {5, 1}}, .Start = 1})
        .Line(0, SampleRun::Function::FlowrateMajorPump, method::FlowLine{2});
    const auto names = [&] {
        view = sample.Load(path);
        return view.PeakNames(*view.Channel(1)).join(' ');
    };
    EXPECT_EQ(names(), "- - - - -");
    sample.Window("A", 1, 3).Window("B", 4, 5);
    EXPECT_EQ(names(), "A - - B -");
    sample.File.Header.Reintegrated = true;
    sample.File.ReintegrationWindows = {SampleRun::MakeWindow("C", 2.5f, 4)};
    EXPECT_EQ(names(), "- C C - -");
    sample.File.Method.Header.ProgrammingMode = formats::ProgrammingMode::Volume;
    EXPECT_EQ(names(), "C - - - -");
}

TEST_F(Reader, ListsThePeaksOfTheShownBoardChannels)
{
    SampleRun sample;
    sample.Channel({.Number = 5, .Name = "Gamma"})
        .Channel({.Number = 2, .Start = 1, .Factor = 2, .Offset = 1})
        .Channel({.Number = 3, .Peaks = {{1, 1}}})
        .Channel({.Number = 18, .Peaks = {{1, 1}}})
        .Window("Product", 2, 4);
    sample.File.Segments[0].Peaks = {{.ApexTime = 7}};
    sample.File.Segments[1].Peaks = {{.ApexTime = 2, .Area = 30, .Height = 100, .Amount = 5},
                                     {.ApexTime = 6, .Area = -10, .Height = -3}};
    QStringList rows;
    for (const QStringList& row : PeakResultRows(sample.Load(path), {1, 2, 5, 18}))
        rows += row.join('|');
    EXPECT_THAT(rows, ElementsAre("UV|1|Product|2.00|201.00|60.00|75.00|5.00", "|2|-|6.00|-5.00|20.00|25.00|0.00",
                                  "Gamma|1|-|7.00|0.00|0.00|-|0.00"));
}

TEST(PeakWindows, SortingTakesTheSelectionAlong)
{
    std::vector windows{SampleRun::MakeWindow("A", 5, 9), SampleRun::MakeWindow("B", 2, 9),
                        SampleRun::MakeWindow("C", 8, 9), SampleRun::MakeWindow("D", 2, 9)};
    EXPECT_EQ(SortPeakWindows(windows, 0), 2);
    std::string order;
    for (const formats::PeakWindow& window : windows)
        order += window.Name.Text();
    EXPECT_EQ(order, "BDAC");
}

TEST_F(Reader, TheDemoSignalIsTheFirstRecordingOfItsChannel)
{
    const auto signal = [&] { return GetDemoChromatogram(settings, folder, errors); };
    EXPECT_TRUE(signal().DemoSamples.empty());

    SampleRun()
        .Channel({.Number = 1})
        .Channel({.Number = 2, .Length = 1, .SliceWidth = 200, .Baseline = 3, .Factor = 10})
        .Channel({.Number = 2})
        .Write(path);
    settings.DemoChromatogram = "run0001.rfp";
    settings.DemoUvChannel = 2;
    EXPECT_EQ(signal().DemoSamples, std::vector<float>(300, 3));
    EXPECT_EQ(signal().DemoSliceWidth, 200);
    EXPECT_EQ(LoggedErrors(), "");

    QFile::resize(path, 400);
    EXPECT_TRUE(signal().DemoSamples.empty());
    EXPECT_TRUE(LoggedErrors().contains("ModResultfile - GetDemoChromatogram"));
    EXPECT_TRUE(user.Texts.isEmpty());
}

} // namespace
} // namespace dv::results
