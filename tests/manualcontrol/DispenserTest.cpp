#include "ManualRig.h"

namespace dv::test {
namespace {

using enum DispenserAction;
using Manner = AnsweringInstrument::Manner;

struct DispenserTest : ManualRig {
    /// From port 2 at 10 s a stroke, to port 6 at 20 s.
    void Set(DispenserAction action, float volume = 0, float delay = 0, int dispenser = 1)
    {
        dispensers.SetDispenser({dispenser, action, volume, 2, 10, 6, 20, delay});
    }

    FakeSyringePump& pump = AddDispenser(1);
};

TEST(SyringePumpTest, FramesFollowTheSyringeType)
{
    const auto model = [](int type) { return *SyringeModelOf(type); };
    const std::pair<QByteArray, QByteArray> frames[] = {
        {SpeedFrame(1, model(15), 50), "/1S600R\r"},         {SpeedFrame(1, model(15), 1000), "/1S58R\r"},
        {SpeedFrame(1, model(15), 5000), "/1S20R\r"},        {ValveFrame(1, model(2), 2, 1), "/1IR\r\n"},
        {ValveFrame(1, model(2), 1, 5), "/1OR\r\n"},         {ValveFrame(12, model(14), 1, 3), "/12I3R\r"},
        {ValveFrame(1, model(14), 1, 5), "/1O5R\r"},         {ValveFrame(1, model(14), 5, 1), "/1I1R\r"},
        {ValveFrame(1, model(14), 5, 5), "/1O5R\r"},         {InitFrame(1, model(1), {1, 8, 0}), "/1Z0N1R\r\n"},
        {InitFrame(1, model(1), {2, 1, 1}), "/1Y1N1R\r\n"},  {InitFrame(1, model(7), {1, 0, 2}), "/1Z2N2R\r\n"},
        {InitFrame(1, model(10), {3, 4, 2}), "/1Z1N1R\r\n"}, {InitFrame(1, model(15), {}), "/1Z8R\r\n"},
    };
    for (const auto& [built, expected] : frames)
        EXPECT_EQ(built, expected);
}

TEST_F(DispenserTest, StartUpInitialisesAsTheSettingsFileSays)
{
    FakeSyringePump& second = AddDispenser(2);
    Write("DrovaneView.ini", "[Dispenser2]\r\nStartpositionen=3,5\r\nForce=0\r\n");
    store.SaveConfiguration();
    dispensers.InitAllDispensers();
    Finish(1);
    Finish(2);
    EXPECT_THAT(pump.Commands, ElementsAre("Z1,1,1N1R"));
    EXPECT_THAT(second.Commands, ElementsAre("Z0,3,5N1R"));
    EXPECT_EQ(deviceStates.StateOf("Dispenser Valve 2 ( 6 Pos )"), 5);
}

TEST_F(DispenserTest, DoseDeliversItsVolumeInStrokes)
{
    Set(Dose, 2500);
    EXPECT_EQ(dispensers.State(1).RemainingTime, 75);
    EXPECT_THAT(DailyLog(), ElementsAre(" Dispenser 1 Doses 2500 µl from 2 (6000 µl/min) to 6 (3000 µl/min)"));

    AdvanceUntil([&] { return pump.Targets.size() == 2 && pump.Position() < 12000; });
    EXPECT_NEAR(dispensers.State(1).ContentVolume, 500, 20);
    EXPECT_NEAR(dispensers.State(1).RemainingVolume, 2000, 20);
    EXPECT_NEAR(dispensers.State(1).RemainingTime, 55, 1);
    Finish();
    EXPECT_THAT(pump.Targets, ElementsAre(24000, 0, 24000, 0, 12000, 0));
    EXPECT_THAT(pump.Commands.first(6), ElementsAre("I2R", "V580R", "A24000R", "O6R", "V290R", "A0R"));
    EXPECT_EQ(deviceStates.StateOf("Dispenser Valve 1 ( 6 Pos )"), 6);
    EXPECT_EQ(LoggedErrors(), "");
}

TEST_F(DispenserTest, DoseCountsWhatIsInTheSyringeAndLosesNoCommand)
{
    Set(Aspirate, 500);
    Set(Dose, 1600);
    Finish();
    EXPECT_THAT(pump.Targets, ElementsAre(12000, 24000, 0, 14400, 0));

    pump.Commands.clear();
    Set(Dose, 10000);
    EXPECT_EQ(dispensers[1].Pipeline.size(), 70);
    Finish();
    ASSERT_EQ(pump.Commands.size(), 60);
    for (int stroke = 0; stroke < 10; ++stroke)
        EXPECT_THAT(pump.Commands.mid(6 * stroke + 1, 5), ElementsAre("V580R", "A24000R", "O6R", "V290R", "A0R"));
}

TEST_F(DispenserTest, TheProtocolHasWhatWasReallyQueued)
{
    Set(Aspirate, 250);
    Set(Aspirate, 900);
    Set(Dispense, 1001);
    Set(Dispense, 800);
    Set(Dispense, 300);
    Finish();
    EXPECT_THAT(pump.Targets, ElementsAre(6000, 24000, 4800, 0));
    EXPECT_THAT(user.Texts, ElementsAre("Programmed volume of Dispenser 1 reduced to 750",
                                        "Volume 1001 exceeds syringesize of dispenser 1",
                                        "Programmed volume of Dispenser 1 reduced to 200"));
    EXPECT_THAT(DailyLog(), ElementsAre(" Dispenser 1 Aspirates 250 µl from 2 (6000 µl/min)",
                                        " Dispenser 1 Aspirates 750 µl from 2 (6000 µl/min)",
                                        " Dispenser 1 Dispenses 800 µl to 6 (3000 µl/min)",
                                        " Dispenser 1 Dispenses 200 µl to 6 (3000 µl/min)"));
}

TEST_F(DispenserTest, AnImpossibleRequestQueuesNothing)
{
    Set(Dose, 100, 0, 2);
    EXPECT_EQ(user.LastText(), "Selected dispenser not existing!");
    Set(Aspirate, -5);
    Set(Dose, 1e12f);
    dispensers.SetDispenser({1, Dose, 100, 1, 10, 2, 0});
    config.DispenserTable[1].SyringeVolume = 0;
    Set(Dose, 100);
    config.DispenserTable[1] = {true, 1, 1, DispenserPort, 0, 1000};
    Set(Dispense, 100);
    EXPECT_EQ(user.Texts.filter("ModCavro - SetDispenser: ").size(), 5);

    Advance(10s);
    EXPECT_EQ(user.Messages.back().Title, "Dispenser Control Error");
    EXPECT_EQ(user.Texts.size(), 7);
    EXPECT_THAT(pump.Commands, IsEmpty());
    EXPECT_THAT(DailyLog(), IsEmpty());
}

TEST_F(DispenserTest, ADelayEndsAlsoOverMidnight)
{
    clock.SetNow({2026, 3, 2, 23, 59, 40});
    Set(Dose, 100, 30);
    AdvanceUntil([&] { return dispensers.State(1).DelayRunning; });
    const Milliseconds begun = clock.Monotonic();
    AdvanceUntil([&] { return pump.Commands.contains("O6R"); });
    EXPECT_NEAR(InSeconds(clock.Monotonic() - begun), 32.7, 0.6);
}

TEST_F(DispenserTest, StopEndsTheMoveAtOnceAndTheNextStartsFromThere)
{
    Set(Dose, 2500);
    AdvanceUntil([&] { return pump.Position() > 6000; });
    pump.Commands.clear();
    dispensers.StopAllDispensers();
    EXPECT_THAT(pump.Commands, ElementsAre("TR"));
    const int rest = pump.Position();

    Set(Aspirate, 100);
    Finish();
    EXPECT_THAT(pump.Commands, ElementsAre("TR", "O2R", "V580R", "A" + QString::number(rest + 2400) + "R"));
    Set(Stop);
    EXPECT_EQ(pump.Commands.size(), 4) << "an idle dispenser is left alone";

    Set(Dose, 100, 600);
    AdvanceUntil([&] { return dispensers.State(1).DelayRunning; });
    Set(Stop);
    Advance(2s);
    EXPECT_TRUE(dispensers.IsIdle(1));
    EXPECT_EQ(pump.Commands.last(), "TR");
}

TEST_F(DispenserTest, StopIsRepeatedUntilTakenButAtMostFiveTimes)
{
    for (const auto& [refusals, sent] : {std::pair(2, 3), std::pair(100, 5)}) {
        Set(Aspirate, 400);
        AdvanceUntil([&] { return pump.IsMoving(); });
        pump.Commands.clear();
        pump.Overflows = refusals;
        Set(Stop);
        Finish();
        EXPECT_EQ(pump.Commands, QStringList(sent, "TR"));
        EXPECT_EQ(dispensers[1].CommandedSteps, pump.Position());
        EXPECT_EQ(LoggedErrors().contains("stop not confirmed"), sent == 5);
    }
}

TEST_F(DispenserTest, ABlockedPlungerHoldsTheRunUntilItIsInitialised)
{
    runState.RunActive = true;
    pump.BlocksAt = 5000;
    Set(Dose, 2000);
    Advance(60s);
    EXPECT_THAT(requests, ElementsAre("Hold"));
    EXPECT_THAT(user.Texts, ElementsAre("Dispenser Piston blocked !\rTime Control is in Hold and Pumps are stopped !"));
    EXPECT_EQ(pump.Commands.last(), "A24000R");
    EXPECT_FALSE(dispensers.IsIdle(1));

    runState.HoldActive = false;
    Advance(1s);
    EXPECT_THAT(requests, ElementsAre("Hold", "Hold")) << "a continue does not get past it";

    Set(Initialize);
    Set(Aspirate, 100);
    Finish();
    EXPECT_FALSE(dispensers.State(1).Blocked);
    EXPECT_EQ(pump.Position(), 2400);
}

TEST_F(DispenserTest, RecoversFromAnOverflowAndALostInitialisation)
{
    pump.Overflows = 1;
    Set(Aspirate, 100);
    Finish();
    EXPECT_THAT(pump.Commands, ElementsAre("I2R", "I2R", "V580R", "A2400R"));

    pump.Commands.clear();
    pump.Error = FakeSyringePump::NotInitialised;
    Set(Dispense, 50);
    Finish();
    EXPECT_THAT(pump.Commands, ElementsAre("O6R", "V290R", "A1200R", "Z1,1,1N1R"));
    EXPECT_EQ(dispensers[1].CommandedSteps, 0);
}

TEST_F(DispenserTest, AnUnansweredCommandIsReleasedAndLogged)
{
    for (const auto& [manner, port] : {std::pair(Manner::Silent, 3), std::pair(Manner::Garbled, 4)}) {
        pump.Behaves = manner;
        dispensers.QueueDispenserValve(1, port);
        Finish();
        EXPECT_TRUE(LoggedErrors().contains(QString("Dispenser 1: no answer to /1I%1R").arg(port)));
    }
}

TEST_F(DispenserTest, TwoDispensersShareAPort)
{
    // This type's acknowledgements say nothing, and its stroke is twice as many steps.
    FakeSyringePump& second = AddDispenser(2, 6);
    Set(Dose, 1500);
    Set(Dose, 300, 0, 2);
    Finish(1);
    Finish(2);
    EXPECT_THAT(pump.Targets, ElementsAre(24000, 0, 12000, 0));
    EXPECT_THAT(second.Targets, ElementsAre(14400, 0));

    // Waiting for a silent neighbour must not send the next command into a move.
    second.Behaves = Manner::Silent;
    pump.Commands.clear();
    Set(Dose, 1000);
    Finish();
    EXPECT_EQ(pump.Commands.size(), 6);

    second.Behaves = Manner::Prompt;
    Set(Aspirate, 1000);
    Set(Aspirate, 1000, 0, 2);
    AdvanceUntil([&] { return pump.Position() > 9000 && second.IsMoving(); });
    dispensers.StopAllDispensers();
    EXPECT_FALSE(pump.IsMoving() || second.IsMoving());
    Finish(1);
    Finish(2);
    EXPECT_EQ(dispensers[1].CommandedSteps, pump.Position());
    EXPECT_EQ(dispensers[2].CommandedSteps, second.Position());
}

TEST_F(DispenserTest, DemoModeGetsThroughWithoutAPump)
{
    settings.DemoMode = true;
    devices.ports.CloseAll();
    Set(Dose, 1500);
    Finish();
    EXPECT_EQ(pump.Received, "");
    EXPECT_EQ(LoggedErrors(), "");
}

} // namespace
} // namespace dv::test
