#include "ReintegrationRig.h"

namespace dv::integration {
namespace {

using test::SampleRun;
using test::TextOf;

const QString WindowTool = "Create / Edit PeakWindow";

QStringList NamesOf(const std::vector<formats::PeakWindow>& windows)
{
    QStringList names;
    for (const formats::PeakWindow& window : windows)
        names += ToQString(window.Name);
    return names;
}

struct IntegrationTools : ReintegrationRig, testing::Test {
    IntegrationTools()
    {
        for (const int channel : {1, 2, 5})
            sample.Channel({.Number = channel, .Peaks = {{2, 200}, {5, 150}, {8, 100}}, .Integrated = false});
        sample.Window("Middle", 4.4f, 5.6f).Window("Late", 7.4f, 8.6f);
        sample.File.ReintegrationWindows[0].MaxBaseline = 250.4f;
    }

    QStringList Shown() const { return NamesOf(reintegration.Run().ReintegrationWindows); }
    void Name(const QString& name)
    {
        test::Type(window, "txtPWinName", name);
        test::Click(window, "cmdPeakNameOK");
    }
    void ChooseFromMenu(float position, const QString& item)
    {
        test::Drag(chart, At(position), At(position), Qt::RightButton);
        test::Find<QMenu>(window, "MPopUpPeakWindow").hide();
        test::Click(window, item);
    }

    SampleRun sample;
};

TEST_F(IntegrationTools, AWindowIsDrawnNamedAndIntegrated)
{
    Open(sample);
    Press(WindowTool);
    DragOver(2.6f, 1.4f);
    EXPECT_EQ(TextOf(window, "txtPWinName"), "Noname");
    test::SavePicture(window, "IntegrationNaming");
    Name("  Early ");

    EXPECT_FALSE(test::Find(window, "PWinNamePanel").isVisible());
    EXPECT_EQ(NamesOf(Stored().ReintegrationWindows), QStringList({"Early", "Middle", "Late"}));
    EXPECT_EQ(TextOf(tools, "lblPeakWindow"), "Early");
    test::SavePicture(tools, "IntegrationTools");

    Press("IntegrateSelected");
    const results::StoredRun stored = Stored();
    EXPECT_EQ(stored.PeakNames(*stored.Channel(1)), QStringList({"Early", "Middle", "Late"}));
    EXPECT_TRUE(stored.Channel(2)->Peaks.empty());
    EXPECT_FALSE(IsDown(WindowTool));

    Press("IntegrateAll");
    EXPECT_EQ(Stored().Channel(5)->Peaks.size(), 3);

    Press("OriginalIntegration");
    EXPECT_EQ(Stored().Channel(5)->Peaks.size(), 2);
    EXPECT_EQ(Shown(), QStringList({"Middle", "Late"}));
    EXPECT_FALSE(Stored().Header.Reintegrated);
}

TEST_F(IntegrationTools, APendingNameStaysWithItsWindowThroughASort)
{
    Open(sample);
    Press(WindowTool);
    DragOver(1.4f, 2.6f);
    DragOver(7.45f, 3.5f);
    EXPECT_EQ(Shown(), QStringList({"Noname", "Late", "Middle"}));
    EXPECT_EQ(TextOf(tools, "lblPeakWindow"), "Noname");
    test::Click(window, "cmdPeakNameCancel");
    EXPECT_EQ(Shown(), QStringList({"Late", "Middle"}));

    ChooseFromMenu(8, "MRenamePWin");
    test::Click(window, "cmdPeakNameCancel");
    EXPECT_EQ(Shown(), QStringList({"Late", "Middle"}));

    ChooseFromMenu(8, "MRenamePWin");
    DragOver(3.6f, 7);
    Name("Renamed");
    EXPECT_EQ(NamesOf(Stored().ReintegrationWindows), QStringList({"Middle", "Renamed"}));

    ChooseFromMenu(5, "MDeletePWin");
    EXPECT_EQ(Shown(), QStringList{"Renamed"});
    EXPECT_EQ(Stored().ReintegrationWindows.size(), 2);
}

TEST_F(IntegrationTools, OnlyEditedParametersChangeAndAnImpossibleOneBeeps)
{
    Open(sample);
    test::Type(tools, "txtFilterFactor", "40000");
    test::Find<QLineEdit>(tools, "txtSlopeSensitivity").setText("2,5");
    Press("NextPeakwindow");
    EXPECT_EQ(user.Beeps, 1);
    EXPECT_EQ(TextOf(tools, "txtSlopeSensitivity"), "500");
    Press("IntegrateSelected");

    const formats::PeakWindow stored = Stored().ReintegrationWindows[0];
    EXPECT_EQ(stored.MaxBaseline, 250.4f);
    EXPECT_EQ(stored.FilterFactor, 5);
    EXPECT_EQ(stored.SlopeSensitivity, 2.5f);
}

TEST_F(IntegrationTools, DeletingAsksKeepsThePeaksAndNeedsASelection)
{
    Open(sample);
    Press("IntegrateSelected");
    const auto peaks = Stored().Channel(1)->Peaks;

    Press("Delete PeakWindow");
    user.Reply(Answer::No);
    EXPECT_EQ(Shown().size(), 2);
    Press("Delete PeakWindow");
    user.Reply(Answer::Yes);
    EXPECT_EQ(NamesOf(Stored().ReintegrationWindows), QStringList{"Late"});
    EXPECT_EQ(Stored().Channel(1)->Peaks, peaks);
    EXPECT_EQ(TextOf(tools, "lblPeakWindow"), "No Peakwindows");

    Press("Delete PeakWindow");
    Press("PreviousPeakwindow");
    Press("NextPeakwindow");
    Press("NextPeakwindow");
    EXPECT_EQ(user.Beeps, 3);
    EXPECT_FALSE(user.IsAsking());
    EXPECT_EQ(TextOf(tools, "lblPeakWindow"), "Late");
}

TEST_F(IntegrationTools, WithoutTheRightButtonsSpringBackAndTheFileKeepsItsBytes)
{
    Open(sample);
    const QByteArray before = Bytes();
    Press(WindowTool);
    DragOver(1.4f, 2.6f);
    LogInAs("Guest", {});

    Name("Early");
    Press(WindowTool);
    EXPECT_TRUE(IsDown(WindowTool));
    reintegration.DropTool();
    for (const QString key : {"Create / Edit PeakWindow", "Delete PeakWindow", "IntegrateSelected", "IntegrateAll",
                              "OriginalIntegration", "ClearIntegration", "ManualBaseline", "ManualDrop"}) {
        user.Texts.clear();
        user.CloseNotices();
        Press(key);
        EXPECT_FALSE(IsDown(key)) << key.toStdString();
        EXPECT_EQ(user.Texts, QStringList{"You have no permission to Reintegration !"}) << key.toStdString();
    }
    EXPECT_EQ(Bytes(), before);
}

} // namespace
} // namespace dv::integration
