#include "SetupRig.h"

#include <QSignalSpy>

namespace dv::test {
namespace {

using security::Authority;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

struct Saving : SetupRig {
    /// Returns what the configuration must be once the edits are saved.
    Configuration EditEveryPage()
    {
        Configuration expected = config;
        Click("DispenserCheck(2)");
        Choose("cboDispenserAddress(2)", 10);
        Choose("cboDispenserPort(2)", 4);
        Type("tStopbits(9)", "7");
        Type("txtDispenserSyringe(2)", "12,5");
        Choose("cboSyrType(2)", 11);
        expected.DispenserTable[2] = {true, 11, 2, 5, 12, 12.5f};
        Choose("cboControlInput", 1);
        Type("updControlInput", "4");
        expected.ControlInputs[ControlInput::Start] = 4;
        ChooseTab("tabValve", 3);
        Choose("cboValveType", 6);
        Choose("cboValvePort", 17);
        Type("updValvePositions", "6");
        expected.ValveTable[3] = {true, 3, 6, ValveDriveType::Vici, 18};

        Go(Presets);
        Type("txtPreset(0)", "4,5");
        Type("txtPreset(43)", "80");
        Click("chkGradientValves(1)");
        expected.PresetValues[0] = 4.5f;
        expected.PresetValues[Preset::HeatZone(10)] = 80;
        expected.GradientValves[1] = false;

        Go(Limiter);
        Click("chkLimiterActivation(3)");
        Click("chkLimiterActivation(1)");
        Choose("cboLimiterActivationValve", 2);
        Choose("cboLimiterActivationValvePos", 5);
        Choose("cboLimiterTimeUnit", 2);
        Type("txtLimiterTime", "1.5");
        Click("optLimitType(1)");
        expected.Limiter = {.ActivationSource = LimiterSettings::Source::Valve,
                            .ActivationValve = 2,
                            .ActivationValvePosition = 5,
                            .LimitType = LimiterSettings::Limit::Time,
                            .TimeUnit = 2,
                            .MaxTime = 5400};

        Go(Annotation);
        Type("txtAnnotation(2)", " Product ");
        Click("optWasteDevice(4)");
        Choose("cboWasteEvIn", 6);
        Choose("cboWasteEvInState", 1);
        expected.Annotations.Fraction.Text = "Product";
        expected.Annotations.Waste.Kind = AnnotationEntry::Trigger::DigitalInput;
        expected.Annotations.Waste.Input = 6;
        expected.Annotations.Waste.InputState = true;

        Go(Descriptions);
        ChooseTab("tabEvOutDescription", 3);
        Click("chkEvOutDescription(1)");
        Type("txtDescriptionEvOut", "Vacuum");
        Type("updDescriptionValvePos", "2");
        Type("txtDescriptionValvePos", "Column");
        expected.DeviceDescriptions.OutputFlags[3] = true;
        expected.DeviceDescriptions.OutputNames[3] = "Vacuum";
        expected.ValvePositionNames[1][2] = "Column";

        Go(UserChannel);
        Choose("cboUserChannelOperation(1)", 4);
        Choose("cboUserChannel(2)", 8);
        Type("txtUserFactor(1)", "0,5");
        Type("txtUserFactor(3)", "1.0000 e-03");
        expected.UserChannel.Operations[1] = UserChannelDefinition::Operation::Divide;
        expected.UserChannel.Sources[2] = 8;
        expected.UserChannel.Coefficients = {0, 0.5f, 1, 0.001f};

        Go(DeadTime);
        ChooseTab("tabEvOutDeadValue", 7);
        Click("optEvOutDeadType(1)");
        Type("txtEvOutDeadTime", "99999");
        ChooseTab("tabValveDeadValue", 2);
        Type("txtValveDeadVolume", "1,5");
        expected.DeadTimes.Outputs[7] = {DeadTimeEntry::Type::Time, 32767};
        expected.DeadTimes.Valves[2].DeadVolume = 1.5f;

        Go(Locking);
        Choose("cboLockingValve2", 2);
        Choose("cboLockingPosition2", 3);
        Click("cmdInsertLocking");
        expected.ValveLockings = {{1, 1, 3, 4}};

        Go(Colours);
        Click("chkProgramColor(27)");
        Click("picProgramColor(32)");
        user.PickColour(Qt::darkBlue);
        expected.ProgramColours[ProgramColour::LastFunction].Flag = false;
        expected.ProgramColours[ProgramColour::DisplayBackground].Colour = Qt::darkBlue;

        Go(Channels);
        TypeInChannelCell(2, 0, "Gamma");
        TypeInChannelCell(2, 3, "2,5");
        expected.ChannelTable[2].Name = "Gamma";
        expected.ChannelTable[2].Factor = 2.5f;
        return expected;
    }

    /// What goes on in the program while the window is open.
    static void WorkMeanwhile(Configuration& records)
    {
        records.SolventSupply.Current[1] = 123;
        records.DacValues[2] = 700;
        records.Placement(WindowSlot::RunProtocol) = {true, QRect(10, 20, 300, 200)};
        records.ControlFileHistory = {"/data/FDG.tcf"};
        records.ChannelTable[2].Active = true;
    }

    void BlockSetupFile() const
    {
        QFile::remove(folder.File("DrovaneView.cfg"));
        Write("DrovaneView.cfg/in the way", "");
    }

    bool HasSnapshot() const { return QFile::exists(folder.File("DrovaneView.dat")); }
    bool AreSettingsWritable() const { return QFile::permissions(folder.SettingsFile()) & QFile::WriteOwner; }
};

TEST_F(Saving, EditsOfEveryPageAreStoredAndReachTheInstruments)
{
    setup.Open();
    Configuration expected = EditEveryPage();
    for (int page = Communication; page <= Validation; ++page) {
        Go(static_cast<Page>(page));
        QCoreApplication::sendPostedEvents();
        SavePicture(window, "setup" + QString::number(page));
    }
    WorkMeanwhile(config);
    WorkMeanwhile(expected);
    Click("MExit");

    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(Stored() == expected);
    EXPECT_THAT(DailyLog(), ElementsAre("Setup modified"));
    EXPECT_TRUE(hardware.Wires[5].Open);
    Settle();
    EXPECT_THAT(majorPump.TakeOrders(), Contains(HasText("VALUE=4.50")));
    EXPECT_EQ(LoggedErrors(), "");
}

TEST_F(Saving, LeavingWithoutSavingTakesBackTheEditsAndNothingElse)
{
    Configuration expected = config;
    WorkMeanwhile(expected);
    config.ValidatedFlag = expected.ValidatedFlag = true; // The snapshot was lost.
    setup.Open();
    EditEveryPage();
    WorkMeanwhile(config);
    Confirm("MBackupSetup");
    Click("MCancel");

    EXPECT_TRUE(config == expected);
    EXPECT_FALSE(store.Validated());
    setup.Open();
    Click("MExit");
    EXPECT_TRUE(Stored() == expected);
}

TEST_F(Saving, WithoutAnEditNoValueChanges)
{
    config.PresetValues[Preset::PressureFactor] = 1.00000012f;
    config.DispenserTable[1].Enabled = true;
    config.Limiter.VolumeUnit = 2;
    config.Limiter.MaxVolume = 2.5f;
    config.Limiter.ActivationOutput = -1;
    config.Annotations.Waste.ValvePosition = 1;
    config.UserChannel.Coefficients[1] = config.ChannelTable[4].Factor = 0.123456f;
    config.DeadTimes.Valves[1].DeadVolume = config.DeadTimes.Collector.DeadVolume = 0.126f;
    config.BoardTable[1].Outputs = 2;
    const Configuration before = config;

    setup.Open();
    EXPECT_EQ(Text("txtLimiterVolume"), "0.00");
    EXPECT_EQ(Text("txtUserFactor(1)"), "1.2346 e-01");
    Go(Channels);
    TypeInChannelCell(4, 3, " 1.2346e-01");
    Click("MExit");

    EXPECT_TRUE(Stored() == before);
}

TEST_F(Saving, TheCloseBoxAsksAndASecondPressSavesOnlyWhatIsInForce)
{
    setup.Open();
    Type("txtPreset(0)", "7");
    Click("chkProgramColor(1)");
    setup.Open();
    EXPECT_FALSE(Stored().ProgramColours[1].Flag);
    EXPECT_EQ(Stored().PresetValues[0], 1);

    window.close();
    EXPECT_EQ(user.LastText(), "Save current changes ?");
    user.Reply(Answer::Cancel);
    EXPECT_EQ(Text("txtPreset(0)"), "7");
    Click("chkProgramColor(2)");
    window.close();
    user.Reply(Answer::No);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(config == Stored());
    EXPECT_THAT(DailyLog(), IsEmpty());

    LogInAs("Pierre", {});
    setup.Open();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(Saving, AFailedWriteIsReportedAndKeepsTheWindowAndTheValidatedState)
{
    setup.Open();
    Type("txtPreset(0)", "7");
    BlockSetupFile();
    Click("MExit");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(Text("txtPreset(0)"), "7");
    EXPECT_THAT(user.LastText(), HasText("Error while saving"));
    EXPECT_THAT(LoggedErrors(), HasText("ModSetup - SaveConfiguration"));

    Confirm("oValidate(0)");
    EXPECT_FALSE(store.Validated());
    EXPECT_FALSE(HasSnapshot());
}

TEST_F(Saving, ARestoredBackupIsShownExactlyAndStoredOnlyByASave)
{
    setup.Open();
    Confirm("MBackupSetup");
    Configuration backup = config;
    EditEveryPage();
    config.ToolbarButtonHidden[3] = true;
    Click("MExit");
    WorkMeanwhile(config);
    WorkMeanwhile(backup);
    const Configuration edited = config;

    setup.Open();
    Confirm("MRestoreSetup");
    EXPECT_THAT(Rows("grdValveLocking"), IsEmpty());
    EXPECT_FALSE(config.ToolbarButtonHidden[3]);
    Click("MCancel");
    EXPECT_TRUE(config == edited);

    setup.Open();
    Confirm("MRestoreSetup");
    Click("MExit");
    backup.TemperatureSetpoints = edited.TemperatureSetpoints;
    EXPECT_TRUE(Stored() == backup);
}

TEST_F(Saving, ValidationFreezesWhatWasTypedAndCanBeUndone)
{
    Write("DrovaneView.ini", "[Board]\r\n");
    settings.DemoMode = true;
    setup.Open();
    Type("txtPreset(0)", "7");
    Confirm("oValidate(0)");
    EXPECT_EQ(store.ValidatedCaption(), "Validated!");
    EXPECT_TRUE(HasSnapshot() && Stored().ValidatedFlag);
    EXPECT_FALSE(AreSettingsWritable() || IsEnabled("MExit") || IsEnabled("cmdExit") || IsEnabled("MBackupSetup"));
    EXPECT_EQ(Stored().PresetValues[0], 7);

    Click("oValidate(1)");
    EXPECT_FALSE(store.Validated() || HasSnapshot() || Stored().ValidatedFlag);
    EXPECT_TRUE(AreSettingsWritable() && IsEnabled("MExit"));

    Confirm("oValidate(0)");
    Type("txtPreset(0)", "8");
    window.close();
    user.Reply(Answer::Yes);
    EXPECT_EQ(user.LastText(), "Can not save changes in validated system, unvalidate and save?");
    user.Reply(Answer::Yes);
    EXPECT_FALSE(window.isVisible() || HasSnapshot() || Stored().ValidatedFlag);
    EXPECT_EQ(Stored().PresetValues[0], 8);
}

TEST_F(Saving, OnlyAnAdministratorCanStoreAChangeToAValidatedConfiguration)
{
    Configuration other = config;
    other.PrintOptions.DrawWidth = 5;
    other.PresetValues[0] = 9;
    ASSERT_TRUE(store.SaveConfiguration(SetupSource::Backup, other) && store.SetValidated(true));
    Configuration validated = config;
    LogInAs("Marie", Authority::ProgramSetup);

    setup.Open();
    EditEveryPage();
    WorkMeanwhile(config);
    WorkMeanwhile(validated);
    for (const char* way : {"MExit", "cmdExit", "MBackupSetup", "oValidate(1)"})
        Click(way);
    Go(Validation);
    EXPECT_TRUE(Find(window, "noAdmin").isVisible());
    SavePicture(window, "setupValidated");
    setup.Open();
    EXPECT_TRUE(Stored() == validated);
    setup.ShowChannelDialog(2);
    test::Click(dialog, "cmdOK");
    EXPECT_TRUE(Stored() == validated);

    Confirm("MRestoreSetup");
    EXPECT_TRUE(store.Validated());
    setup.Open();
    EXPECT_TRUE(Stored() == validated);
    window.close();
    user.Reply(Answer::Yes);
    EXPECT_EQ(user.LastText(), "Can not save Changes in Validated System, exit without saving ?");
    user.Reply(Answer::Cancel);

    setup.CloseForShutDown();
    store.SaveConfiguration();
    EXPECT_TRUE(Stored() == validated);
}

TEST_F(Saving, TheShutDownKeepsWhatIsInForce)
{
    setup.Open();
    Click("chkProgramColor(1)");
    setup.CloseForShutDown();
    EXPECT_FALSE(window.isVisible() || user.IsAsking() || config.ProgramColours[1].Flag);
    EXPECT_THAT(DailyLog(), ElementsAre("Setup modified"));
}

TEST_F(Saving, AnInterfaceMovedToATcpLinkIsSpokenToThere)
{
    FakeBraxtel remotePump;
    settings.SocketLinks[2] = {"pump", "2"};
    hardware.Plug(devices::LinkPort(2), remotePump);
    devices.ports.ConnectLinks();

    setup.Open();
    Choose("cboBraxtelPort(1)", 17);
    EXPECT_EQ(Text("cboBraxtelPort(1)"), "Winsock 2");
    Click("MExit");
    Settle();
    EXPECT_THAT(remotePump.TakeOrders(), Contains(HasText("VALUE=1.00")));
    EXPECT_FALSE(hardware.Wires[1].Open);
}

} // namespace
} // namespace dv::test
