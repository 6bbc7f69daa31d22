#include "KATRO/LibraryCopy.h"
#include "KATRO/MadeSignal.h"
#include "KATRO/peaks/Integration.h"

#include <gmock/gmock.h>

namespace dv::test {
namespace {

const MadePeak Gaussian{30, 2, 100};

class StoredResults : public testing::Test {
protected:
    StoredResults()
    {
        file.Segments = {SegmentOf(3, {1, 2, 3}, 500), SegmentOf(3, MadeSignal{{Gaussian}, 100, 60}.Samples(), 100),
                         SegmentOf(18, {0, 5, 0}, 500)};
        file.Segments[1].Header.StartTime = 10;
    }

    std::string Write() const { return WriteResultFile(dll.Folder / "run.rfp", file); }

    int Peak(const std::string& path, std::int16_t channel)
    {
        return DLL(Peak)(path.c_str(), windows.data(), limiterTimes.data(), peaks.data(), &peakCount, events.data(),
                         &eventCount, channel);
    }

    LibraryCopy dll;
    formats::ResultFile file;
    std::vector<PeakDetectionWindow> windows{{10.2f, 10.8f, 500, 250, 5}, {-1}};
    std::vector<float> limiterTimes{10.5f, -1};
    std::array<PeakResultEntry, KatroMaxPeaks> peaks{};
    std::array<PeakEventEntry, KatroMaxPeakEvents> events{};
    std::int16_t peakCount = -7;
    std::int16_t eventCount = -7;
};

TEST_F(StoredResults, PeakTakesRunTimesAndGivesTimesOfTheChannel)
{
    for (const int point : {0, 1, 150, 280, 281, 599})
        file.Segments[1].Samples[point] = point % 2 ? NAN : INFINITY;
    peaks[0].Amount = 42;

    ASSERT_EQ(Peak(Write(), 3), KatroOk);
    ASSERT_EQ(peakCount, 2);
    EXPECT_EQ(eventCount, 3);
    EXPECT_FLOAT_EQ(peaks[0].EndTime, 0.5f);
    EXPECT_NEAR((peaks[0].Area + peaks[1].Area) / Gaussian.Area(), 1, 0.01);
    EXPECT_EQ(peaks[0].Amount, 42);

    // The manual tools measure the same group again from its times.
    std::array<ManualPeakRecord, 3> records{};
    DLL(SetPeak)(Write().c_str(), 3, 10 + peaks[0].StartTime, 10 + peaks[1].EndTime, limiterTimes.data(), &records[0]);
    EXPECT_EQ(records[0].StartPoint, events[0].PointIndex);
    EXPECT_EQ(records[1].EndPoint, events[2].PointIndex);
    EXPECT_NEAR(records[1].Area / peaks[1].Area, 1, 0.001);
    EXPECT_EQ(records[2].StartKind, 0);

    file.Segments[1].Samples.assign(600, NAN);
    EXPECT_EQ(Peak(Write(), 3), KatroOk);
    EXPECT_EQ(peakCount, 0);
}

TEST_F(StoredResults, FailuresGiveTheirCodeAndWriteNothing)
{
    const std::string path = Write();
    for (const std::int16_t channel : std::initializer_list<std::int16_t>{0, 4, 18})
        EXPECT_EQ(Peak(path, channel), KatroBadArgument) << channel;
    EXPECT_EQ(Peak(path + "x", 3), KatroUnreadableFile);
    EXPECT_EQ(Peak(dll.Folder.Path(), 3), KatroUnreadableFile);
    for (const int size : {1000, 300, 3, 0}) {
        std::filesystem::resize_file(path, size);
        EXPECT_EQ(Peak(path, 3), KatroUnreadableFile) << size;
    }
    file.Version.Stamp = 5.0f;
    EXPECT_EQ(Peak(Write(), 3), KatroUnreadableFile);
    EXPECT_EQ(peakCount, -7);
    EXPECT_EQ(eventCount, -7);

    ManualPeakRecord record{};
    DLL(SetPeak)(path.c_str(), 3, 10, 11, &limiterTimes[1], &record);
    EXPECT_EQ(record.StartKind, 0);

    file.Version = {};
    windows = {{-1}};
    EXPECT_EQ(Peak(Write(), 3), KatroOk);
    EXPECT_EQ(peakCount, 0);
}

TEST_F(StoredResults, PeakTellsHowManyPeaksAFullTableLeftOut)
{
    MadeSignal train{.IntervalMs = 100, .Seconds = 3300};
    for (int n = 0; n < 320; ++n)
        train.Peaks.push_back({20.0 + 10 * n, 1, 5.0 + n % 7});
    file.Segments[1] = SegmentOf(3, train.Samples(), 100);
    windows = {{0, 100, 100, 250, 5}, {-1}};
    limiterTimes = {-1};
    ASSERT_EQ(Peak(Write(), 3), KatroOk);
    EXPECT_EQ(peakCount, KatroMaxPeaks);
    const int leftOut = katro::Integrate(train.Trace(), {windows.data(), 1}, {}).LeftOut;
    EXPECT_EQ(leftOut, 320 - KatroMaxPeaks);
    EXPECT_EQ(DLL(PeaksLeftOut)(), leftOut);

    EXPECT_EQ(Peak(Write() + "x", 3), KatroUnreadableFile);
    EXPECT_EQ(DLL(PeaksLeftOut)(), 0);
}

TEST_F(StoredResults, SlicesHoldPhysicalValuesAndTheReportThePeaks)
{
    file.Header.SampleName = "Batch\t7";
    file.Header.UserName = "Ada";
    file.Header.StartTime = formats::Date::From({2024, 3, 5, 9, 30, 0});
    file.MethodFileTitle = "Purify.tcf";
    file.Segments = {SegmentOf(2, {0, 1.25f, 0}, 500)};
    formats::ResultSegment& segment = file.Segments[0];
    segment.Header.Name = "Gamma";
    segment.Header.Unit = "µCi";
    segment.Header.Factor = 2;
    segment.Header.Offset = 1;
    segment.Header.StartTime = 1;
    segment.Peaks = {{0.5f, 0.25f, 0.75f, 30, 4, 0, 1, 5}, {1, 0.75f, 1.5f, 10, 2, 7, 5, 3}};

    const std::string base = dll.Folder / "out";
    ASSERT_EQ(DLL(MakeSlices)(Write().c_str(), base.c_str()), KatroOk);
    const std::string heading =
        "Result File\trun.rfp\r\nSample\tBatch 7\r\nMethod\tPurify.tcf\r\nOperator\tAda\r\n"
        "Run Start\t05.03.2024 09:30:00\r\n\r\nChannel\t2\r\nName\tGamma\r\nUnit\t\xB5\x43i\r\n";
    EXPECT_EQ(*formats::ReadFile(base + ".sli", formats::LargestTextFile),
              "Tessarin Slice File\r\n" + heading +
                  "Start [min]\t1.000\r\nSlice Width [ms]\t500\r\nSlices\t3\r\n1\r\n3.5\r\n1\r\n");
    EXPECT_THAT(*formats::ReadFile(base + ".rpt", formats::LargestTextFile),
                testing::EndsWith("Type\r\n"
                                  "1\t1.500\t1.250\t1.750\t8\t60\t75.00\t0\tBV\r\n"
                                  "2\t2.000\t1.750\t2.500\t4\t20\t25.00\t7\tVB\r\n"));

    EXPECT_EQ(DLL(MakeSlices)(std::string(260, 'x').c_str(), base.c_str()), KatroBadArgument);
    EXPECT_EQ(DLL(MakeSlices)(std::string(259, 'x').c_str(), base.c_str()), KatroUnreadableFile);
    EXPECT_EQ(DLL(MakeSlices)(Write().c_str(), (base + "/none/out").c_str()), KatroUnwritableFile);
}

TEST(OnlineExports, UseThePresetsUntilSetParamChangesThem)
{
    const LibraryCopy dll("[IntegrationPresets]\nSlopeSensitivity=3000\n");
    float level = 0;
    // Ten flat points, then twenty that rise by 1 mV each.
    const auto ramp = [&] {
        int flags = 0;
        for (int n = 0; n < 30; ++n)
            flags |= DLL(DoPeak)(n < 10 ? level : ++level);
        return flags;
    };

    EXPECT_EQ(ramp(), 0) << "2000 µV/s at the board's 500 ms";
    EXPECT_EQ(DLL(SetParam)(0, 5, 250), -1);
    EXPECT_EQ(DLL(SetParam)(NAN, 5, 250), -1);
    EXPECT_EQ(DLL(SetParam)(100, 0, 250), -1);
    EXPECT_EQ(DLL(SetParam)(100, 256, 250), -1);
    EXPECT_EQ(ramp(), 0);
    EXPECT_EQ(DLL(SetParam)(1000, 5, 250), 0);
    EXPECT_EQ(ramp(), KatroPeakStart | KatroInPeak);

    DLL(ForcePeakEnd)();
    for (int n = 0; n < 200; ++n)
        ASSERT_EQ(DLL(DoPeak)(level), 0) << n;

    DLL(InitPeak)(100);
    for (int n = 0; n < 10; ++n)
        ASSERT_EQ(DLL(DoPeak)(++level), 0) << n;
    EXPECT_EQ(DLL(DoPeak)(++level), KatroPeakStart | KatroInPeak);
    DLL(EndPeak)();
    EXPECT_EQ(ramp(), 0);
}

} // namespace
} // namespace dv::test
