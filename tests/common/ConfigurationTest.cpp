#include "common/ConfigurationStore.h"
#include "common/SetupFile.h"
#include "support/FakeBoard.h"
#include "support/MemoryCeiling.h"
#include "support/Rig.h"

namespace dv {
namespace {

using test::HasText;
using testing::ElementsAre;

Configuration EditedConfiguration()
{
    Configuration config = FactoryConfiguration();
    config.DisplayTable[34] = {true, QColor(1, 2, 3), 34, 11, 11, true, 120};
    config.Placement(WindowSlot::Dispenser) = {true, QRect(-20, 30, 400, 300)};
    config.ChannelTable[18].Dimension = "µSv/h";
    config.ValveTable[3] = {true, 9, 6, ValveDriveType::Vici, 24};
    config.BoardTable[16] = {40, 3, 8, {0, 1, 2, 3}};
    config.ValveLockings = {{1, 2, 3, 1}};
    config.Limiter.ActivationOutput = -1;
    config.DeadTimes.Outputs[12] = {DeadTimeEntry::Type::Time, 15, 0.5f};
    config.UserChannel.Operations[7] = UserChannelDefinition::Operation::NotChosen;
    config.SolventSupply.StopMode = SolventStopMode::HoldWithPumpStop;
    config.IntegrationHistory = {"/данные/" + QString(300, 'x') + ".rfp"};
    config.ValidatedFlag = true;
    return config;
}

TEST(SetupFile, KeepsEveryRecordAndBeginsWithTheDisplayTable)
{
    const std::string bytes = EncodeSetupFile({ProgramVersion, EditedConfiguration()});
    EXPECT_TRUE(DecodeSetupFile(bytes)->Records == EditedConfiguration());

    formats::ByteReader in(bytes);
    EXPECT_EQ(in.Read<float>(), 5.07058f);
    in.Seek(4 + 34 * 18);
    EXPECT_EQ(in.Read<std::int16_t>(), -1);
    EXPECT_EQ(in.Read<float>(), 0x030201);
}

TEST(SetupFile, AnOlderVersionGetsTheDefaultsOfWhatItLacks)
{
    Configuration old = EditedConfiguration();
    old.PresetValues[Preset::HeatZone(7)] = 80;
    old.BoardTable[1].I2CAddress = 99;
    const Configuration read = DecodeSetupFile(EncodeSetupFile({5.04002f, old}))->Records;

    EXPECT_EQ(read.ValvePositionNames[2][2], "Position 2");
    EXPECT_EQ(read.DispenserNames[1], "Your name for \"Dispenser 1\"");
    EXPECT_FALSE(read.ValidatedFlag);
    EXPECT_EQ(read.BoardTable[16], BoardDefinition{});
    EXPECT_EQ(read.BoardTable[1].I2CAddress, 39);
    EXPECT_EQ(read.PresetValues[Preset::HeatZone(7)], -301);
}

TEST(SetupFile, ALinkToAValveThatIsGoneIsDropped)
{
    Configuration config = FactoryConfiguration();
    config.BoardTable[1].Valves[5] = config.BoardTable[12].Valves[1] = config.ValveCount + 1;
    EXPECT_EQ(DecodeSetupFile(EncodeSetupFile({ProgramVersion, config}))->Records.BoardTable,
              FactoryConfiguration().BoardTable);
}

TEST(SetupFile, ACutFileIsRefused)
{
    const std::string bytes = EncodeSetupFile({ProgramVersion, EditedConfiguration()});
    // Most of the file is names; DV_EXHAUSTIVE tries every length instead of a spread of them.
    const std::size_t step = qEnvironmentVariableIsSet("DV_EXHAUSTIVE") ? 1 : 499;
    for (std::size_t cut = 1; cut <= bytes.size(); cut += step)
        ASSERT_FALSE(DecodeSetupFile(std::string_view(bytes).substr(0, bytes.size() - cut))) << cut;
    EXPECT_FALSE(DecodeSetupFile({}));
}

struct Store : testing::Test, test::Rig {
    void Load(SetupSource source = SetupSource::SetupFile)
    {
        outcome.reset();
        store.LoadConfiguration(source, nullptr, [this](LoadOutcome result) { outcome = result; });
    }

    test::FakeBoard board{folder.AppPath};
    ConfigurationStore store{config, settings, folder, board, user, errors};
    std::optional<LoadOutcome> outcome;
};

TEST_F(Store, TheBackupComesBackAndReachesTheBoard)
{
    ASSERT_TRUE(store.SaveConfiguration(SetupSource::Backup, EditedConfiguration()));
    Load(SetupSource::Backup);
    EXPECT_EQ(outcome, LoadOutcome::Loaded);
    Configuration expected = EditedConfiguration();
    expected.ValidatedFlag = false;
    expected.IntegrationHistory.clear();
    EXPECT_TRUE(config == expected);
    ASSERT_EQ(board.Modules.size(), 16u);
    EXPECT_EQ(board.Modules.back(), config.BoardTable[16]);
}

TEST_F(Store, AnUnreadableFileChangesNothingAndIsKept)
{
    const QByteArray cut =
        QByteArray::fromStdString(EncodeSetupFile({ProgramVersion, EditedConfiguration()})).left(9000);
    Write("DrovaneView.cfg", cut);
    Load();
    EXPECT_EQ(outcome, LoadOutcome::Failed);
    EXPECT_TRUE(config == FactoryConfiguration());
    EXPECT_EQ(user.LastText(), "Error while loading DrovaneView-Setup-File !\r(Input past end of file)");
    EXPECT_EQ(LoggedErrors(),
              "02.03.26 / 10:00:00 -->  FUNCTION: ModSetup - LoadConfiguration , ERROR: Input past end of file\r\r\n");

    EXPECT_TRUE(store.SaveConfiguration());
    EXPECT_EQ(ReadBytes("DrovaneView.cfg.damaged"), cut);

    // The next one that is set aside takes the next number, spelt without a blank.
    Write("DrovaneView.cfg", cut.left(5000));
    Load();
    EXPECT_TRUE(store.SaveConfiguration());
    EXPECT_EQ(ReadBytes("DrovaneView.cfg.damaged"), cut);
    EXPECT_EQ(ReadBytes("DrovaneView.cfg.damaged2"), cut.left(5000));
}

TEST_F(Store, AFileThatDoesNotBeginWithAVersionIsRefusedUnread)
{
    Write("DrovaneView.cfg", QByteArray(4, '\0'));
    std::filesystem::resize_file(ToPath(folder.File("DrovaneView.cfg")), LargestSetupFile());
    {
        const test::MemoryCeiling ceiling(1 << 20);
        Load();
    }
    EXPECT_EQ(outcome, LoadOutcome::Failed);
    EXPECT_EQ(user.LastText(), "Error while loading DrovaneView-Setup-File !\r(The file is damaged)");
}

TEST_F(Store, ANewerFileIsTakenOnlyOnYes)
{
    Write("DrovaneView.cfg", QByteArray::fromStdString(EncodeSetupFile({5.08f, EditedConfiguration()}) + "more"));
    Load();
    user.Reply(Answer::No);
    EXPECT_EQ(outcome, LoadOutcome::Declined);
    EXPECT_TRUE(config == FactoryConfiguration());

    Load();
    user.Reply(Answer::Yes);
    EXPECT_TRUE(config == EditedConfiguration());
}

TEST_F(Store, AFailedSaveIsReportedAndLeavesTheOldFile)
{
    QFile::setPermissions(Write("DrovaneView.cfg", "old"), QFile::ReadOwner);
    EXPECT_FALSE(store.SaveConfiguration());
    EXPECT_EQ(ReadBytes("DrovaneView.cfg"), "old");
    EXPECT_THAT(user.LastText(), HasText("Error while saving"));
    EXPECT_THAT(LoggedErrors(), HasText("ModSetup - SaveConfiguration"));
}

TEST_F(Store, WithoutItsSnapshotOnlyAnAdministratorGoesOn)
{
    std::vector<bool> mayGoOn;
    const auto check = [&](bool administrator) {
        store.CheckValidatedState(administrator, [&](bool yes) { mayGoOn.push_back(yes); });
        user.CloseNotices();
    };
    Write("DrovaneView.ini", "[System]\r\n");
    ASSERT_TRUE(store.SetValidated(true));
    check(false);
    EXPECT_EQ(store.ValidatedCaption(), "Validated!");

    QFile::remove(folder.File("DrovaneView.dat"));
    check(true);
    check(false);
    EXPECT_THAT(mayGoOn, ElementsAre(true, true, false));
    EXPECT_FALSE(store.Validated());
    EXPECT_EQ(user.LastText(), "Revalidation not permitted, please contact your Admin");
}

TEST(Settings, AreReadFromTheirSections)
{
    const Settings settings(
        formats::IniFile("[mainwindow]\nDemoVersion=1\nSolventConfirm=2\nDisplayBackgroundColor=255\n"
                         "[PUMPS]\nMajorControl=SERIAL_BRAXTEL\nParameterChange=0\n"
                         "[WinsockPorts]\nPort2=pump, 4001\nPort3=lonely\n[F8]\nFunction=TOGGLE\n"
                         "[SerialPorts]\nCOM2=/dev/ttyUSB0\n[AnalysisArrangement]\nMinimized=2;18,19\n"));
    EXPECT_TRUE(settings.DemoMode);
    EXPECT_FALSE(settings.SolventConfirm);
    EXPECT_EQ(settings.DisplayBackgroundColor, QColor(Qt::red));
    EXPECT_EQ(settings.MajorControl, PumpControlMode::SerialBraxtel);
    EXPECT_FALSE(settings.ParameterChange);
    EXPECT_EQ(settings.SocketLinks[2].Port, "4001");
    EXPECT_FALSE(settings.SocketLinks[3].Enabled());
    EXPECT_EQ(settings.FunctionKeys[1].Function, FunctionKeyAction::Operation::Toggle);
    EXPECT_EQ(settings.SerialPorts[1] + settings.SerialPorts[2], "/dev/ttyS0/dev/ttyUSB0");
    EXPECT_EQ(std::ranges::count(settings.MinimizedChannels, true), 2);
    EXPECT_EQ(settings.PhysicalChannelUnits[7], " °C");
}

} // namespace
} // namespace dv
