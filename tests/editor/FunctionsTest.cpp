#include "EditorRig.h"

#include <QTest>

namespace dv::editor {
namespace {

using FunctionsTest = EditorRig;
using Slots = std::vector<float>;

struct LineCase {
    Function Kind;
    EditorRig::Entries Entries;
    /// From `Parameter[1]` on.
    Slots Stored;
};

const std::vector<LineCase> EveryFunction{
    {Function::CompositionMajorPump, {{"EdSolv(1)", "30"}, {"EdSolv(2)", "50"}}, {30, 50, 20, 0}},
    {Function::CompositionMinorPump, {{"EdSolv(1)", "100"}}, {100, 0, 0, 0}},
    {Function::FlowrateMajorPump, {{"EdValue", "flash"}}, {-20000}},
    {Function::FlowrateMinorPump, {{"EdValue", "1,5"}}, {1.5f}},
    {Function::StartChromatogram, {{"StartDataChannel(1)"}, {"StartDataChannel(18)"}}, {2 + (1 << 18), 500}},
    {Function::StopChromatogram, {{"StopDataChannel(2)"}, {"StopDataChannel(19)"}}, {0, 1}},
    {Function::AcousticSignal, {}, {}},
    {Function::AnalogOutput, {{"cboDAC_Channel", 2}, {"EdAnalogOutput", "750"}}, {2, 750}},
    {Function::RestartTimeControlFile, {{"RestartOption(1)"}, {"EdRepeats", "3"}}, {3}},
    {Function::DigitalOutput, {{"EdEvOutputCombo", 4}, {"EvOutputState(2)"}}, {5, 2}},
    {Function::WaitForInputSignal, {{"WaitForInputCombo", 15}, {"WaitInputState(1)"}}, {15, 1}},
    {Function::LoadNewFile, {}, {}},
    {Function::Dispenser,
     {{"cboDispenserNo", 1},
      {"cboDispenserOperation", 2},
      {"txtDispenserVolume", "250"},
      {"cboDispenserVPos(0)", 3},
      {"txtDispenserSpeed(0)", "500"},
      {"cboDispenserVPos(1)", 8},
      {"txtDispenserSpeed(1)", "2000"},
      {"txtDispenserDelay", "0.5"}},
     {1, 2, 250, 3, 120, 8, 30, 30}},
    {Function::Temperature, {{"EdTempZone", 3}, {"EdTemperature", "85"}}, {85, 3}},
    {Function::StopAll, {}, {}},
    {Function::VirtualSwitch, {{"cboSwitchNo", 9}, {"optSwitchState(1)"}}, {10, 1}},
    {Function::DisplayInformation, {{"EdInformationString", " Inject now "}}, {}},
    {Function::ValvePosition, {{"EdValveNoCombo", 1}, {"EdValvePosCombo", 2}}, {2, 2}},
    {Function::ValvePosition, {{"EdValveNoCombo", 3}}, {0, -1}},
    {Function::ValvePosition, {{"EdValveNoCombo", 0}, {"EdValvePosCombo", 7}}, {1, -1}},
    {Function::UvWavelength, {{"EdWavelength", "254"}}, {254}},
    {Function::UvWavelength2, {}, {}},
    {Function::UvRange, {{"EdRange", "4"}}, {4}},
    {Function::UvAutozero, {}, {}},
    {Function::LogData, {{"cboLogData", 26}}, {27}},
    {Function::Collector, {{"EdCollectorFunction(2)"}, {"EdCollectorPos", "12"}}, {2, 12}},
};

TEST_F(FunctionsTest, LinesOfEveryFunctionAreSortedSavedAndRefillTheirPanels)
{
    config.ValveCount = 3;
    config.ValveTable[1].Positions = 6;
    config.DispenserTable[2].SyringeVolume = 1000;
    config.PresetValues[Preset::MinorPump + Preset::MaxFlow()] = 10;
    Reopen();
    Click("BSelectWave");
    user.Pick(folder.File("GONG.WAV"));
    Click("BSelectNewFile");
    user.Pick(folder.File("NEXT.TCF"));

    const int count = static_cast<int>(EveryFunction.size());
    for (int index = count - 1; index >= 0; --index) {
        Insert(EveryFunction[index].Kind, QString::number(index), EveryFunction[index].Entries);
        test::SavePicture(Tabs(), QString("editor-function-%1").arg(static_cast<int>(EveryFunction[index].Kind)));
    }
    SaveAs("All.tcf");
    const Method saved = Stored("All.tcf");
    ASSERT_EQ(saved.Lines.size(), EveryFunction.size());
    for (int index = 0; index < count; ++index) {
        SCOPED_TRACE(index);
        const TimeTableLine& line = saved.Lines[index];
        Slots expected = EveryFunction[index].Stored;
        expected.resize(10);
        EXPECT_EQ(line.Function, EveryFunction[index].Kind);
        EXPECT_EQ(Slots(line.Parameter.begin() + 1, line.Parameter.end()), expected);
    }
    EXPECT_EQ(saved.Lines[16].Text[1].Text(), "Inject now");

    // Fresh panels: whatever a selected line fails to put into them shows when it is written back.
    Reopen();
    window.OpenFile(folder.File("All.tcf"));
    for (int index = 0; index < count; ++index) {
        Choose("grdTimeTable", index);
        Click("cmdOverwriteFunction(0)");
    }
    EXPECT_EQ(edited, saved);
    EXPECT_EQ(user.Beeps, 0);
    EXPECT_EQ(Text("EdNewFile"), "NEXT.TCF");
    Click("BPlayWave");
    EXPECT_THAT(user.Sounds, ElementsAre(folder.File("GONG.WAV")));
}

TEST_F(FunctionsTest, ABadEntryBeepsGetsTheFocusAndChangesNothing)
{
    struct Case {
        Function Kind;
        QString Position;
        Entries Typed;
        QString Offender;
    };
    const std::vector<Case> cases{
        {Function::StopAll, "-1", {}, "txtTime(0)"},
        {Function::CompositionMajorPump, "1", {}, "EdSolv(1)"},
        {Function::FlowrateMajorPump, "1", {{"EdValue", "99999"}}, "EdValue"},
        {Function::StartChromatogram, "1", {}, "StartDataChannel(1)"},
        {Function::AcousticSignal, "1", {}, "BSelectWave"},
        {Function::RestartTimeControlFile, "1", {{"RestartOption(1)"}, {"EdRepeats", "40000"}}, "EdRepeats"},
        {Function::Dispenser, "1", {{"txtDispenserVolume", "10"}}, "txtDispenserSpeed(0)"},
    };
    for (const Case& bad : cases) {
        user.Beeps = 0;
        Insert(bad.Kind, bad.Position, bad.Typed);
        EXPECT_EQ(user.Beeps, 1) << bad.Offender.toStdString();
        EXPECT_EQ(Focus(), bad.Offender);
    }
    Prepare(Function::StopAll, "1");
    Enter({{"cmdOverwriteFunction(0)"}, {"cmdDeleteFunction(0)"}});
    EXPECT_EQ(user.Beeps, 3);
    EXPECT_THAT(edited.Lines, IsEmpty());
    EXPECT_FALSE(document.IsModified());
}

TEST_F(FunctionsTest, AStoredIndexOutsideItsListSelectsNothingAndIsNotWrittenBack)
{
    const Method damaged =
        NewMethod({method::MakeLine(1, Function::ValvePosition, method::ValveLine{77, 1}),
                   method::MakeLine(2, Function::ValvePosition, method::ValveLine{1, 19}),
                   method::MakeLine(3, Function::DigitalOutput, method::DigitalOutputLine{1, method::OutputState{9}}),
                   method::MakeLine(4, Function{99})});
    Load(damaged);
    EXPECT_EQ(Text("EdValveNoCombo"), "");
    for (int line = 0; line < 3; ++line)
        Enter({{"grdTimeTable", line}, {"cmdOverwriteFunction(0)"}});
    Choose("grdTimeTable", 3);
    EXPECT_EQ(user.Beeps, 3);
    EXPECT_EQ(edited.Lines, damaged.Lines);
}

TEST_F(FunctionsTest, TheCompositionRuleReadsWhatTheBoxesShow)
{
    Load(NewMethod({method::MakeLine(0, Function::CompositionMajorPump, method::CompositionLine{{30, 20, 10, 40}})}));
    const auto shares = [this] {
        return QStringList{Text("EdSolv(1)"), Text("EdSolv(2)"), Text("EdSolv(3)"), Text("EdSolv(4)")}.join(' ');
    };
    Type("EdSolv(4)", "10");
    EXPECT_EQ(shares(), "30.0 20.0 10.0 40.0");
    Type("EdSolv(2)", "33,33");
    EXPECT_EQ(shares(), "30.0 33.3 36.7 0.0");
    EXPECT_EQ(user.Beeps, 0);
    Type("EdSolv(2)", "71");
    EXPECT_EQ(shares(), "30.0 33.3 36.7 0.0");
    Type("EdSolv(1)", "120");
    EXPECT_EQ(shares(), "120 33.3 36.7 0.0");
    EXPECT_EQ(user.Beeps, 2);
}

TEST_F(FunctionsTest, MessagesRefuseASecondStartAPulseAndATooHotZone)
{
    Write("DrovaneView.ini", "[Heater2]\r\nMaxTemperature=120\r\n");
    Reopen();
    Insert(Function::StartChromatogram, "1.5", {{"StartDataChannel(3)"}});
    Prepare(Function::StartChromatogram, "4", {{"StartDataChannel(3)"}, {"StartDataChannel(3)"}});
    EXPECT_FALSE(IsChecked("StartDataChannel(3)"));
    Insert(Function::WaitForInputSignal, "2", {{"WaitInputState(2)"}});
    Insert(Function::Temperature, "2", {{"EdTempZone", 1}, {"EdTemperature", "121"}});
    EXPECT_THAT(
        user.Texts,
        ElementsAre("Channel 3 already started in this Time Table at 1.5 min. Channels can not be started twice!",
                    "Pulse not supported", "Programmed temperature exceeds max. temperature of 120 °C"));
    EXPECT_EQ(edited.Lines.size(), 1u);
}

TEST_F(FunctionsTest, EachKindOfInputGetsItsOwnStateButtons)
{
    Prepare(Function::WaitForInputSignal, "0");
    for (const auto& [row, expected] : std::vector<std::pair<int, QString>>{
             {23, "not Ready|Ready"}, {0, "Off|On|Pulse"}, {38, ""}, {13, "Off|On|Pulse"}, {33, "OFF|ON|Pulse"}}) {
        Choose("WaitForInputCombo", row);
        QStringList shown;
        for (const QString button : {"WaitInputState(0)", "WaitInputState(1)", "WaitInputState(2)"}) {
            if (IsShown(button))
                shown << Text(button);
        }
        EXPECT_EQ(shown.join('|'), expected);
    }
}

TEST_F(FunctionsTest, TheListsTakeTheSetupsNamesAtEachOpening)
{
    config.ValveCount = 0;
    config.DispenserNameFlags[2] = true;
    config.DispenserNames[2] = "Precursor solution";
    Reopen();
    EXPECT_THAT(Rows("EdValveNoCombo"), ElementsAre("No Valves configured"));
    EXPECT_EQ(Rows("cboThresholdDevice").last(), "Digital Output 12");
    EXPECT_EQ(Rows("cboDispenserNo")[1], "Precursor sol...");
    EXPECT_EQ(Rows("WaitForInputCombo").mid(34),
              QStringList({"Dispenser 1 ready", "Precursor solution ready", "Dispenser 3 ready", "Dispenser 4 ready",
                           "Peak Cut finished"}));
    EXPECT_EQ(Rows("cboLogData")[29], "Residual Volume Precursor solution");
    Insert(Function::ValvePosition, "1");
    EXPECT_THAT(edited.Lines, IsEmpty());
}

TEST_F(FunctionsTest, ShiftShowsTheBoxesThatTakeAFunctionOutOfTheChoice)
{
    ShowTab("Functions");
    QWidget& focused = test::Find(window, "txtTime(0)");
    QTest::keyPress(&focused, Qt::Key_Shift);
    ASSERT_TRUE(IsShown("chkFunctionDisable(13)"));
    Click("chkFunctionDisable(13)");
    test::SavePicture(Tabs(), "editor-availability");
    QTest::keyRelease(&focused, Qt::Key_Shift);
    EXPECT_FALSE(IsShown("chkFunctionDisable(13)"));
    EXPECT_TRUE(config.FunctionDisable[13]);
    Reopen();
    EXPECT_FALSE(test::Find(window, "FunctionOpt(13)").isEnabled());
}

TEST_F(FunctionsTest, DraggingReordersOnlyLinesOfOnePosition)
{
    const std::vector lines{Note(0, "a"), Note(1, "b"), Note(1, "c"), Note(1, "d")};
    Load(NewMethod(lines));
    DragRow("grdTimeTable", 0, 2);
    DragRow("grdTimeTable", 1, 7);
    EXPECT_EQ(user.Beeps, 1);
    EXPECT_FALSE(document.IsModified());

    DragRow("grdTimeTable", 3, 1);
    EXPECT_THAT(edited.Lines, ElementsAre(lines[0], lines[3], lines[1], lines[2]));
    EXPECT_EQ(Text("EdInformationString"), "d");
    Click("cmdDeleteFunction(0)");
    EXPECT_THAT(edited.Lines, ElementsAre(lines[0], lines[1], lines[2]));
    EXPECT_EQ(Text("EdInformationString"), "b");
}

TEST_F(FunctionsTest, CutInsertTimeShiftsTheLaterLinesWithTheirThresholdEnds)
{
    Load(NewMethod({Note(1, "stays"), Note(1.5f, "moves"), Threshold(3, 5)}));
    Enter({{"grdTimeTable", 1}, {"MCutInsertTime"}, {"txtCutInsertTime", "-2"}, {"cmdOK"}});
    EXPECT_EQ(user.LastText(), "The new function time will be negative !");
    EXPECT_TRUE(IsShown("TimePanel"));
    test::SavePicture(window, "editor-cut-time");

    Enter({{"txtCutInsertTime", "-1"}, {"cmdOK"}});
    EXPECT_THAT(edited.Lines, ElementsAre(Note(0.5f, "moves"), Note(1, "stays"), Threshold(2, 4)));
    EXPECT_EQ(document.SelectedLine(), 0);
    EXPECT_FALSE(IsShown("TimePanel"));
}

} // namespace
} // namespace dv::editor
