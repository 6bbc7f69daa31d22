#include "AdapterRig.h"

namespace dv::braxtel {
namespace {

struct Pump : testing::Test, ConnectedRig {
    void StartPump()
    {
        Send("SOLV=100,0,0");
        Poll();
        ASSERT_TRUE(pump.Running);
        pump.TakeOrders();
    }
};

TEST_F(Pump, CommandsGoOutInOrderOfPriority)
{
    Send("STOP:SOLV=50,50,0:VALUE=2:MAX=300");
    Pass(0.1);
    EXPECT_EQ(pump.Received, "\r\n@GPST!\r\n@STOP!\r\n@SPRS 300 0 0!\r\n@SETF 1.00!\r\n@SRUN!");
    EXPECT_EQ(warnings, 0);

    Send("VALUE=11.2");
    EXPECT_EQ(pump.Flow, 5.6);
    EXPECT_EQ(warnings, 1);
}

TEST_F(Pump, SilentPumpIsAskedAgainAndGivenUpAtTheTenthMiss)
{
    std::vector<std::string> trace;
    adapter.RegisterOutput([&trace](const char* text) { trace.push_back(text); });
    pump.Behaves = Manner::Silent;
    for (int query = 0; query < 10; ++query)
        AwaitQuery();
    EXPECT_EQ(Ask("PUMP"), "OFF");
    AwaitQuery();
    EXPECT_EQ(Ask("PUMP"), "DISCONNECTED");
    EXPECT_EQ(trace, std::vector<std::string>(10, "\nPC->PUMP: \r\n@GPST!, PUMP->PC: <no response>"));

    pump.Behaves = Manner::Prompt;
    Poll();
    EXPECT_EQ(Ask("PUMP"), "OFF");
    EXPECT_EQ(trace.back(), "\nPC->PUMP: \r\n@GPST!, PUMP->PC: 0 0.00 0.0");
}

TEST(PumpTrouble, NoCommandIsLost)
{
    for (const Manner manner : {Manner::Silent, Manner::Garbled, Manner::Refusing}) {
        ConnectedRig rig;
        rig.pump.Behaves = manner;
        rig.Send("SOLV=100,0,0:VALUE=3");
        rig.Pass(5);
        EXPECT_GT(rig.pump.TakeOrders().size(), 4u);
        rig.pump.Behaves = Manner::Prompt;
        rig.Pass(3);
        EXPECT_THAT(rig.pump.TakeOrders(), ElementsAre("@SETF 3.00!", "@SRUN!"));
        EXPECT_EQ(rig.Ask("PRESS"), "35.2");
    }
}

TEST_F(Pump, FlowSetWhileTheLastIsAwaitedFollows)
{
    pump.Behaves = Manner::Late;
    Send("VALUE=2");
    Send("VALUE=0");
    Pass(1);
    EXPECT_THAT(pump.TakeOrders(), ElementsAre("@SETF 2.00!", "@SETF 0.00!"));
}

TEST_F(Pump, StrayAnswerDoesNotSettleAStopThatHasNotLeft)
{
    StartPump();
    adapter.PcInput("#1STOP:VALUE=2!");
    Cycle();
    adapter.DeviceInput("@OK!");
    Cycle();
    Pass(0.1);
    EXPECT_THAT(pump.TakeOrders(), ElementsAre("@STOP!", "@SETF 2.00!"));
}

TEST_F(Pump, PumpThatStoppedByItselfIsStartedAgain)
{
    StartPump();
    pump.Running = false;
    Poll();
    EXPECT_THAT(pump.TakeOrders(), ElementsAre("@SRUN!"));
}

TEST(PumpStop, DropsAStartThatIsStillWaiting)
{
    for (const char* stop : {"STOP", "RESET"}) {
        ConnectedRig rig;
        rig.pump.Behaves = Manner::Late;
        rig.Send("SOLV=100,0,0");
        rig.Send(stop);
        rig.Pass(5);
        EXPECT_THAT(rig.pump.TakeOrders(), ElementsAre("@SETF 1.00!", "@STOP!")) << stop;
    }
}

TEST_F(Pump, StatusUnderWayDoesNotUndoAStop)
{
    StartPump();
    pump.Behaves = Manner::Late;
    AwaitQuery();
    Send("STOP");
    Pass(0.3);
    EXPECT_EQ(Ask("PUMP"), "OFF");
    Pass(5);
    EXPECT_THAT(pump.TakeOrders(), ElementsAre("@STOP!"));
}

TEST_F(Pump, PumpThatRunsOutAfterAStopStaysStopped)
{
    StartPump();
    Send("STOP");
    pump.AlarmCode = 1;
    Poll();
    EXPECT_EQ(Ask("PUMP"), "ON");
    pump.AlarmCode.reset();
    Poll(3);
    EXPECT_EQ(Ask("PUMP"), "OFF");
    EXPECT_THAT(pump.TakeOrders(), ElementsAre("@STOP!"));
}

TEST_F(Pump, OverPressureShowsFromTheSeventhReadingInARow)
{
    Download({"TIME=0:VALUE=1", "INIT:START"});
    pump.Pressure = 260;
    Poll(6);
    pump.Pressure = 240;
    Poll();
    EXPECT_EQ(Ask("PRESS"), "240.0");
    pump.Pressure = 260;
    Poll(6);
    EXPECT_EQ(Ask("PRESS"), "249.0");
    EXPECT_EQ(Ask("TABLE"), "RUN");
    Poll();
    EXPECT_EQ(Ask("PRESS"), "260.0");
    EXPECT_EQ(Ask("PUMP"), "OVER");
    EXPECT_EQ(Ask("TABLE"), "HOLD");
}

TEST(PumpAlarm, EndsTheProgram)
{
    const std::tuple<int, int, const char*> cases[] = {{2, 7, "OVER"}, {3, 1, "UNDER"}, {4, 1, "P-FAIL"}};
    for (const auto& [code, answers, shown] : cases) {
        ConnectedRig rig;
        rig.Download({"TIME=0:VALUE=1", "INIT:START"});
        rig.pump.AlarmCode = code;
        rig.Poll(answers - 1);
        EXPECT_EQ(rig.Ask("PUMP"), "ON");
        rig.Poll();
        EXPECT_EQ(rig.Ask("PUMP"), shown);
        rig.Send("CONT");
        EXPECT_EQ(rig.Ask("TABLE"), "LOADED");
    }
}

TEST(StatusLine, IsReadOnlyInItsOwnForm)
{
    using namespace std::string_literals;
    const std::pair<std::string, const char*> cases[] = {
        {"1 1.00 35.2!", "35.2"},
        {"@1 1.\00000 3\0005.2!"s, "35.2"},
        {"1 1.00 135.2!", "135.2"},
        {"1 10.00  135!", "135.0"},
        {std::string(700, 'x') + "@1 1.00 35.2!", "35.2"},
        {"1 1 35!", "0.0"},
        {"11 1.0 35.2!", "0.0"},
        {"1 1.00 135.2 7!", "0.0"},
        {"1 1.00 135.2bar!", "0.0"},
        {"1 1.0 3 frm!", "0.0"},
    };
    for (const auto& [line, pressure] : cases) {
        AdapterRig rig;
        rig.pump.Behaves = Manner::Silent;
        rig.AwaitQuery();
        rig.adapter.DeviceInput(line);
        EXPECT_EQ(rig.Ask("PRESS"), pressure) << line;
    }
}

} // namespace
} // namespace dv::braxtel
