#include "results/ui/ChartWidget.h"

#include "results/Curves.h"
#include "results/ViewLoading.h"
#include "support/Rig.h"
#include "support/SampleRuns.h"
#include "support/Windows.h"

namespace dv::results {
namespace {

struct RecordingTool : ChartTool {
    void Press(const ChartMouse&) override { Calls += "press "; }
    void Release(const ChartMouse& mouse) override { Calls += "release at " + FormatInvariant(mouse.Time(), "0.0 "); }
    void Cancel() override { Calls += "cancel "; }
    bool RightClick(const ChartMouse&) override { return true; }

    QString Calls;
};

struct Chart : testing::Test, test::Rig {
    Chart()
    {
        LoadView(ViewMode::Reconstruction, view, run);
        view.ShowChannel = {1};
        chart.resize(900, 420);
        chart.show();
        chart.Refresh();
    }
    void Drag(ChartPoint from, ChartPoint to, Qt::MouseButton button = Qt::LeftButton)
    {
        test::Drag(chart, chart.PixelOf(from), chart.PixelOf(to), button);
    }
    void Hover(ChartPoint point)
    {
        const QPointF pixel = chart.Scale().ToPixel(point);
        QMouseEvent move(QEvent::MouseMove, pixel, pixel, Qt::NoButton, {}, {});
        QCoreApplication::sendEvent(&chart, &move);
    }

    StoredRun run = test::SampleRun::Purification().Load(folder.File("Run.rfp"));
    ChromatogramView view;
    int paintings = 0;
    ChartWidget chart{view,
                      config,
                      user,
                      errors,
                      {.Scale = [this] { return ScaleGrafic(ViewMode::Reconstruction, view, config); },
                       .Paint = [this](const Canvas& canvas) { ++paintings, PlotChromatogram(canvas, run, config); },
                       .ReadOutAt = [this](float position) { return ShowPeakvalue(view, run, position); }}};
};

TEST_F(Chart, ADragZoomsAClickDoesNotAndTheRightButtonShowsAll)
{
    const ChartRange whole = view.Shown;
    Drag({7, 100}, {5, 300});
    EXPECT_NEAR(view.Shown.TimeMin, 5, 0.02);
    EXPECT_NEAR(view.Shown.TimeMax, 7, 0.02);
    EXPECT_NEAR(view.Shown.ValueMax, 300, 2);

    const ChartRange zoomed = view.Shown;
    Drag({6, 200}, {6, 200});
    chart.Refresh();
    EXPECT_EQ(view.Shown, zoomed);
    Drag({6, 200}, {6, 200}, Qt::RightButton);
    EXPECT_EQ(view.Shown, whole);
    EXPECT_EQ(user.Beeps, 0);

    Drag({2, 200}, {4, 200});
    EXPECT_EQ(user.Beeps, 1);
    chart.SetZoomEnabled(false);
    Drag({7, 100}, {5, 300});
    EXPECT_EQ(view.Shown, whole);
}

TEST_F(Chart, AToolTakesTheMouseAndIsToldWhenItsDragIsCutShort)
{
    Drag({1, 100}, {9, 500});
    const ChartRange zoomed = view.Shown;
    RecordingTool tool;
    chart.SetTool(&tool);
    Drag({2, 200}, {4, 300});
    Drag({2, 200}, {2, 200}, Qt::RightButton);
    QTest::mousePress(&chart, Qt::LeftButton, {}, chart.PixelOf({3, 200}));
    chart.SetTool(nullptr);
    QTest::mouseRelease(&chart, Qt::LeftButton, {}, chart.PixelOf({5, 400}));
    EXPECT_EQ(tool.Calls, "press release at 4.0 press cancel ");
    EXPECT_EQ(view.Shown, zoomed);
}

TEST_F(Chart, TheReadOutFollowsTheMouseOverTheKeptPicture)
{
    const QImage plain = chart.grab().toImage();
    paintings = 0;
    view.ShowPeakValue = true;
    Hover({2.508f, 50});
    EXPECT_EQ(test::Held(chart.CurrentReadOut()).ValueText, "610.00 mV");
    EXPECT_NE(chart.grab().toImage(), plain);
    test::SavePicture(chart, "ChartReadOut");
    view.ShowPeakValue = false;
    EXPECT_EQ(chart.grab().toImage(), plain);
    EXPECT_EQ(paintings, 0);
}

TEST_F(Chart, OnlyTheAxesAnswerADoubleClick)
{
    QSignalSpy asked(&chart, &ChartWidget::AxesDoubleClicked);
    QTest::mouseDClick(&chart, Qt::LeftButton, {}, chart.PixelOf({5, 300}));
    EXPECT_EQ(asked.size(), 0);
    QTest::mouseDClick(&chart, Qt::LeftButton, {}, {10, 200});
    EXPECT_EQ(asked.size(), 1);
}

TEST_F(Chart, LimitsWithoutHeightAreReportedOnce)
{
    config.ScalingLimits[ScalingLimit::Reconstruction] = {.AutoSize = false, .ValueMax = 5, .ValueMin = 5};
    chart.Refresh();
    chart.Refresh();
    ASSERT_EQ(user.Texts.size(), 1);
    EXPECT_THAT(user.LastText(), test::HasText("Error while scaling Grafic !"));
    EXPECT_EQ(LoggedErrors().count("ModResultFile - ScaleGrafic"), 1);
}

} // namespace
} // namespace dv::results
