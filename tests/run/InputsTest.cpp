#include "EngineFixture.h"

#include <linux/joystick.h>

namespace dv::run {
namespace {

struct Inputs : EngineFixture {
    void SetButton(int button, bool pressed)
    {
        const js_event event{0, pressed, JS_EVENT_BUTTON, static_cast<std::uint8_t>(button - 1)};
        ASSERT_TRUE(formats::AppendToFile(ToPath(folder.File("Joystick")),
                                          {reinterpret_cast<const char*>(&event), sizeof event}));
    }
};

TEST_F(Inputs, EachKindOfWaitHoldsTheRunUntilItsSignal)
{
    settings.PeakCutValve = FractionValve;
    const auto cutPeak = [&] {
        engine.keys.HandleShortcutKeys(Qt::Key_F11);
        engine.keys.HandleShortcutKeys(Qt::Key_F12);
    };
    const struct {
        WaitLine Wait;
        QString Waiting, Reason;
        std::function<void()> Satisfy;
    } cases[] = {
        {{{SignalKind::DigitalInput, 3}, OutputState::Pulse},
         "Waiting for Digital Input 3 (Input = PULSE )",
         "Digital Input 3",
         [&] {
             SetInput(3, true);
             EXPECT_TRUE(runState.HoldActive);
             SetInput(3, false);
         }},
        {{{SignalKind::GamePort, 2}, OutputState::On},
         "Waiting for GamePort Input 2 (Input = ON )",
         "GamePort Input 2",
         [&] { SetButton(2, true); }},
        {{{SignalKind::HeatZone, 4}, OutputState::On},
         "Waiting Zone 4 ready ",
         "Zone 4",
         [&] { board.HeaterReady[4] = true; }},
        {{{SignalKind::HeatZone, 4}, OutputState::Off},
         "Waiting Zone 4 not ready ",
         "Zone 4",
         [&] { board.HeaterReady[4] = false; }},
        {{{SignalKind::VirtualSwitch, 7}, OutputState::On},
         "Waiting for Virtual Switch 7 (Input = ON )",
         "Virtual Switch 7",
         [&] { devices.outputs.SetVirtualSwitch(7, true); }},
        {{{SignalKind::DispenserReady, 2}}, "Dispenser 2 ready", "Dispenser 2", [&] { dispensers.Ready[2] = true; }},
        {{{SignalKind::PeakCutFinished}}, "Waiting for Peak Cut finished", "PeakCut Finished", cutPeak},
    };
    std::vector<TimeTableLine> lines;
    for (const auto& each : cases)
        lines.push_back(WaitFor(0, each.Wait.Input, each.Wait.State));
    cutPeak();
    LoadAndStart(MethodOf(lines));

    for (const auto& each : cases) {
        Advance(3s);
        ASSERT_EQ(DailyLog().last(), each.Waiting);
        each.Satisfy();
        Advance(400ms);
        EXPECT_THAT(DailyLog().last(3), Contains("Time Control Continue (Wait for " + each.Reason + ")"));
    }
    EXPECT_FALSE(runState.HoldActive);
}

TEST_F(Inputs, ControlInputsActOncePerEdgeAndOnlyWhereTheyMakeSense)
{
    constexpr int StartInput = 1, HoldInput = 2;
    config.ControlInputs[ControlInput::Start] = StartInput;
    config.ControlInputs[ControlInput::HoldContinue] = HoldInput;
    config.ControlInputs[ControlInput::StopAll] = 13;
    Press(StartInput);
    Load(Save("Method.tcf", Pumping(1, {Say(1, "due")})));
    Press(HoldInput);
    EXPECT_FALSE(runState.RunActive || runState.HoldActive);
    Orders();

    Press(StartInput);
    Press(StartInput);
    SetInput(HoldInput, true);
    Advance(30s);
    SetInput(HoldInput, false);
    Press(HoldInput);
    EXPECT_EQ(DailyLog().last(), "Time Control Continue (Event Box Control Input)");
    EXPECT_THAT(Orders(), ElementsAre("INIT:START", "HOLD", "CONT"));

    commands.Click(Command::StopAll);
    SetInput(StartInput, true);
    EXPECT_NEAR(SecondsUntilSaid("due"), 60, 0.5) << "without the hold of the run before";
}

TEST_F(Inputs, AStartInputNeverRunsHalfAProgram)
{
    config.ControlInputs[ControlInput::Start] = 1;
    engine.load.LoadRecentFile(Save("Method.tcf", Pumping(1, {})));
    Advance(100ms);
    commands.Click(Command::StopAll);
    Orders();
    Press(1);
    EXPECT_THAT(Orders(), ElementsAre("CLEAR", "TIME=0.00:SOLV=100.0,0.0,0.0", "TIME=0.00:VALUE=1.000", "INIT:START"));
}

TEST_F(Inputs, DigitalInControlLoadsStartsHoldsAndStops)
{
    Save("First.tcf", Pumping(1, {Say(5, "end")}));
    SaveSequence("Both.TCS", {"First.tcf", "First.tcf"});
    settings.InputControlInputs = {0, 5, 6};
    settings.InputControlFiles = {"", "", "Data\\Both.TCS"};
    settings.DigInStart = 1;
    settings.DigInHoldCont = 2;
    settings.DigInStop = 3;
    const auto firstEntry = AuditTexts().size();
    for (const int input : {5, 1, 6, 1, 6, 2, 2, 3}) {
        Press(input);
        Advance(1s);
    }

    const QString digIn = "DigitalInControl DigIn No. ";
    EXPECT_THAT(AuditTexts().mid(firstEntry).filter(digIn),
                ElementsAre(digIn + "5: load time control file", digIn + "6: load time control file Data\\Both.TCS",
                            digIn + "1: start time control file", digIn + "2: hold", digIn + "3: stop all"));
    EXPECT_EQ(Logged("Time Control Continue (" + digIn + "2: continue)"), 1);
    EXPECT_TRUE(engine.loaded.IsSequence());
    EXPECT_THAT(Results(), ElementsAre("First_0001.rfp"));
}

TEST_F(Inputs, TheBoardOwnsOnlyItsShareOfTheBitsAndNoneInDemoMode)
{
    AddInterface(devices::BraxtelDeviceNo::EventBox).Status = "IN(2) OUT(0)";
    board.Inputs = 0b1'0001;
    board.HeaterReady[2] = true;
    Advance(3s);
    EXPECT_EQ(devices.switches.DigitalInputBits, 0b10'0001);
    EXPECT_EQ(deviceStates.StateOf(DeviceKey::DigitalInput(6)), StateOn);
    EXPECT_EQ(deviceStates.StateOf(DeviceKey::HeaterReady(1)), StateOff);
    EXPECT_FALSE(devices.switches.HeaterNotReady[2]);

    settings.DemoMode = true;
    devices.outputs.SetDigitalOutput(1, true, {"Manual setting"});
    Advance(1s);
    EXPECT_TRUE(devices.switches.DigitalOutputStates[1] && devices.switches.HeaterNotReady[2]);
}

TEST_F(Inputs, FunctionKeysSwitchWhatTheyAreGiven)
{
    using Operation = FunctionKeyAction::Operation;
    config.ValveTable[3].Positions = 3;
    settings.FunctionKeys = {{{1, 2, Operation::Toggle}, {3, 5, Operation::Toggle}, {4, 11, Operation::On}}};
    for (const int key : {Qt::Key_F7, Qt::Key_F8, Qt::Key_F9, Qt::Key_F7, Qt::Key_F11})
        EXPECT_TRUE(engine.keys.HandleShortcutKeys(key));
    EXPECT_FALSE(engine.keys.HandleShortcutKeys(Qt::Key_F6));
    EXPECT_THAT(DailyLog(), ElementsAre("Injection Valve = Position 2 (Manual setting)",
                                        "Injection Valve = Position 1 (Manual setting)"));
    EXPECT_TRUE(!devices.switches.VirtualSwitches[2] && devices.switches.VirtualSwitches[5]);
}

TEST_F(Inputs, PeakCutKeysAskFirst)
{
    settings.PeakCutValve = FractionValve;
    settings.PeakCutPowerSwitch = 1;
    settings.PeakCutMessage = true;
    engine.keys.HandleShortcutKeys(Qt::Key_F10);
    EXPECT_FALSE(user.IsAsking());
    Method method = Pumping(1, {});
    method.Header.HoldStopsFlow = true;
    LoadAndStart(method);
    Orders();

    engine.keys.HandleShortcutKeys(Qt::Key_F11);
    EXPECT_EQ(user.LastText(), "Shortcut F11 pressed.\rContinue switching Peak Cut Valve and Powerswitch?");
    user.Reply(Answer::Yes);
    engine.keys.HandleShortcutKeys(Qt::Key_F12);
    user.Reply(Answer::No);
    EXPECT_TRUE(board.Valves[FractionValve] == Product && board.Outputs == 1);
    engine.keys.HandleShortcutKeys(Qt::Key_F10);
    user.Reply(Answer::Yes);
    EXPECT_THAT(DailyLog().last(2), ElementsAre("PeakCut ShortCut F10 pressed (Manual setting)", "Time Control Hold"));
    EXPECT_THAT(Orders(), ElementsAre("HOLD"));
}

} // namespace
} // namespace dv::run
