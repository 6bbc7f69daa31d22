#include "results/AxisScaling.h"

#include "results/ViewLoading.h"
#include "support/Rig.h"
#include "support/SampleRuns.h"

namespace dv::results {
namespace {

MATCHER_P4(Spans, timeMin, timeMax, valueMin, valueMax, "")
{
    *result_listener << arg.TimeMin << ".." << arg.TimeMax << " x " << arg.ValueMin << ".." << arg.ValueMax;
    const auto near = [](float actual, double expected) { return std::abs(actual - expected) < 1e-3; };
    return near(arg.TimeMin, timeMin) && near(arg.TimeMax, timeMax) && near(arg.ValueMin, valueMin) &&
           near(arg.ValueMax, valueMax);
}

struct AxisScaling : testing::Test, test::Rig {
    ViewChannel& Show(int channel, float lowest, float highest, float start = 0, float length = 10)
    {
        view.Channels[channel] = {
            .Recorded = true, .Unit = "cps ", .ChannelValueMin = lowest, .ChannelValueMax = highest};
        view.SetChannelSpan(channel, start, length);
        view.ShowChannel.Set(channel);
        return view.Channels[channel];
    }
    Scaling Scale(ViewMode mode = ViewMode::Reconstruction, int channel = 0)
    {
        return *ScaleGrafic(mode, view, config, channel);
    }
    void ScaleLive(int channel = 1) { EXPECT_EQ(*ScaleAnalysisGrafic(view, config, channel), Scaling::Done); }

    ChromatogramView view;
};

TEST_F(AxisScaling, SeveralChannelsShareRawValuesAndOneHasItsOwnUnit)
{
    Show(1, 2, 10, 1, 4);
    ViewChannel& second = Show(2, 5, 40, 2, 10);
    second.Factor = 2;
    second.Offset = 1;
    view.ShowChannel.Set(3);
    Scale();
    EXPECT_THAT(view.Shown, Spans(1, 12, 1.24, 40.76));
    EXPECT_EQ(view.PeakValueChannel, 0);
    EXPECT_EQ(view.ValueTicks.Caption, "mV");

    Scale(ViewMode::Print, 2);
    EXPECT_THAT(view.Shown, Spans(2, 12, 9.6, 82.4));
    EXPECT_EQ(view.PeakValueChannel, 2);
    EXPECT_EQ(view.ValueTicks.Caption, "cps");

    second.Factor = -2;
    view.ShowChannel = {2};
    Scale();
    EXPECT_THAT(view.Shown, Spans(2, 12, -80.4, -7.6));
}

TEST_F(AxisScaling, MissingOrFlatDataStillGetAxes)
{
    Scale();
    EXPECT_THAT(view.Shown, Spans(0, 1, 0, 100));
    EXPECT_EQ(view.TimeTicks.Count, 0);
    Show(1, 0, 0);
    Scale();
    EXPECT_THAT(view.Shown, Spans(0, 10, -10, 100));
}

TEST_F(AxisScaling, TicksFollowTheSpanInTheShownUnit)
{
    struct Case {
        float Length;
        double UnitFactor, Step;
        int Count;
        std::string_view Format;
    };
    for (const Case& each : {Case{1, 1, 0.01, 100, "0.00"},
                             {10, 1, 0.1, 100, "0.00"},
                             {30, 1, 0.5, 60, "0.0"},
                             {100, 1, 0.5, 200, "0.0"},
                             {101, 1, 2, 50, "0"},
                             {5, 1000, 100, 50, "0"},
                             {30, 1 / 60.0f, 0.01, 50, "0.00"}}) {
        Show(1, 0, 1, 0, each.Length);
        view.UnitFactor = each.UnitFactor;
        Scale();
        EXPECT_DOUBLE_EQ(view.TimeTicks.Step, each.Step) << each.Length;
        EXPECT_EQ(view.TimeTicks.Count, each.Count) << each.Length;
        EXPECT_EQ(view.TimeTicks.Format, each.Format) << each.Length;
    }
    for (const auto& [highest, format] : {std::pair{0.05f, "0.000"}, {0.5f, "0.00"}, {5, "0.0"}, {50, "0"}}) {
        Show(1, 0, highest);
        Scale();
        EXPECT_EQ(view.ValueTicks.Format, format);
        EXPECT_EQ(view.ValueTicks.Count, 20);
    }
}

TEST_F(AxisScaling, AMethodGetsRoomForItsLinesAndThresholds)
{
    using formats::TimeTableFunction;
    const auto threshold = [](float level) {
        return method::MakeLine(1, TimeTableFunction::Threshold, method::ThresholdLine{.End = 20, .Level = level});
    };
    view.ShowFunctions = true;
    view.LoadFunctionLines({});
    EXPECT_EQ(Scale(ViewMode::Editor), Scaling::NothingToShow);
    EXPECT_FALSE(view.Loaded);

    view.LoadFunctionLines({method::MakeLine(0, TimeTableFunction::StopAll)});
    Scale(ViewMode::Editor);
    EXPECT_THAT(view.Shown, Spans(0, 1, 0, 110));
    view.LoadFunctionLines({threshold(200), threshold(400)});
    Scale(ViewMode::Editor);
    EXPECT_THAT(view.Shown, Spans(0, 22, 180, 420));
    view.LoadFunctionLines({threshold(-100)});
    Scale(ViewMode::Editor);
    EXPECT_THAT(view.Shown, Spans(0, 22, -112, -88));
}

TEST_F(AxisScaling, AZoomIsOrderedClippedAndRefusedWhenTooDeep)
{
    Show(1, -100, 100);
    Scale();
    view.ZoomTo({12, 500}, {4, 20});
    EXPECT_EQ(Scale(), Scaling::Done);
    EXPECT_THAT(view.Shown, Spans(4, 10, 20, 100));

    Show(1, -50, 50);
    Scale();
    EXPECT_THAT(view.Shown, Spans(4, 10, 20, 50));
    view.ZoomPending = false;
    Show(1, -10, 10);
    Scale();
    EXPECT_THAT(view.Shown, Spans(4, 10, 20, 50));

    for (const ChartPoint corner : {ChartPoint{5.009f, 5}, {5, 5}, {6, 0}}) {
        view.ZoomTo({5, 0}, corner);
        EXPECT_EQ(Scale(), Scaling::ZoomRefused);
        EXPECT_FALSE(view.Zooming);
        EXPECT_THAT(view.Shown, Spans(0, 10, -10, 10));
    }
}

TEST_F(AxisScaling, FixedLimitsAreInTheShownUnitAndUnusableOnesAreDropped)
{
    Show(1, -5, 5);
    view.UnitFactor = 1000;
    ScalingLimit& limit = config.ScalingLimits[ScalingLimit::Reconstruction];
    limit = {.AutoSize = false, .TimeEnd = 4000, .TimeStart = 1000, .ValueMax = 70, .ValueMin = 7};
    Scale(ViewMode::Print);
    EXPECT_THAT(view.Shown, Spans(1, 4, 7, 70));
    EXPECT_TRUE(view.FixedScale);
    Scale(ViewMode::Compare);
    EXPECT_THAT(view.Shown, Spans(0, 10, -5, 5));

    limit.ValueMin = 70;
    EXPECT_FALSE(ScaleGrafic(ViewMode::Reconstruction, view, config));
    limit.TimeStart = 4000;
    Scale();
    EXPECT_THAT(view.Shown, Spans(0, 10, -5, 5));
    EXPECT_TRUE(limit.AutoSize);
}

TEST_F(AxisScaling, ALiveWindowGoesByItsChannelsSettings)
{
    ChannelProperties& channel = config.ChannelTable[1];
    channel = {.TimeMin = 0, .TimeMax = 0, .YMin = -10, .YMax = 200};
    view.MethodTimeEnd = ChromatogramView::NoMethod;
    view.Auto.ValueMax = 0;
    ScaleLive();
    EXPECT_THAT(view.Shown, Spans(0, 1000, -10, 200));
    EXPECT_EQ(view.TimeTicks.Count, 0);
    EXPECT_FALSE(view.Loaded);

    view.MethodTimeEnd = 11;
    view.SetChannelSpan(1, 2, 18);
    EXPECT_TRUE(view.WidenAutoRange(350));
    EXPECT_FALSE(view.WidenAutoRange(300));
    ScaleLive();
    EXPECT_THAT(view.Shown, Spans(0, 22, -10, 350));

    channel.AutoScaling = channel.AutoTimeScaling = false;
    ScaleLive();
    EXPECT_THAT(view.Shown, Spans(2, 20, -10, 200));
    view.AutoSize = false;
    ScaleLive();
    EXPECT_THAT(view.Shown, Spans(0, 10, -10, 200));
    EXPECT_EQ(channel.TimeMax, 10);

    ScaleLive(12);
    EXPECT_EQ(view.ValueTicks.Caption + view.TimeTicks.Caption, "mAUnm");
}

TEST_F(AxisScaling, ComparedRunsAreMergedToTheLatestStartAndTheLongestLength)
{
    const QStringList paths{
        folder.File("missing.rfp"),
        test::SampleRun().Channel({.Number = 3, .Baseline = 5}).Channel({.Baseline = -20}).Write(folder.File("a.rfp")),
        test::SampleRun().Channel({.Number = 3, .Start = 2, .Length = 8, .Baseline = 55}).Write(folder.File("b.rfp"))};
    const std::vector<StoredRun> runs = LoadComparedRuns(paths, errors);
    EXPECT_EQ(runs.size(), 3);
    EXPECT_THAT(user.LastText(), test::HasText("Error while Loading Resultfile !"));

    GetCompareScaling(view, runs, true);
    Scale(ViewMode::Compare);
    EXPECT_EQ(view.ShowChannel, formats::ChannelSet{3});
    EXPECT_THAT(view.Shown, Spans(2, 12, 4, 56));
    EXPECT_THAT(ShowChannelButtons(view),
                testing::ElementsAre(ChannelButton{1, "Show UV"}, ChannelButton{3, "Show UV"}));

    GetCompareScaling(view, std::span(runs).last(1), false);
    EXPECT_EQ(ShowChannelButtons(view).size(), 1);
}

} // namespace
} // namespace dv::results
