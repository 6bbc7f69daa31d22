#include "KATRO/KATRO.h"
#include "SetupRig.h"

namespace dv::test {
namespace {

using testing::ElementsAre;

struct ValveSetup : SetupRig {
    void Link(int valve, int output)
    {
        ChooseTab("tabValve", valve);
        Click("chkEditBoardLink");
        Click(Indexed("ChkPort", output));
    }

    std::vector<int> LinksOf(int number) const
    {
        return {config.BoardTable[number].Valves.begin() + 1, config.BoardTable[number].Valves.end()};
    }
};

TEST_F(ValveSetup, ALinkedValveSwitchesItsOutputOnTheSimulatedBoardAndNoOther)
{
    Write("DrovaneView.ini", "[Board]\r\nSimulated=1\r\n");
    setup.Open();
    Click("cmdBoardAddress(0)");
    Link(1, 3);
    EXPECT_EQ(Text("lblLinkedBoard") + Text("lblLinkedPort") + Text("lblLinkedValve(3)"), "Board 2Port 3( 1 )");
    Click("MExit");

    const QString path = folder.File(LoadedBoardLibrary::FileName);
    const auto fail = [](const Failure& failure) { ADD_FAILURE() << failure.Description; };
    LoadedBoardLibrary simulated(path, fail);
    simulated.DefineBoardex(board.Modules);
    simulated.SetValve(1, 2);
    SimulatedOutputs outputs{};
    SharedLibrary(path, fail).Call<void(SimulatedOutputs*)>("SimGetOutputs", &outputs);
    EXPECT_EQ(outputs.ValveModules[33], 0b100);
    EXPECT_EQ(outputs.ValveModules[32], 0);
}

TEST_F(ValveSetup, BothSidesOfALinkStayInStep)
{
    setup.Open();
    Link(1, 2);
    EXPECT_THAT(LinksOf(1), ElementsAre(0, 1, 3, 0, 0, 0, 0));
    EXPECT_EQ(config.ValveTable[2].Address, 0);

    Link(2, 7);
    Type("UpDownOutputs", "4");
    EXPECT_EQ(Text("lblLinkedPort"), "-");
    EXPECT_FALSE(IsEnabled("ChkPort(5)"));

    Click("ChkPort(4)");
    EXPECT_FALSE(user.IsAsking());
    Confirm("ChkPort(2)");
    EXPECT_EQ(user.LastText(), "Deselect Port 2 ?");
    EXPECT_EQ(config.ValveTable[1].Address, 0);
    EXPECT_THAT(LinksOf(1), ElementsAre(0, 0, 3, 0, 0, 0, 0));

    Type("UpDownNoOfValve", "2");
    EXPECT_THAT(LinksOf(1), testing::Each(0));
}

TEST_F(ValveSetup, EachBoardShowsItsOwnOutputs)
{
    config.BoardTable[16].Outputs = 0;
    setup.Open();
    Click("cmdBoardAddress(0)");
    EXPECT_EQ(Text("lblLinkedValve(1)"), "( - )");
    Click("cmdBoardAddress(1)");
    Click("cmdBoardAddress(2)");
    Choose("cboPortChip", 1);
    EXPECT_EQ(Text("lblBoardNo"), "Board 16");
    EXPECT_EQ(config.BoardTable[16].I2CAddress, 63);
    EXPECT_EQ(Text("UpDownOutputs"), "0");
    EXPECT_THAT(LinksOf(1), ElementsAre(1, 2, 3, 0, 0, 0, 0));
}

TEST_F(ValveSetup, ValvesAddedByTheCountBeginUnusedAndOnlyAStepUpNumbersTheNewOne)
{
    setup.Open();
    Type("UpDownNoOfValve", "2");
    Type("UpDownNoOfValve", "93");
    const ValveConfig added{.Configured = true, .Address = 1};
    for (const int valve : {3, 16, 93})
        EXPECT_EQ(config.ValveTable[valve], added) << valve;
    ChooseTab("tabValve", 16);
    EXPECT_EQ(config.ValveTable[16], added) << "showing a valve changes nothing of a new one";

    Type("UpDownNoOfValve", "2");
    Find<QSpinBox>(window, "UpDownNoOfValve").stepUp();
    EXPECT_EQ(config.ValveTable[3], (ValveConfig{.Configured = true, .Address = 3}));
    EXPECT_EQ(Text("lblLinkedBoard") + Text("lblLinkedPort"), "Board 1Port 3");
}

TEST_F(ValveSetup, TheCountRunsFromNoneTo99AndKeepsTheChoicesThatStillExist)
{
    setup.Open();
    Choose("cboWasteValve", 2);
    Choose("cboWasteValvePos", 1);
    Type("UpDownNoOfValve", "99");
    EXPECT_EQ(config.ValveTable[2].Address, 2) << "typing 99 must not pass through an empty table";
    EXPECT_EQ(Rows("cboStepValve").last(), "Valve 99 - ( 2 Positions )");
    EXPECT_EQ(Text("cboWasteValve") + Text("cboWasteValvePos"), "Transfer ValvePosition 2");
    EXPECT_EQ(devices.valvePanel.ValveNo(), 1);

    Choose("cboValveType", 5);
    Type("updValvePositions", "120");
    Go(Descriptions);
    ChooseTab("tabValveDescription", 99);
    EXPECT_EQ(Find<QSpinBox>(window, "updDescriptionValvePos").maximum(), 20);

    Type("UpDownNoOfValve", "0");
    EXPECT_EQ(Text("cboWasteValve"), " No Valves configured");
    Click("chkEditBoardLink");
    Click("ChkPort(1)");
    EXPECT_THAT(LinksOf(1), testing::Each(0));
    Click("MExit");
    EXPECT_EQ(Stored().Annotations.Waste.Valve, 0);
}

TEST_F(ValveSetup, LockingRulesAreEditedAtTheHighlightedRow)
{
    const auto selected = [&] { return SelectedRow(Find<QTableView>(window, "grdValveLocking")); };
    config.ValveLockings = {{1, 2, 2, 1}, {7, 1, 2, 9}, {3, 1, 1, 2}};
    setup.Open();
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(Rows("grdValveLocking")[1],
              "If|Valve 7 - ( 2 Positions )|=|Position 1|then not|Fraction Valve|=|Position 9");

    Choose("grdValveLocking", 1);
    EXPECT_EQ(Text("cboLockingValve1") + Text("cboLockingValve2") + Text("cboLockingPosition2"), "Fraction Valve");
    Choose("grdValveLocking", 2);
    Choose("cboLockingPosition1", 1);
    Click("cmdOverwriteLocking");
    EXPECT_EQ(config.ValveLockings[2], (ValveLockingRule{3, 2, 1, 2}));
    Click("cmdDeleteLocking");
    EXPECT_EQ(selected(), 1);
    Click("cmdDeleteLocking");
    Click("cmdDeleteLocking");
    EXPECT_EQ(user.Beeps, 0);
    Click("cmdOverwriteLocking");
    Click("cmdDeleteLocking");
    EXPECT_EQ(user.Beeps, 2);

    for (int rule = 0; rule <= MaxLockingRules; ++rule)
        Click("cmdInsertLocking");
    EXPECT_EQ(config.ValveLockings.size(), 50u);
    EXPECT_EQ(selected(), 49);
    EXPECT_EQ(user.LastText(), "No more Valve Lockings available !");
}

} // namespace
} // namespace dv::test
