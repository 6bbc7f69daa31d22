#include "common/Page.h"
#include "results/Axes.h"
#include "results/AxisScaling.h"
#include "results/Curves.h"
#include "results/LiveTrace.h"
#include "results/ReadOut.h"
#include "results/ViewLoading.h"
#include "support/ChartPicture.h"
#include "support/Rig.h"
#include "support/SampleRuns.h"

#include <QPdfWriter>

#include <random>

namespace dv::results {
namespace {

using test::ChartPicture;
using test::HasText;
using test::Held;
using test::SampleRun;

struct ChartPainting : testing::Test, test::Rig {
    ChartPainting() { config.ChannelTable[1].CurrentColor = Qt::blue; }

    void Open(const SampleRun& sample)
    {
        run = sample.Load(folder.File("Run.rfp"));
        LoadView(ViewMode::Reconstruction, view, run);
        view.ShowChannel = {1};
        ASSERT_TRUE(ScaleGrafic(ViewMode::Reconstruction, view, config));
    }
    ChartPicture Plotted(const PlotOptions& options = {})
    {
        return {view, [&](const Canvas& canvas) { PlotChromatogram(canvas, run, config, options); }};
    }
    /// A channel from the first minute with these peaks, integrated by these events.
    ChartPicture WithBaselines(std::vector<test::SamplePeak> peaks, std::vector<formats::PeakEventEntry> events)
    {
        SampleRun sample;
        sample.Channel({.Peaks = std::move(peaks), .Start = 1, .Integrated = false});
        sample.File.Segments[0].Events = std::move(events);
        Open(sample);
        return Plotted();
    }
    ChartPicture Labelled(const std::vector<formats::EventMark>& marks)
    {
        return {view, [&](const Canvas& canvas) { DrawPeakNames(canvas, marks, Qt::black); }};
    }

    StoredRun run;
    ChromatogramView view;
};

TEST_F(ChartPainting, RangeCurveAndReadOutAgreeOnAMicrolitreAxis)
{
    SampleRun sample;
    sample.Channel({.Peaks = {{6, 400}}, .Unit = "mAU", .Factor = 2, .Offset = 10})
        .Line(0, SampleRun::Function::FlowrateMajorPump, method::FlowLine{2})
        .Line(10, SampleRun::Function::FlowrateMajorPump, method::FlowLine{4});
    sample.File.Method.Header.ProgrammingMode = formats::ProgrammingMode::Volume;
    sample.File.Method.Header.VolumeUnit = formats::VolumeUnit::Microlitres;
    Open(sample);

    EXPECT_FLOAT_EQ(view.Shown.TimeMax, 30);
    EXPECT_EQ(view.TimeTicks.At(view.TimeTicks.Count), 30000);
    EXPECT_TRUE(Plotted().Has(Qt::blue, {14.03f, 810}));
    EXPECT_FALSE(Plotted().Has(Qt::blue, {6, 810}));
    const ReadOut apex = Held(ShowPeakvalue(view, run, 14.03f));
    EXPECT_EQ(apex.TimeText, "14030.00 µl");
    EXPECT_EQ(apex.ValueText, "810.00 mAU");
    EXPECT_EQ(Held(ShowPeakvalue(view, run, 99)).TimeText, "30000.00 µl");
    EXPECT_EQ(Held(ShowPeakvalue(view, run, -1)).ValueText, "10.00 mAU");
    view.PeakValueChannel = 0;
    EXPECT_FALSE(ShowPeakvalue(view, run, 14));
}

TEST_F(ChartPainting, AStoredCurveIsCutAtTheTopAndCrossesAPlotBetweenTwoPoints)
{
    Open(SampleRun().Channel({.Peaks = {{5, 1000, 0.5f}}, .Integrated = false}));
    view.Shown = {0, 10, -10, 500};
    EXPECT_TRUE(Plotted().Has(Qt::blue, {2, 0}));
    EXPECT_FALSE(Plotted().Has(Qt::blue, {5, 500}));
    view.Shown = {1.001f, 1.007f, -10, 500};
    EXPECT_TRUE(Plotted().Has(Qt::blue, {1.004f, 0}));
}

TEST_F(ChartPainting, BaselinesPassThroughTheirDropsAndTheReferenceHasNone)
{
    const ChartPicture picture = WithBaselines(
        {{9, 1000}}, {{120, 0, 100, 0, 1}, {240, 0, 900, 0, 2}, {360, 0, 700, 200, 5}, {600, 0, 100, 0, 3}});
    EXPECT_TRUE(picture.Has(Qt::red, {3, 150}));
    EXPECT_TRUE(picture.Has(Qt::red, {4, 500}));
    EXPECT_TRUE(picture.Has(Qt::red, {5, 150}));
    EXPECT_FALSE(picture.Has(Qt::red, {3, 900}));

    config.ChannelTable[1].LastColor = Qt::green;
    const ChartPicture reference = Plotted({.LastTrace = true});
    EXPECT_TRUE(reference.Has(Qt::green, {3, 0}));
    EXPECT_EQ(reference.Count(Qt::red), 0);
}

TEST_F(ChartPainting, TheCommonLineRunsOnUnderASkimmedRider)
{
    // The common line ends at the rider's valley and goes on behind it; the rider's tangent runs above it between.
    const ChartPicture picture = WithBaselines({{4, 1000}, {6, 300}}, {{60, 0, 100, 100, 1},
                                                                       {300, 0, 100, 100, 3},
                                                                       {300, 0, 500, 500, 1},
                                                                       {420, 0, 400, 400, 3},
                                                                       {420, 0, 100, 100, 1},
                                                                       {600, 0, 100, 100, 3}});
    EXPECT_TRUE(picture.Has(Qt::red, {2.5f, 100}));
    EXPECT_TRUE(picture.Has(Qt::red, {4, 450}));
    EXPECT_TRUE(picture.Has(Qt::red, {4, 100}));
    EXPECT_TRUE(picture.Has(Qt::red, {5.25f, 100}));
}

TEST_F(ChartPainting, ComparedRunsAreShiftedByTheirPlaceAndTheFirstLiesOnTop)
{
    Open(SampleRun().Channel({.Baseline = 50}));
    config.CompareColors[1].DisplayColor = Qt::blue;
    config.CompareColors[3].DisplayColor = Qt::red;
    const std::vector runs(3, run);
    const auto compared = [&](QPoint shift) {
        return ChartPicture(view, [&](const Canvas& canvas) { PlotComparison(canvas, runs, config, shift); });
    };
    view.Shown = {0, 10, 0.1f, 100.1f};
    EXPECT_TRUE(compared({0, 0}).Has(Qt::blue, {5, 50}));
    EXPECT_TRUE(compared({50, 20}).Has(Qt::red, {1.1f, 60}));
    EXPECT_FALSE(compared({50, 20}).Has(Qt::red, {0.9f, 60}));
}

TEST_F(ChartPainting, MarkLabelsStandOnTheCurveStayInThePlotAndDoNotCoverEachOther)
{
    Open(SampleRun::Purification());
    view.Shown = {0, 10, 0, 100};
    const formats::EventMark mark{"Fraction 12", 5, {0, 50}};
    const int ink = Labelled({mark}).Count(Qt::black);
    EXPECT_GT(ink, 30);
    EXPECT_EQ(Labelled({mark}).Count(Qt::black, {490, 100, 20, 101}), ink);
    EXPECT_GE(Labelled({{"Fraction 12", 5, {0, 99}}}).Count(Qt::black, {490, 0, 20, 100}), ink);
    EXPECT_GT(Labelled({mark, mark, mark}).Count(Qt::black), 2.5 * ink);
    EXPECT_EQ(Labelled({{"Fraction 12", 5, {0, NoMaximum}}}).Count(Qt::black), 0);
    view.PeakValueChannel = 0;
    EXPECT_EQ(Labelled({mark}).Count(Qt::black, {490, 300, 20, 100}), ink);
}

TEST_F(ChartPainting, APrintedChartHasItsLabelsUnitsAndMarks)
{
    Open(SampleRun::Purification());
    {
        QPdfWriter pdf(folder.File("Chart.pdf"));
        Page page(pdf, QPageLayout::Landscape);
        const Canvas canvas(page, page.InTwips(0.1, 0.3, 0.9, 0.83), view, config.PrintOptions);
        PrintAxes(canvas);
        PlotChromatogram(canvas, run, config);
        DrawPeakNames(canvas, run.EventMarks, Qt::black);
    }
    const QString text = test::PdfPages(folder.File("Chart.pdf")).value(0);
    for (const char* expected : {"[ mV ]", "[ min ]", "0.00", "7.00", "10.00", "310", "622", "Peakstart", "Peakend"})
        EXPECT_THAT(text, HasText(expected));
}

TEST_F(ChartPainting, OnScreenTheLastTenthOfTheTimeTicksIsLeftToTheUnit)
{
    view.Shown = {0, 100, 0, 100};
    view.TimeTicks = {0, 0.5, 200, "0.0", "min"};
    view.ValueTicks = {0, 5, 20, "0", "mV"};
    {
        QPdfWriter pdf(folder.File("Axes.pdf"));
        pdf.setResolution(72);
        pdf.setPageSize(QPageSize(QSizeF(1100, 400), QPageSize::Point));
        pdf.setPageMargins({});
        QPainter painter(&pdf);
        DrawAxes(Canvas(painter, PlotWithin({0, 0, 1100, 400}, view, painter.font()), view, Qt::white));
    }
    const QString text = test::PdfPages(folder.File("Axes.pdf")).value(0);
    EXPECT_THAT(text, HasText("85.0"));
    EXPECT_THAT(text, testing::Not(HasText("90.0")));
    EXPECT_THAT(text, HasText("min"));
}

TEST(LiveTrace, ItsEnvelopesAgreeWithItsSamplesWhileItGrows)
{
    std::mt19937 random(7);
    LiveTrace trace;
    trace.Append(1e9f);
    trace.Clear();
    for (std::size_t size = 1; size <= 5000; ++size) {
        trace.Append(static_cast<float>(random() % 100000));
        const std::size_t first = size % 3 == 0 ? 0 : random() % size;
        const std::size_t last = size % 2 == 0 ? size : first + 1 + random() % (size - first);
        const auto [lowest, highest] = std::ranges::minmax(trace.Samples().subspan(first, last - first));
        ASSERT_EQ(trace.ExtremesOf(first, last).Min, lowest) << first << ".." << last;
        ASSERT_EQ(trace.ExtremesOf(first, last).Max, highest) << first << ".." << last;
    }
}

TEST_F(ChartPainting, ALiveCurveLosesNoSpikeAndRunsAlongTheEdgeThatItLeaves)
{
    LiveTrace trace;
    for (int sample = 1; sample <= 300'000; ++sample)
        trace.Append(sample == 60'000 ? 80.0f : sample > 240'000 ? 500.0f : 10.0f);
    const auto plotted = [&](ChartRange range) {
        view.Shown = range;
        return ChartPicture(view, [&](const Canvas& canvas) { PlotTrace(canvas, trace, 50, 100, Qt::blue); });
    };
    const ChartPicture whole = plotted({0, 1000, 0, 100});
    EXPECT_TRUE(whole.Has(Qt::blue, {150, 79}));
    EXPECT_TRUE(whole.Has(Qt::blue, {500, 100}));
    EXPECT_FALSE(whole.Has(Qt::blue, {45, 10}));
    EXPECT_FALSE(whole.Has(Qt::blue, {555, 100}));
    EXPECT_TRUE(plotted({149.99f, 150.01f, 0, 100}).Has(Qt::blue, {150, 79.5f}));
}

TEST_F(ChartPainting, TheIdleSweepHasAGapBehindItsNewestPoint)
{
    const std::vector<float> samples(1000, 50);
    view.Shown = {0, 1000, 0, 100};
    const ChartPicture picture(view, [&](const Canvas& canvas) { PlotSweep(canvas, samples, 300, Qt::blue); });
    EXPECT_TRUE(picture.Has(Qt::blue, {298, 50}));
    EXPECT_FALSE(picture.Has(Qt::blue, {304, 50}));
    EXPECT_TRUE(picture.Has(Qt::blue, {310, 50}));
}

} // namespace
} // namespace dv::results
