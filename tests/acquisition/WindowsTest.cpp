#include "RecordingRig.h"

#include "acquisition/Tiling.h"
#include "acquisition/ui/AnalysisArea.h"
#include "acquisition/ui/frmPeakDetection.h"
#include "common/ui/Lamp.h"
#include "common/ui/Widgets.h"
#include "results/ui/ChartWidget.h"
#include "support/Windows.h"

#include <QTest>

namespace dv::acquisition {
namespace {

using formats::TimeTableFunction;
using test::Find;
using test::TextOf;

double Preparation(double seconds)
{
    return 8 + std::sin(seconds * 3) + Gaussian(seconds, 70, 5, 260) + Gaussian(seconds, 150, 9, 420) +
           Gaussian(seconds, 290, 14, 1350) + Gaussian(seconds, 440, 16, 180);
}

struct AnalysisWindows : RecordingRig, testing::Test {
    void SetUp() override
    {
        board.Signal[1] = Preparation;
        board.Signal[2] = [](double seconds) { return 5 + Gaussian(seconds, 295, 16, 760); };
        StartAcquisition();
        area.resize(1200, 640);
        area.show();
    }

    void LoadPreparation()
    {
        AddPeakWindow("Precursor", 2, 3);
        AddPeakWindow("Product", 4, 6);
        snapshot.Method.Lines = {
            method::MakeLine(0, TimeTableFunction::CompositionMajorPump, method::CompositionLine{{80, 20}}),
            method::MakeLine(7, TimeTableFunction::ValvePosition, method::ValveLine{1, 2}),
            method::MakeLine(8, TimeTableFunction::CompositionMajorPump, method::CompositionLine{{35, 65}})};
        LoadMethod({1, 2}, 0, 10);
    }

    void Run(Milliseconds span)
    {
        BeginRun();
        Start(2, 500);
        Start(1, 500);
        Acquire(span);
    }

    frmAnalysis& Window(int channel) { return *area.WindowOf(channel); }
    results::ChartWidget& Chart(int channel) { return Find<results::ChartWidget>(Window(channel), "picAnalysis"); }
    const results::ChartRange& Shown(int channel) const { return analysis.AnalysisViews[channel].Shown; }

    QString Panel(int channel, int number)
    {
        QCoreApplication::processEvents();
        return TextOf(Window(channel), Indexed("Panel", number));
    }

    /// Whether the picture has the curve's colour at or beside a point.
    bool CurveAt(int channel, results::ChartPoint point)
    {
        const QColor curve = config.ChannelTable[channel].CurrentColor;
        const QImage spot =
            Chart(channel).grab(QRect(Chart(channel).PixelOf(point) - QPoint(2, 2), QSize(5, 5))).toImage();
        for (int index = 0; index < spot.width() * spot.height(); ++index) {
            const QColor dot = spot.pixelColor(index % spot.width(), index / spot.width());
            if (std::abs(dot.red() - curve.red()) + std::abs(dot.blue() - curve.blue()) < 90)
                return true;
        }
        return false;
    }

    AnalysisArea area{{analysis, data.Buffers, peaks, snapshot, runState, config, settings, protocol, user, errors}};
};

TEST_F(AnalysisWindows, FollowARunFromTheSweepToStopAll)
{
    test::SavePicture(area, "analysis-empty");
    analysis.ShowAnalysisWindow(1, true);
    Acquire(200s);
    EXPECT_TRUE(CurveAt(1, {300, 428}));
    EXPECT_EQ(Panel(1, 3), "Baseline");
    test::SavePicture(area, "analysis-sweep");

    board.Signal[1] = [](double seconds) { return Preparation(seconds - 200); };
    board.Signal[2] = [](double seconds) { return 5 + Gaussian(seconds, 495, 16, 760); };
    LoadPreparation();
    EXPECT_EQ(Panel(2, 1), "Ready");
    EXPECT_FLOAT_EQ(Shown(1).TimeMax, 11);

    Run(312s);
    snapshot.EventMarks.push_back({.Label = std::string("Peak Start Product"), .Time = 4.2f, .Value = {0, 42, 25}});
    EXPECT_NEAR(Shown(1).ValueMax, 1358, 2);
    EXPECT_TRUE(CurveAt(1, {2.5f, 428}));
    EXPECT_FALSE(CurveAt(1, {6.5f, 8}));
    EXPECT_EQ(Panel(1, 1), "Chromatogram running");
    EXPECT_EQ(Panel(1, 2), "Analysis Time:  5.20");
    EXPECT_EQ(Panel(1, 3), "Analysis \"Run0001.rfp\"");
    test::SavePicture(area, "analysis-run");

    QTest::mouseMove(&Chart(1), Chart(1).PixelOf({7, 100}));
    EXPECT_TRUE(Panel(1, 3).startsWith("7.00 min :  Valve Position")) << Panel(1, 3).toStdString();

    Acquire(7min);
    EXPECT_GT(Shown(1).TimeMax, 12.2f) << "the curve has outlasted the method";

    runState = {};
    Stop(formats::ChannelSet::All());
    analysis.FinishRun();
    EXPECT_EQ(Panel(2, 1), "Chromatogram Finished");
    EXPECT_EQ(Panel(2, 2), "Analysis Time:  0.00");
    EXPECT_EQ(Panel(2, 3), "Baseline");
    EXPECT_EQ(user.Texts, QStringList());
}

TEST_F(AnalysisWindows, ZoomOnlyDuringARunAndNeverNarrowTheAutomaticRange)
{
    LoadPreparation();
    const auto zoom = [this] { test::Drag(Chart(1), Chart(1).PixelOf({1, 20}), Chart(1).PixelOf({6, 300})); };
    zoom();
    EXPECT_FLOAT_EQ(Shown(1).TimeMax, 11);

    Run(10s);
    zoom();
    Acquire(170s);
    EXPECT_NEAR(Shown(1).ValueMax, 300, 10);
    QTest::mouseClick(&Chart(1), Qt::RightButton);
    EXPECT_EQ(Shown(1).ValueMax, config.ChannelTable[1].YMax);

    int scaled = 0;
    QObject::connect(&area, &AnalysisArea::ScalingRequested, [&](int channel) { scaled = channel; });
    QTest::mouseDClick(&Chart(2), Qt::LeftButton, {}, {5, 40});
    EXPECT_EQ(scaled, 2);
    EXPECT_EQ(analysis.ActiveAnalysisChannel(), 2);
}

TEST_F(AnalysisWindows, APeakWindowThatIsMovedPastAnotherStaysInForce)
{
    LoadPreparation();
    Run(150s);
    peaks.ActivePeakWindow = 1;
    Window(1).SetPeakWindowEditing(true);
    test::Drag(Chart(1), Chart(1).PixelOf({2.5f, 500}), Chart(1).PixelOf({8.5f, 500}));

    EXPECT_NEAR(snapshot.Method.PeakWindows[1].StartPosition, 8, 0.05);
    EXPECT_EQ(peaks.ActivePeakWindow, 2);
    EXPECT_EQ(RunProtocolTexts(), QStringList{"Peakwindow ( Precursor ) was modified"});
}

TEST_F(AnalysisWindows, CloseUnlessTheMethodNeedsThemAndTheRestTakesTheRoom)
{
    LoadMethod({1}, 0, 10);
    analysis.ShowAnalysisWindow(5, true);
    EXPECT_EQ(Window(5).geometry(), QRect(0, 320, 1200, 320));
    Window(1).close();
    Window(5).close();

    EXPECT_TRUE(Window(1).isVisible());
    EXPECT_FALSE(Window(5).isVisible() || config.ChannelTable[5].Active);
    EXPECT_EQ(Window(1).geometry(), area.viewport()->rect());
    EXPECT_EQ(analysis.ActiveAnalysisChannel(), 1);
    analysis.ShowAnalysisWindow(5, true);
    EXPECT_TRUE(Chart(5).isVisible());
}

TEST_F(AnalysisWindows, ShowChannelAloneMinimisesTheChannelsOfTheSettings)
{
    settings.MinimizedChannels[3] = settings.MinimizedChannels[4] = true;
    config.WindowArrangement = Arrangement::ShowChannel;
    LoadMethod({1, 2, 3, 4}, 0, 10);
    EXPECT_TRUE(Window(3).isMinimized());
    EXPECT_EQ(Window(2).geometry().bottom() + 1, Window(3).y());
    EXPECT_FALSE(Window(3).geometry().intersects(Window(4).geometry()));
    test::SavePicture(area, "analysis-show-channel");

    config.WindowArrangement = Arrangement::TileVertically;
    area.ArrangeAnalysisWindows(true);
    EXPECT_EQ(Window(3).geometry(), QRect(600, 0, 300, 640));
    area.setActiveSubWindow(&Window(3));
    EXPECT_EQ(analysis.ActiveAnalysisChannel(), 3);
}

TEST_F(AnalysisWindows, AreInPlaceWhenTheAreaWasHiddenMeanwhile)
{
    analysis.ShowAnalysisWindow(7, true);
    area.hide();
    settings.MinimizedChannels[3] = true;
    config.WindowArrangement = Arrangement::ShowChannel;
    LoadMethod({1, 2, 3}, 0, 10);
    Run(1min);
    area.resize(900, 500);
    area.show();

    EXPECT_EQ(Panel(2, 2), "Analysis Time:  1.00");
    EXPECT_FALSE(Window(7).isVisible());
    EXPECT_EQ(Window(3).geometry().bottomLeft(), QPoint(0, 499));
    EXPECT_EQ(Window(1).geometry() | Window(2).geometry(), QRect(0, 0, 900, 500 - Window(3).height()));
    EXPECT_LT(Window(3).height(), 40);
    EXPECT_EQ(analysis.ActiveAnalysisChannel(), 1);
}

TEST_F(AnalysisWindows, AllEighteenFitWithoutCoveringEachOther)
{
    LoadMethod(formats::ChannelSet::All(), 0, 10);
    Run(6min);
    for (const Arrangement arrangement : {Arrangement::TileVertically, Arrangement::TileHorizontally}) {
        config.WindowArrangement = arrangement;
        area.ArrangeAnalysisWindows(true);
        QRegion uncovered(area.viewport()->rect());
        for (const frmAnalysis* window : area.OpenWindows()) {
            EXPECT_EQ(uncovered & window->geometry(), QRegion(window->geometry()));
            uncovered -= window->geometry();
        }
        EXPECT_TRUE(uncovered.isEmpty());
    }
    test::SavePicture(area, "analysis-eighteen");
    for (const QRect& place : PlaceWindows(Arrangement::Cascade, 18, {800, 500}))
        EXPECT_TRUE(QRect(0, 0, 800, 500).contains(place));
}

struct PeakDetectionWindow : RecordingRig, testing::Test {
    void SetUp() override
    {
        board.Signal[1] = [](double seconds) { return Gaussian(seconds, 40, 4, 200); };
        AddPeakWindow("Product", 0, 2);
        StartAcquisition();
        BeginRun();
        Start(1, 500);
        peaks.ActivePeakWindow = 1;
        peaks.ShowSituationLED(PeakSituation::WindowStart);
        window.show();
    }

    /// The captions of the lamps that are on.
    QString Lit() const
    {
        QString captions;
        for (const int lamp : {0, 1, 2, 3, 4, 7})
            if (Find<Lamp>(window, Indexed("imgSituationLED", lamp)).IsLit())
                captions += TextOf(window, Indexed("lblPeakSituation", lamp));
        return captions;
    }

    void Dim(int seconds)
    {
        while (seconds-- > 0)
            QMetaObject::invokeMethod(&Find<QTimer>(window, "DimmerTimer"), "timeout");
    }

    frmPeakDetection window{peaks};
};

TEST_F(PeakDetectionWindow, LampsLightWithThePeakAndFadeInTenSeconds)
{
    Acquire(40s);
    EXPECT_EQ(Lit(), " Product  Start Peak");
    test::SavePicture(window, "peak-detection");
    Dim(9);
    Acquire(60s);
    EXPECT_EQ(Lit(), " Product  Start End");
    Dim(1);
    EXPECT_EQ(Lit(), " Product  End");
    peaks.ResetSituationLEDs();
    EXPECT_EQ(Lit(), "");
    EXPECT_EQ(TextOf(window, "lblPeakSituation(0)"), " No Window ");
}

TEST_F(PeakDetectionWindow, APeakFiredByHandIsEndedWhenSamplingIsSwitchedOff)
{
    QWidget& start = Find(window, "lblPeakSituation(1)");
    QTest::mouseClick(&start, Qt::LeftButton);
    EXPECT_EQ(events, QStringList());
    QTest::mouseClick(&start, Qt::LeftButton, Qt::ControlModifier);
    test::Click(window, "DisablePeaksampling");

    EXPECT_EQ(events, (QStringList{"Peak Start: valve 1 to 2, counted", "Peak End: valve 1 to 1, counted"}));
    EXPECT_TRUE(snapshot.Method.Header.DisablePeaksampling);
    EXPECT_EQ(Find<QAction>(window, "DisablePeaksampling").toolTip(), "Enable Peaksampling");
    test::Click(window, "DisablePeaksampling");
    EXPECT_FALSE(snapshot.Method.Header.DisablePeaksampling);
}

} // namespace
} // namespace dv::acquisition
