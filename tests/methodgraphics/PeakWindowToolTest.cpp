#include "methodgraphics/PeakWindowTool.h"

#include "support/Rig.h"

namespace dv::methodgraphics {
namespace {

using testing::ElementsAre;

struct WindowTool : testing::Test, test::Rig {
    WindowTool()
    {
        QObject::connect(&tool, &PeakWindowTool::StatusChanged, [this](const QString& text) { status = text; });
    }

    /// 100 pixels to the minute.
    static results::ChartMouse At(double time) { return {{{0, 0, 1600, 100}, {0, 16, 0, 1}}, {time * 100, 50}}; }
    static void Drag(PeakWindowTool& with, std::initializer_list<double> way)
    {
        with.Hover(At(*way.begin()));
        with.Press(At(*way.begin()));
        for (const double time : way)
            with.Drag(At(time));
        with.Release(At(std::data(way)[way.size() - 1]));
    }
    QString Spans() const
    {
        QStringList spans;
        for (const formats::PeakWindow& window : windows)
            spans << QString("%1 %2-%3").arg(ToQString(window.Name)).arg(window.StartPosition).arg(window.EndPosition);
        return spans.join(", ");
    }

    std::vector<formats::PeakWindow> windows{{"A", 2, 4}, {"B", 6, 8}};
    PeakWindowTool tool{windows, user};
    QSignalSpy edited{&tool, &PeakWindowTool::Edited};
    QSignalSpy drawn{&tool, &PeakWindowTool::Drawn};
    QString status;
};

TEST_F(WindowTool, TheOuterTenthsDragAnEdgeButNeverPastTheOther)
{
    Drag(tool, {2.1, 1});
    Drag(tool, {7.9, 6.5, 5});
    EXPECT_EQ(Spans(), "A 1-4, B 6-6.5");
    EXPECT_EQ(status, "Peakwindow No 2 :   6.00 Min - 6.50 Min  ( B )");
    EXPECT_THAT(edited, ElementsAre(QVariantList{0}, QVariantList{1}));
    tool.Hover(At(5));
    EXPECT_EQ(status, "");
}

TEST_F(WindowTool, TheMiddleMovesAWindowAndTheListIsSortedAgain)
{
    Drag(tool, {3, 3});
    EXPECT_TRUE(edited.empty());
    Drag(tool, {7, -5});
    EXPECT_EQ(Spans(), "B 0-2, A 2-4");
    EXPECT_THAT(edited, ElementsAre(QVariantList{0}));
    EXPECT_EQ(tool.PlaceOf(0), 1);
}

TEST_F(WindowTool, ANewWindowNeedsWidthAndRoom)
{
    Drag(tool, {12, 10});
    EXPECT_THAT(drawn, ElementsAre(QVariantList{10.0f, 12.0f}));
    Drag(tool, {10, 10});
    EXPECT_EQ(user.Beeps, 0);
    Drag(tool, {10, 10.15});
    EXPECT_EQ(user.Beeps, 1);
    windows.resize(formats::MaxPeakWindows);
    Drag(tool, {10, 12});
    EXPECT_EQ(user.LastText(), "No more Peakwindows available !");
    EXPECT_EQ(drawn.size(), 1);
}

TEST_F(WindowTool, TheRightButtonAsksForTheMenuExceptInALiveWindow)
{
    QSignalSpy menu(&tool, &PeakWindowTool::MenuRequested);
    for (const double time : {5, 7}) {
        tool.Hover(At(time));
        EXPECT_TRUE(tool.RightClick(At(time)));
    }
    EXPECT_THAT(menu, ElementsAre(QVariantList{1}));

    PeakWindowTool live(windows, user, PeakWindowTool::NewWindows::NotAllowed);
    QSignalSpy drawnLive(&live, &PeakWindowTool::Drawn);
    Drag(live, {10, 12});
    EXPECT_TRUE(drawnLive.empty());
    EXPECT_FALSE(live.RightClick(At(7)));
}

TEST_F(WindowTool, ADragLeavesTheWindowsOfANewlyLoadedMethodAlone)
{
    tool.Hover(At(3));
    tool.Press(At(3));
    tool.Drag(At(5));
    windows = {{"Other", 1, 9}};
    tool.Release(At(5));
    EXPECT_EQ(Spans(), "Other 1-9");
}

} // namespace
} // namespace dv::methodgraphics
