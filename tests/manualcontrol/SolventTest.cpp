#include "ManualRig.h"

namespace dv::test {
namespace {

struct SolventTest : ManualRig {
    SolventTest()
    {
        supply = {.Names = {"", " Water ", "Ethanol"},
                  .Total = {0, 100, 100},
                  .WasteTotal = 1000,
                  .Current = {0, 100, 100},
                  .WarningLevel = 20,
                  .StopLevel = 10};
    }

    /// 70 % A and 30 % B at 10 ml/min.
    void StartPump()
    {
        devices.pumps.SetFlow(Pump::Major, 10);
        devices.pumps.SetComposition(Pump::Major, 70, 30, 0);
        Settle();
        majorPump.TakeOrders();
    }

    SolventSupplySettings& supply = config.SolventSupply;
};

TEST_F(SolventTest, BooksFromTheFirstTickAndOverMidnight)
{
    clock.SetNow({2026, 3, 2, 23, 59, 30});
    StartPump();
    AdvanceUntil([&] { return displays[Display::Volume].Text == "500 µl"; });
    Advance(57s);
    EXPECT_EQ(displays[Display::Volume].Text, "10.00 ml");
    EXPECT_NEAR(supply.Current[1], 93, 0.01);
    EXPECT_NEAR(supply.Current[2], 97, 0.01);
    EXPECT_NEAR(supply.WasteCurrent, 10, 0.01);

    devices.pumps.Stop();
    Advance(60s);
    ASSERT_TRUE(store.SaveConfiguration());
    Configuration restarted;
    ConfigurationStore(restarted, settings, folder, board, user, errors)
        .LoadConfiguration(SetupSource::SetupFile, nullptr, [](LoadOutcome) {});
    EXPECT_NEAR(restarted.SolventSupply.Current[1], 93, 0.01);
    EXPECT_NEAR(restarted.SolventSupply.WasteCurrent, 10, 0.01);
}

TEST_F(SolventTest, WhatTheLimiterCollectsIsNoWaste)
{
    config.Limiter = {.ActivationSource = LimiterSettings::Source::DigitalOutput, .ActivationOutputState = true};
    devices.limiter.LimiterVolume = 10;
    devices.outputs.SetDigitalOutput(1, true, {});
    StartPump();
    Advance(31s);
    EXPECT_NEAR(devices.limiter.FractionVolume(), 5, 0.2);
    EXPECT_EQ(supply.WasteCurrent, 0);
}

TEST_F(SolventTest, WarnsAndThenStopsWhenABottleRunsLow)
{
    supply.WarningEnabled = supply.StopEnabled = true;
    StartPump();
    Advance(10min);
    EXPECT_THAT(requests, IsEmpty()) << "bottles without capacity raise no alarm";

    AdvanceUntil([&] { return supply.AlarmOn; });
    EXPECT_EQ(supply.Percent[1], 20);
    AdvanceUntil([&] { return requests.last() != "Alarm"; });
    Advance(10s);
    EXPECT_EQ(requests.last(), "Solvent level low");
    EXPECT_EQ(supply.Percent[1], 10);
    EXPECT_EQ(majorPump.PumpState, "OFF");
    EXPECT_THAT(user.Texts, ElementsAre("Water level is under 10% !\rPumps are stopped !"));
}

TEST_F(SolventTest, HoldModeStopsTheFlowWhateverTheRunDoes)
{
    const QString held = "% !\rTime Control is in Hold and Pumps are stopped !";
    const struct {
        bool Running, Held, BottleLow;
        QStringList Requests;
        QString Text;
    } cases[] = {
        {true, false, true, {"Hold"}, "Ethanol level is under 10" + held},
        {true, true, true, {}, "Ethanol level is under 10" + held},
        {false, false, false, {}, "Waste level is over 90" + held},
        {false, false, true, {"Solvent level low"}, "Ethanol level is under 10% !\rPumps are stopped !"},
    };
    supply.StopEnabled = true;
    supply.StopMode = SolventStopMode::HoldWithPumpStop;
    for (const auto& each : cases) {
        supply.Current[2] = 50;
        supply.WasteCurrent = 0;
        requests.clear();
        StartPump();
        runState = {.RunActive = each.Running, .HoldActive = each.Held};
        (each.BottleLow ? supply.Current[2] : supply.WasteCurrent) = each.BottleLow ? 10 : 900;
        Advance(5s);
        EXPECT_EQ(requests, each.Requests);
        EXPECT_EQ(user.LastText(), each.Text);
        EXPECT_TRUE(majorPump.Flow == 0 || majorPump.PumpState == "OFF") << each.Text.toStdString();

        devices.pumps.ContinuePrograms();
        if (each.Running) {
            EXPECT_EQ(devices.pumps.State(Pump::Major).Flow, 10);
        }
    }
}

} // namespace
} // namespace dv::test
