#include "EditorRig.h"
#include "results/ui/ChartWidget.h"
#include "support/SampleRuns.h"

namespace dv::editor {
namespace {

using method::ThresholdLine;
using results::ChartPoint;
using testing::FloatNear;

struct Graphic : EditorRig {
    /// A composition at 0, notes at 2 and 4, a threshold from 6 to 9 at level 50, and a note at 10.
    void Show(const std::function<void(Method&)>& change = [](Method&) {})
    {
        Method made = NewMethod({method::MakeLine(0, Function::CompositionMajorPump, method::CompositionLine{{80, 20}}),
                                 Note(2, "Threshold"), Note(4, "second"), Threshold(6, 9), Note(10, "last")});
        change(made);
        Load(made);
        Click("TTGrafic");
        Click("TTGrafic");
        QCoreApplication::processEvents();
    }

    /// A value among the plain bars.
    float Low() const { return chart.Scale().ValueAt(chart.Scale().Plot().bottom() - 12); }
    void Drag(ChartPoint from, ChartPoint to) { test::Drag(chart, chart.PixelOf(from), chart.PixelOf(to)); }
    void Drag(float from, float to) { Drag({from, Low()}, {to, Low()}); }
    bool IsDown(const char* key) const { return test::Find<QAction>(window, key).isChecked(); }
    ThresholdLine ThresholdOf(int line) const { return method::ParametersOf<ThresholdLine>(edited.Lines[line]); }

    results::ChartWidget& chart = test::Find<results::ChartWidget>(window, "picEditor");
};

constexpr float Pixel = 0.02f;

TEST_F(Graphic, ABarIsMovedAloneAndTheTableSortedInEveryMode)
{
    Show([](Method& made) { made.Header.ProgrammingMode = method::ProgrammingMode::Volume; });
    Drag(2, 5);
    EXPECT_EQ(document.SelectedLine(), 1) << "without a tool a press only selects";
    Click("SingleMoving");
    Drag(4, 4);
    Drag(0.01f, 3);
    EXPECT_FALSE(document.IsModified());

    TimeTableLine expected = edited.Lines[1];
    Drag(2, 5);
    EXPECT_NEAR(edited.Lines[2].Position, 5, Pixel);
    expected.Position = edited.Lines[2].Position;
    EXPECT_EQ(edited.Lines[2], expected);
    EXPECT_EQ(document.SelectedLine(), 2);
    EXPECT_TRUE(document.IsModified());
    Drag(4, -1);
    EXPECT_EQ(edited.Lines[1].Position, 0);
}

TEST_F(Graphic, OnlyWhatIsGrabbedOfAThresholdChanges)
{
    Show();
    Click("SingleMoving");
    Drag({8.9f, 50}, {8, 48});
    EXPECT_NEAR(ThresholdOf(3).End, 8, Pixel);
    EXPECT_EQ(std::pair(edited.Lines[3].Position, ThresholdOf(3).Level), std::pair(6.0f, 50.0f));

    const float length = ThresholdOf(3).End - 6;
    Drag({6.05f, 50}, {5, 48});
    EXPECT_NEAR(edited.Lines[3].Position, 5, Pixel);
    EXPECT_FLOAT_EQ(ThresholdOf(3).End - edited.Lines[3].Position, length);
    EXPECT_EQ(ThresholdOf(3).Level, 50);

    const float end = ThresholdOf(3).End;
    Drag({6, 50}, {7, 48});
    EXPECT_NEAR(ThresholdOf(3).Level, 48, 0.5);
    EXPECT_EQ(ThresholdOf(3).End, end);
}

TEST_F(Graphic, AGroupGetsOneOffsetAndStopsAtZero)
{
    Show();
    Click("MultiMoving");
    Drag(0.5f, 1.5f);
    EXPECT_EQ(user.LastText(), "No Functions selected !");
    Drag(6.5f, 3);
    Drag(5, 5);
    EXPECT_FALSE(document.IsModified());

    Drag(3, 6.5f);
    Drag(6.3f, 0.5f);
    std::vector<float> positions;
    positions.reserve(edited.Lines.size());
    for (const TimeTableLine& line : edited.Lines)
        positions.push_back(line.Position);
    EXPECT_THAT(positions, ElementsAre(0, 0, 2, 2, 10));
    EXPECT_EQ(ThresholdOf(3).End, 5);
}

TEST_F(Graphic, APeakWindowIsDrawnNamedAndMovedPastAnother)
{
    Show([](Method& made) { made.PeakWindows = {Window("Late", 7, 8)}; });
    Click("PeakWindow");
    Drag(3.5f, 2.5f);
    Type("txtPWinName", "Product");
    Click("cmdPeakNameOK");
    ASSERT_EQ(edited.PeakWindows.size(), 2u);
    EXPECT_EQ(edited.PeakWindows[0].Name.Text(), "Product");

    Drag(3, 9.5f);
    EXPECT_EQ(edited.PeakWindows[1].Name.Text(), "Product");
    EXPECT_THAT(edited.PeakWindows[1].StartPosition, FloatNear(9, 2 * Pixel));
    EXPECT_EQ(edited.PeakWindows[0], Window("Late", 7, 8));
    EXPECT_EQ(document.SelectedPeakWindow(), 1);
}

TEST_F(Graphic, AnEdgeKeepsTheOrderOfThePeakWindowsAndAnyMoveSortsThem)
{
    Show([](Method& made) {
        made.PeakWindows = {Window("A", 2.5f, 3.5f), Window("B", 4.5f, 5.5f), Window("C", 7, 8)};
    });
    Click("PeakWindow");
    Drag(4.55f, 1);
    EXPECT_NEAR(edited.PeakWindows[1].StartPosition, 1, Pixel);
    Drag(7.5f, 8.5f);
    EXPECT_EQ(edited.PeakWindows[0].Name.Text(), "B");
    EXPECT_EQ(document.SelectedPeakWindow(), 2);
}

TEST_F(Graphic, ABarTellsItsLineUnderEveryToolAndNoToolOutlastsTheWindow)
{
    Show([](Method& made) { made.PeakWindows = {Window("Product", 3, 5)}; });
    const auto statusAt = [this](float position) {
        const QPoint pixel = chart.PixelOf({position, Low()});
        QMouseEvent move(QEvent::MouseMove, pixel, chart.mapToGlobal(pixel), Qt::NoButton, {}, {});
        QCoreApplication::sendEvent(&chart, &move);
        return Text("StatusBar(3)");
    };
    for (const char* key : {"Zoom", "SingleMoving", "MultiMoving", "PeakWindow"}) {
        Click(key);
        EXPECT_THAT(statusAt(4), test::HasText("4.00 min :")) << key;
        EXPECT_EQ(statusAt(1), "") << key;
    }
    EXPECT_THAT(statusAt(4.5f), test::HasText("( Product )"));

    Reopen();
    EXPECT_FALSE(IsDown("PeakWindow"));
}

TEST_F(Graphic, ZoomsOverAReferenceButEditsNoValidatedMethod)
{
    Click("Zoom");
    EXPECT_EQ(std::pair(user.Beeps, IsDown("Zoom")), std::pair(1, false));
    Show([](Method& made) { made.PeakWindows = {Window("Product", 5.5f, 6.8f)}; });
    Click("SingleMoving");
    Method locked = edited;
    locked.Header.Validated = true;
    Load(locked);
    EXPECT_FALSE(IsDown("SingleMoving"));
    Click("MultiMoving");
    EXPECT_THAT(user.LastText(), test::HasText("is validated"));
    EXPECT_FALSE(IsDown("MultiMoving"));

    Click("LoadChromatogram");
    user.Pick(test::SampleRun::Purification().Write(folder.File("Run0001.rfp")));
    EXPECT_EQ(Text("StatusBar(2)"), " Run0001.rfp");
    EXPECT_GT(chart.Scale().Range().ValueMax, 900);
    test::SavePicture(window, "editor-graphic");

    Click("Zoom");
    Drag({5, 800}, {7, 100});
    EXPECT_NEAR(chart.Scale().Range().TimeSpan(), 2, 2 * Pixel);
    QTest::mouseClick(&chart, Qt::RightButton, {}, chart.PixelOf({6, 400}));
    EXPECT_GT(chart.Scale().Range().TimeSpan(), 10);
    EXPECT_FALSE(IsDown("Zoom"));

    Click("ClearChromatogram");
    EXPECT_EQ(Text("StatusBar(2)"), " No Resultfile loaded");
    EXPECT_LT(chart.Scale().Range().ValueMax, 200);
}

} // namespace
} // namespace dv::editor
