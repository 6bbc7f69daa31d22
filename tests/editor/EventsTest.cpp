#include "EditorRig.h"

#include <QTest>

namespace dv::editor {
namespace {

using method::EventAction;
using method::PeakSituation;
using method::RunOperation;

struct ThresholdTest : EditorRig {
    ThresholdTest() { ShowTab("Threshold"); }

    void AddEvent(int device, int operation, const Entries& parameters = {})
    {
        Enter({{"cboThresholdDevice", device}, {"cboThresholdOperation", operation}});
        Enter(parameters);
        Click("cmdInsertThresholdEvent");
    }
};

TEST_F(ThresholdTest, ALineTakesBothListsAndGivesThemBack)
{
    Enter({{"cboThresholdSource", 2}, {"txtTime(1)", "2"}, {"txtThresholdEnd", "6"}, {"txtThresholdValue", "40"}});
    Enter({{"txtDelayArea", "7"}, {"imgOverEventLED"}});
    AddEvent(14, 2);
    AddEvent(0, 3, {{"optRestart(1)"}, {"txtRestarts", "4"}});
    Click("imgUnderEventLED");
    AddEvent(0, 8, {{"txtThresholdParameter(1)", "3"}, {"txtThresholdParameter(2)", "500"}});
    AddEvent(3, 1);
    EXPECT_TRUE(document.IsModified());
    Click("cmdInsertFunction(1)");

    ASSERT_EQ(edited.Lines.size(), 1u);
    const TimeTableLine line = edited.Lines[0];
    EXPECT_THAT(std::span(line.Parameter).subspan(1, 4), ElementsAre(6, 2, 40, 7));
    EXPECT_EQ(ToQString(line.Text[1]), config.ChannelTable[3].Name);
    EXPECT_THAT(method::ActionsOf(line.OverEvents),
                ElementsAre(EventAction::OnValve(1, 2), EventAction::OnRun(RunOperation::Restart, 4)));
    EXPECT_THAT(method::ActionsOf(line.UnderEvents),
                ElementsAre(EventAction::OnRun(RunOperation::StartChromatogram, 5003),
                            EventAction::OnOutput(2, method::OutputState::On)));

    Insert(Function::StopAll, "9");
    EXPECT_THAT(Rows("grdThresholdEvents"), IsEmpty());
    Choose("grdTimeTable", 0);
    EXPECT_EQ(CurrentTab(), "Threshold");
    EXPECT_EQ(Text("txtThresholdParameter(1)") + "/" + Text("txtThresholdParameter(2)"), "3/500");
    test::SavePicture(Tabs(), "editor-threshold-events");
    Enter({{"cmdOverwriteThresholdEvent"}, {"cmdOverwriteFunction(1)"}});
    EXPECT_EQ(edited.Lines[0], line);

    Enter({{"txtThresholdEnd", "1"}, {"cmdOverwriteFunction(1)"}});
    EXPECT_EQ(Focus(), "txtThresholdEnd");
    EXPECT_EQ(edited.Lines[0], line);
    test::SavePicture(Tabs(), "editor-threshold");
}

TEST_F(ThresholdTest, OnlyALoadEventWithANewlyChosenFileChangesTheListsFile)
{
    TimeTableLine line = Threshold(1, 2);
    line.OverEvents.SetEvents({method::ToThresholdEvent(EventAction::OnRun(RunOperation::LoadNewFile))});
    line.OverEvents.FileName = "/methods/Wash.tcf";
    Load(NewMethod({line}));
    Enter({{"imgOverEventLED"}, {"cmdOverwriteThresholdEvent"}, {"cmdSelectNewFile"}});
    user.Pick(folder.File("Abandoned.tcf"));
    AddEvent(2, 1);
    Click("cmdOverwriteFunction(1)");
    EXPECT_EQ(edited.Lines[0].OverEvents.FileName.Text(), "/methods/Wash.tcf");

    Enter({{"imgUnderEventLED"}, {"cboThresholdDevice", 0}, {"cboThresholdOperation", 5}, {"cmdSelectNewFile"}});
    user.Pick(folder.File("Flush.tcf"));
    Enter({{"cmdInsertThresholdEvent"},
           {"imgOverEventLED"},
           {"cmdOverwriteThresholdEvent"},
           {"cmdOverwriteFunction(1)"}});
    EXPECT_EQ(edited.Lines[0].OverEvents.FileName.Text(), "/methods/Wash.tcf");
    EXPECT_EQ(ToQString(edited.Lines[0].UnderEvents.FileName), folder.File("Flush.tcf"));
}

TEST_F(ThresholdTest, AnEventThatWouldNotBeReadBackIsRefused)
{
    Click("imgOverEventLED");
    const QString channel = "txtThresholdParameter(1)", width = "txtThresholdParameter(2)";
    AddEvent(0, 8, {{channel, "3"}, {width, "505"}});
    AddEvent(0, 8, {{channel, "19"}, {width, "500"}});
    AddEvent(0, 9, {{channel, "0"}});
    AddEvent(0, 3, {{"optRestart(1)"}, {"txtRestarts", "40000"}});
    AddEvent(0, 5);
    Enter({{"cmdOverwriteThresholdEvent"}, {"cmdDeleteThresholdEvent"}});
    EXPECT_EQ(user.Beeps, 7);
    EXPECT_FALSE(document.IsModified());

    for (int event = 0; event <= formats::MaxEvents; ++event)
        AddEvent(1, event % 4);
    EXPECT_THAT(user.Texts, ElementsAre("No more Operations available !"));
    Enter({{"grdThresholdEvents", 1}, {"cmdDeleteThresholdEvent"}});
    EXPECT_EQ(Rows("grdThresholdEvents").size(), 19);
    EXPECT_EQ(Rows("grdThresholdEvents")[1], "Peaksampling|Peaksampling on");
}

struct SamplingTest : EditorRig {
    void LoadWindows(std::vector<PeakWindow> windows)
    {
        Method loaded = NewMethod();
        loaded.PeakWindows = std::move(windows);
        Load(loaded);
        ShowTab("Sampling");
    }

    QStringList Names() const
    {
        QStringList names;
        for (const PeakWindow& peakWindow : edited.PeakWindows)
            names << ToQString(peakWindow.Name);
        return names;
    }
};

TEST_F(SamplingTest, TheFirstWindowIsMadeOnTheTabAndGetsItsEvents)
{
    ShowTab("Sampling");
    Click("imgSituationLED(1)");
    EXPECT_EQ(user.Beeps, 1);
    EXPECT_FALSE(IsChecked("imgSituationLED(1)"));
    Enter({{"txtPeakWindowName", " Product "}, {"txtFilterFactor", "6.5"}, {"cboSamplingDataSource", 4}});
    EXPECT_EQ(Text("lblPeakWindow"), "No Peakwindows");
    Enter({{"txtPeakWindowEndTime", "8"}, {"txtPeakWindowStartTime", "5,5"}, {"optExcessiveFraction(1)"}});
    Enter({{"txtPeakWindowStartTime", "8"}, {"txtPeakWindowEndTime", "5"}, {"txtMaxFractions", "40000"}});
    EXPECT_EQ(user.Beeps, 4);
    EXPECT_EQ(Text("txtPeakWindowStartTime"), "5.50 min");
    test::SavePicture(Tabs(), "editor-sampling-setup");

    Enter({{"imgSituationLED(4)"}, {"cboSamplingDevice", 13}});
    const int byWindow = config.ValveTable[1].Positions + 1;
    EXPECT_EQ(Rows("cboSamplingOperation").value(byWindow), "Defined by Peakwindow");
    Enter({{"cboSamplingOperation", byWindow}, {"cmdInsertSamplingEvent"}, {"cmdInsertSamplingEvent"}});
    Enter({{"cboSamplingDevice", 2}, {"cboSamplingOperation", 1}, {"cmdOverwriteSamplingEvent"}});
    test::SavePicture(Tabs(), "editor-sampling-events");

    PeakWindow expected = method::NewPeakWindow(settings.IntegrationPresets);
    expected.Name = "Product";
    expected.StartPosition = 5.5f;
    expected.EndPosition = 8;
    expected.FilterFactor = 6;
    expected.DataSource = 4;
    expected.ExcessiveFractions = true;
    expected.EventsAt(PeakSituation::PeakEnd).SetEvents({{13, static_cast<std::int16_t>(byWindow)}, {2, 1}});
    EXPECT_THAT(edited.PeakWindows, ElementsAre(expected));
    EXPECT_TRUE(document.IsModified());
}

TEST_F(SamplingTest, WithNoEventChosenOverwriteBeepsAndDeleteTakesTheFirst)
{
    PeakWindow product = Window("Product", 1, 2);
    product.EventsAt(PeakSituation::PeakStart).SetEvents({{1, 1}, {2, 0}});
    LoadWindows({product});
    Click("cmdOverwriteSamplingEvent");
    EXPECT_EQ(user.Beeps, 1);
    EXPECT_FALSE(document.IsModified());
    Click("cmdDeleteSamplingEvent");
    EXPECT_THAT(Rows("grdSampling"), ElementsAre("Digital Output 2|Output OFF"));
}

TEST_F(SamplingTest, AnEntryStaysWithItsWindowAndARetypedTimeStaysExact)
{
    LoadWindows({Window("First", 1.234f, 2), Window("Second", 3, 4)});
    Enter({{"imgWindowSetup"}, {"txtPeakWindowStartTime", "1.23"}});
    EXPECT_FALSE(document.IsModified());

    auto& name = test::Find<QLineEdit>(window, "txtPeakWindowName");
    QTest::keyClicks(&name, " cut");
    test::Find<QSpinBox>(window, "PeakwindowUpDown").stepUp();
    EXPECT_THAT(Names(), ElementsAre("First cut", "Second"));
    EXPECT_EQ(name.text(), "Second");
}

TEST_F(SamplingTest, TheSelectionFollowsItsWindowAndNewOnesInheritNothing)
{
    PeakWindow late = Window("Late", 8, 9);
    late.EventsAt(PeakSituation::PeakStart).SetEvents({{13, 2}});
    LoadWindows({Window("Middle", 5, 6), late});

    ASSERT_TRUE(document.AddPeakWindow(1, 2));
    EXPECT_EQ(Text("txtPWinName"), "Noname");
    test::SavePicture(test::Find(window, "PWinNamePanel"), "editor-naming");
    Click("cmdPeakNameCancel");
    EXPECT_THAT(Names(), ElementsAre("Middle", "Late"));
    EXPECT_FALSE(document.IsModified());

    document.SelectPeakWindow(1);
    Enter({{"MRenamePWin"}, {"txtPWinName", "Other"}, {"cmdPeakNameCancel"}});
    EXPECT_THAT(Names(), ElementsAre("Middle", "Late"));
    Click("MDeletePWin");
    EXPECT_EQ(Text("lblPeakWindow"), "Middle");

    document.AddPeakWindow(1, 2);
    Enter({{"txtPWinName", "Early"}, {"cmdPeakNameOK"}, {"txtMaxFractions", "3"}});
    EXPECT_FALSE(IsShown("PWinNamePanel"));
    EXPECT_THAT(Names(), ElementsAre("Early", "Middle"));
    EXPECT_EQ(edited.PeakWindows[0].MaxFractions, 3);
    EXPECT_EQ(edited.PeakWindows[0].EventsAt(PeakSituation::PeakStart).Count, 0);

    LoadWindows(std::vector(formats::MaxPeakWindows, late));
    user.Reply(Answer::No);
    EXPECT_FALSE(document.AddPeakWindow(1, 2));
}

} // namespace
} // namespace dv::editor
