#include "DevicesTest.h"

namespace dv::devices {
namespace {

struct StatusAnswers : DevicesTest {
    void StartPump()
    {
        devices.pumps.SetFlow(Pump::Major, 2);
        devices.pumps.SetComposition(Pump::Major, 10, 20, 30);
        Settle();
        majorPump.TakeOrders();
    }

    QString Shown(Display item) const { return displays[item].Text; }
};

TEST_F(StatusAnswers, ReachThePumpStateAndTheReadOuts)
{
    config.PresetValues[Preset::PressureOffset] = 1;
    config.PresetValues[Preset::PressureFactor] = 2;
    StartPump();
    EXPECT_EQ(Major().Solvents, (Composition{10, 20, 30, 40}));
    majorPump.Solvents = {60, 25, 5};
    majorPump.Flow = 3.5;
    majorPump.Pressure = 12.5;
    Ask();

    EXPECT_EQ(Major().Solvents, (Composition{60, 25, 5, 10}));
    EXPECT_EQ(Major().Pressure, 26);
    EXPECT_EQ(Shown(Display::SolventD), "10.0 %");
    EXPECT_EQ(Shown(Display::Flowrate), "3.50 ml");
    EXPECT_EQ(Shown(Display::Pressure), "26.0 bar");
    for (const char* state : {"ON", "OFF", "P-FAIL", "DISCONNECTED"}) {
        majorPump.PumpState = state;
        Ask();
        EXPECT_EQ(Shown(Display::PumpStatus), state);
    }
    EXPECT_TRUE(Major().Running);
    EXPECT_THAT(user.Texts, IsEmpty());
}

TEST_F(StatusAnswers, ThatBreakOffKeepWhatWasRead)
{
    StartPump();
    runState.RunPosition = 1;
    majorPump.Status = "TABLE(RUN)\r\n\r\nPUMP(OVER)\x1B"
                       "CONTROL(FLOW)\rSOLV(70,5)\nnoise";
    Ask();
    EXPECT_EQ(Major().Solvents, (Composition{70, 5, 30, 40}));
    EXPECT_EQ(Major().Flow, 2);
    EXPECT_EQ(Shown(Display::ElapsedTime), "00:00:00");

    majorPump.Status = "noise";
    Ask();
    EXPECT_EQ(Shown(Display::ElapsedTime), "00:01:00");
    EXPECT_THAT(stopReasons, IsEmpty());
}

TEST_F(StatusAnswers, RaiseEachPressureAlarmOnce)
{
    const struct {
        bool RunActive;
        const char* State;
        float Pressure;
        QStringList Stops;
        QStringList Orders;
        const char* Message;
    } cases[] = {
        {false, "ON", 251, {"Over Pressure"}, {"STOP"}, "Over Pressure !\rPumps are stopped !"},
        {true, "OVER", 0, {"Over Pressure"}, {}, "Over Pressure !\rPumps are stopped !"},
        {true, "UNDER", 0, {"Under Pressure"}, {}, "Under Pressure !\rPumps are stopped !"},
        {true, "ON", 251, {}, {"HOLD", "VALUE=0"}, "Over Pressure !\rTime Control is in Hold and Pumps are stopped !"},
    };
    for (const auto& alarm : cases) {
        StartPump();
        runState.RunActive = alarm.RunActive;
        majorPump.PumpState = alarm.State;
        majorPump.Pressure = alarm.Pressure;
        Ask();
        Ask();
        EXPECT_EQ(std::exchange(stopReasons, {}), alarm.Stops);
        EXPECT_EQ(majorPump.TakeOrders(), alarm.Orders);
        EXPECT_THAT(std::exchange(user.Texts, {}), ElementsAre(alarm.Message));
    }
}

TEST_F(StatusAnswers, EnableTheRunButtons)
{
    const struct {
        const char* Table;
        float Position;
        bool SetsComposition, Start, HoldAndJump;
    } steps[] = {
        {"RUN", 0, true, true, true},    {"FULL", 0, true, true, true}, {"EMPTY", 0, true, false, false},
        {"HOLD", 0, true, true, false},  {"HOLD", 1, true, true, true}, {"LOADED", 1, true, true, false},
        {"EMPTY", 1, false, true, true},
    };
    StartPump();
    for (const auto& step : steps) {
        majorPump.Table = step.Table;
        runState.RunPosition = step.Position;
        setsComposition = step.SetsComposition;
        Ask();
        EXPECT_EQ(commands.IsEnabled(Command::StartTimeControl), step.Start) << step.Table;
        EXPECT_EQ(commands.IsEnabled(Command::HoldTimeControl), step.HoldAndJump) << step.Table;
        EXPECT_EQ(commands.IsEnabled(Command::JumpTTLine), step.HoldAndJump) << step.Table;
    }
}

TEST_F(StatusAnswers, ShowTheRunTimeInTurnWithAHoldOrAWait)
{
    EXPECT_EQ(ClockText(1.996f), "00:02:00");
    EXPECT_EQ(ClockText(125.5f), "02:05:30");

    runState.RunPosition = 1.5;
    runState.HoldActive = config.ElapsedTimeInMinutes = true;
    QStringList shown;
    for (const bool waiting : {false, false, true, true}) {
        waits = waiting;
        Ask();
        shown += Shown(Display::ElapsedTime);
    }
    EXPECT_THAT(shown, ElementsAre("Hold", "1.50", "Waiting", "1.50"));
}

TEST_F(StatusAnswers, OfTheEventBoxSetItsBitsAndNoOthers)
{
    auto& box = AddInterface(BraxtelDeviceNo::EventBox);
    devices.switches.DigitalInputBits = 0b1111'1111'0011;
    devices.switches.DigitalOutputBits = 0b0100'0000'0001;
    for (const char* status : {"IN(5) OUT(2)", "IN(x) OUT(1)", "IN(1) OUT(1"}) {
        box.Status = status;
        Ask();
        EXPECT_EQ(devices.switches.DigitalInputBits, 0b0000'0101'0011);
        EXPECT_EQ(devices.switches.DigitalOutputBits, 0b1000'0000'0001);
    }
    EXPECT_EQ(LoggedErrors().count("Serial Event Box"), 1);
}

TEST_F(StatusAnswers, OfTheMinorPumpComeThroughItsAdapter)
{
    UseAdapter(Pump::Minor);
    Advance(1s);
    devices.pumps.SetFlow(Pump::Minor, 3);
    devices.pumps.SetComposition(Pump::Minor, 100, 0, 0);
    Advance(5s);
    devices.pumps.State(Pump::Minor) = {};
    devices.ring.QueueCommand(BraxtelDeviceNo::MinorPump, "ASK", MessageType::Status);
    Settle();

    EXPECT_TRUE(devices.pumps.State(Pump::Minor).Running);
    EXPECT_EQ(devices.pumps.State(Pump::Minor).Flow, 3);
    EXPECT_EQ(Shown(Display::FlowController), "35.20 bar");
    EXPECT_THAT(majorPump.Commands, IsEmpty());
}

TEST_F(StatusAnswers, WithoutAPumpFollowTheProgramAndInventNoPressure)
{
    config.SerialDevices[1].Enabled = false;
    devices.download.SendTimeTable(MethodOf({Solvents(0, 100), Flow(0, 2), Solvents(10, 0), Flow(10, 7)}), 2);
    EXPECT_EQ(Major().Solvents[0], 100);
    EXPECT_EQ(Major().Flow, 2);
    devices.pumps.StartPrograms();
    Settle();
    devices.pumps.ShiftSimulatedProgram(1);
    runState.RunPosition = 3.5;
    Ask();

    EXPECT_EQ(Shown(Display::SolventB), "25.0 %");
    EXPECT_EQ(Major().Pressure, 0);
    EXPECT_EQ(majorPump.Received, "");
}

} // namespace
} // namespace dv::devices
