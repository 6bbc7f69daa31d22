#include "methodgraphics/Overlays.h"

#include "methodgraphics/FunctionBars.h"
#include "results/ViewLoading.h"
#include "results/ui/ChartWidget.h"
#include "support/ChartPicture.h"
#include "support/Held.h"
#include "support/Rig.h"
#include "support/SampleRuns.h"
#include "support/Windows.h"

namespace dv::methodgraphics {
namespace {

using namespace method;
using namespace results;
using enum TimeTableFunction;
using test::ChartPicture;

struct Overlays : testing::Test, test::Rig {
    Overlays() { view.Shown = {0, 10, 0, 100}; }

    ColourEntry& Entry(int entry) { return config.ProgramColours[entry]; }
    ChartPicture Gradient(const std::vector<TimeTableLine>& lines)
    {
        Entry(ProgramColour::SolventA).Colour = Qt::blue;
        Entry(ProgramColour::SolventB).Colour = Qt::red;
        return {view, [&](const Canvas& canvas) { DrawGradient(canvas, lines, config); }};
    }
    static TimeTableLine Mix(float position, float shareOfA, TimeTableFunction pump = CompositionMajorPump)
    {
        return MakeLine(position, pump, CompositionLine{{shareOfA, 100 - shareOfA}});
    }

    ChromatogramView view;
};

TEST_F(Overlays, TheGradientRampsFromZeroAndHoldsItsLastLevel)
{
    const std::vector lines{Mix(5, 20), Mix(6, 90, CompositionMinorPump)};
    const ChartPicture picture = Gradient(lines);
    EXPECT_TRUE(picture.Has(Qt::blue, {2.5f, 10}));
    EXPECT_TRUE(picture.Has(Qt::blue, {9, 20}));
    EXPECT_TRUE(picture.Has(Qt::red, {9, 80}));
    EXPECT_GT(picture.Count(Qt::blue, {980, 323, 20, 15}), 10) << "the letter";

    Entry(ProgramColour::SolventA).Flag = false;
    EXPECT_EQ(Gradient(lines).Count(Qt::blue), 0);
    EXPECT_EQ(Gradient({lines.back()}).Count(Qt::red), 0);
}

TEST_F(Overlays, AZoomedGradientKeepsItsTrueSlope)
{
    const std::vector lines{Mix(0, 0), Mix(1, 10), Mix(9, 90)};
    view.Shown = {4, 6, 0, 100};
    EXPECT_TRUE(Gradient(lines).Has(Qt::blue, {4.1f, 41}));
    EXPECT_TRUE(Gradient(lines).Has(Qt::blue, {5.8f, 58}));
    view.Shown = {12, 14, 0, 100};
    EXPECT_TRUE(Gradient(lines).Has(Qt::blue, {13, 90}));
}

TEST_F(Overlays, BarsArePlacedByFunctionAndFoundUnderTheMouse)
{
    const ChartScale scale({0, 0, 1000, 300}, view.Shown);
    const auto threshold = [](float level) { return MakeLine(2, Threshold, ThresholdLine{.End = 6, .Level = level}); };
    const std::vector lines{MakeLine(1, DisplayInformation), MakeLine(1, LogData), threshold(50), threshold(101),
                            MakeLine(8, UvWavelength2),      MakeLine(9, StopAll)};
    Entry(test::Held(ColourEntryOf(StopAll))).Flag = false;

    const FunctionBar information = test::Held(PlaceFunctionBar(scale, lines[0], config));
    EXPECT_EQ(information.Box, QRectF(100, 200, 2, 100));
    EXPECT_EQ(information.Colour, Entry(ProgramColour::AnnotationText).Colour);
    EXPECT_EQ(test::Held(PlaceFunctionBar(scale, lines[2], config)).Box, QRectF(200, 150, 400, 3));
    for (const int hidden : {3, 4, 5})
        EXPECT_FALSE(PlaceFunctionBar(scale, lines[hidden], config)) << hidden;

    EXPECT_EQ(FunctionBarAt(scale, lines, config, {98, 250}), 1);
    EXPECT_EQ(FunctionBarAt(scale, lines, config, {98, 250}, 0), 0);
    EXPECT_EQ(FunctionBarAt(scale, lines, config, {400, 148}, 0), 2);
    EXPECT_EQ(FunctionBarAt(scale, lines, config, {100, 100}), NoLine);
    EXPECT_EQ(FunctionBarAt(scale, lines, config, {900, 250}), NoLine);
}

TEST_F(Overlays, EachFunctionHasTheColourOfItsItemOnTheSetupPage)
{
    const std::pair<int, std::optional<int>> cases[] = {
        {1, 3},   {8, 10},           {16, 18},           {17, ProgramColour::AnnotationText},
        {18, 19}, {19, 21},          {20, std::nullopt}, {23, 25},
        {25, 27}, {0, std::nullopt}, {26, std::nullopt}, {-1, std::nullopt}};
    for (const auto& [code, entry] : cases)
        EXPECT_EQ(ColourEntryOf(static_cast<TimeTableFunction>(code)), entry) << code;
}

TEST_F(Overlays, AReconstructionShowsTheWindowsThatItsIntegrationUsed)
{
    test::SampleRun sample = test::SampleRun::Purification();
    sample.File.ReintegrationWindows = {test::SampleRun::MakeWindow("Backwards", 9, 8)};
    StoredRun run = sample.Load(folder.File("Run.rfp"));
    Entry(ProgramColour::PeakWindow).Colour = Qt::green;
    view.ShowPeakWindows = true;
    const auto hasWindowAt = [&](float time) {
        return ChartPicture(view, [&](const Canvas& canvas) { DrawReconstruction(canvas, run, config); })
            .Has(Qt::green, {time, 50});
    };
    EXPECT_TRUE(hasWindowAt(2.5f) && !hasWindowAt(8.5f));
    run.Header.Reintegrated = true;
    EXPECT_TRUE(!hasWindowAt(2.5f) && hasWindowAt(8.5f));
    Entry(ProgramColour::PeakWindow).Flag = false;
    EXPECT_FALSE(hasWindowAt(8.5f));
}

TEST_F(Overlays, AWholePictureFollowsItsBackground)
{
    const StoredRun run = test::SampleRun::Purification()
                              .Line(11, Threshold, ThresholdLine{.End = 12, .Level = 300})
                              .Mark("Fraction 1", 5.72f)
                              .Mark("Valley", 6.1f)
                              .Load(folder.File("Run.rfp"));
    LoadView(ViewMode::Reconstruction, view, run);
    view.ShowChannel = {2};
    view.ShowFunctions = view.ShowGradient = view.ShowPeakWindows = view.ShowEventMarks = true;
    const auto paint = [&](const Canvas& canvas) {
        DrawReconstruction(canvas, run, config);
        DisplayFunctionLines(canvas, run.Method.Lines, config);
    };
    ChartWidget chart(view, config, user, errors,
                      {[&] { return ScaleGrafic(ViewMode::Reconstruction, view, config); }, paint});
    chart.resize(900, 420);
    chart.Refresh();
    const auto inkOnValueAxis = [&](int grey) {
        const QImage labels = chart.grab({0, 0, 40, chart.height()}).toImage();
        int count = 0;
        for (int pixel = 0; pixel < labels.width() * labels.height(); ++pixel)
            count += std::abs(qGray(labels.pixel(pixel % labels.width(), pixel / labels.width())) - grey) > 100;
        return count;
    };
    EXPECT_THAT(inkOnValueAxis(255), testing::AllOf(testing::Gt(50), testing::Lt(5000)));
    test::SavePicture(chart, "ChartOnWhite");

    Entry(ProgramColour::ChromatogramBackground).Colour = Qt::black;
    Entry(ProgramColour::AnnotationText).Colour = Qt::white;
    Entry(ProgramColour::PeakWindow).Colour = QColor(0x203040);
    config.ScalingLimits[ScalingLimit::Reconstruction] = {false, 8, 4, 1000, 0};
    chart.resize(420, 200);
    chart.Refresh();
    EXPECT_THAT(inkOnValueAxis(0), testing::AllOf(testing::Gt(50), testing::Lt(5000)));
    test::SavePicture(chart, "ChartOnBlack");
}

} // namespace
} // namespace dv::methodgraphics
