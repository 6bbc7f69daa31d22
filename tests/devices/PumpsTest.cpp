#include "DevicesTest.h"

namespace dv::devices {
namespace {

using method::ProgrammingMode;

TEST(PumpProgram, AFlowChangeInAVolumeMethodKeepsTheCompositionOnItsCourse)
{
    const auto valve = method::MakeLine(2, TimeTableFunction::ValvePosition, method::ValveLine{});
    const QStringList rows{"TIME=0.00:SOLV=0.0,100.0,0.0",   "TIME=0.00:VALUE=4.000",
                           "TIME=150.00:VALUE=1.000",        "TIME=150.00:SOLV=50.0,50.0,0.0",
                           "TIME=750.00:SOLV=100.0,0.0,0.0", "TIME=870.00:VALUE=3.000"};
    for (const float firstFlow : {4.f, method::FlowLine::Flash}) {
        const auto method =
            MethodOf({Solvents(0, 0), Flow(0, firstFlow), valve, Flow(10, 1), Solvents(20, 100), Flow(22, 3)},
                     ProgrammingMode::Volume);
        EXPECT_EQ(PumpProgramRows(method, Pump::Major, 4), rows);
        EXPECT_THAT(PumpProgramRows(method, Pump::Minor, 4), IsEmpty());
    }
}

TEST(PumpProgram, TheMinorPumpNeverBlendsTowardsALineOfTheMajorOne)
{
    const auto method = MethodOf({Solvents(0, 0), Flow(0, 1), Solvents(0, 80, Pump::Minor), Flow(1, 1),
                                  Flow(2, 5, Pump::Minor), Solvents(4, 100)},
                                 ProgrammingMode::Volume);
    EXPECT_THAT(PumpProgramRows(method, Pump::Minor, 1),
                ElementsAre("TIME=0.00:SOLV=80.0,20.0,0.0", "TIME=120.00:VALUE=5.000"));
}

using PumpSystems = DevicesTest;

TEST_F(PumpSystems, AMethodWithoutCompositionClearsOnlyAnEarlierProgram)
{
    const auto download = [&](const method::Method& method) {
        devices.download.SendTimeTable(method);
        Settle();
        EXPECT_FALSE(devices.progress.OperationInProgress());
        return majorPump.TakeOrders();
    };
    method::Method flash = MethodOf({Solvents(0, 100), Flow(0, method::FlowLine::Flash)});
    flash.Header.StartPumpsOnLoad = true;
    Major().Flow = 2.5;

    EXPECT_THAT(download(MethodOf({Flow(0, 1)})), IsEmpty());
    EXPECT_THAT(download(flash), ElementsAre("CLEAR", "TIME=0.00:SOLV=100.0,0.0,0.0", "TIME=0.00:VALUE=2.500", "INIT"));
    EXPECT_TRUE(devices.download.FlashFlowInTable() && Major().Running);
    EXPECT_THAT(download(MethodOf({Flow(0, 1)})), ElementsAre("CLEAR"));
    EXPECT_FALSE(devices.download.FlashFlowInTable());
}

TEST_F(PumpSystems, ADownloadWaitsItsTurnUnlessAllIsStoppedMeanwhile)
{
    const auto startBehindABatch = [&] {
        devices.ring.SendBatch("Other", [&] { Queue("OTHER"); });
        devices.download.SendTimeTable(MethodOf({Solvents(0, 100)}), 0, [&] { devices.pumps.StartPrograms(); });
    };
    startBehindABatch();
    EXPECT_FALSE(Major().Running);
    Settle();
    EXPECT_THAT(majorPump.TakeOrders(), ElementsAre("OTHER", "CLEAR", "TIME=0.00:SOLV=100.0,0.0,0.0", "INIT:START"));

    startBehindABatch();
    devices.pumps.Stop();
    Settle();
    EXPECT_THAT(majorPump.TakeOrders(), ElementsAre("STOP"));
    EXPECT_EQ(deviceStates.StateOf(DeviceKey::PumpStatusMinor), StateOff);
}

TEST_F(PumpSystems, ASecondHoldDoesNotLoseTheFlow)
{
    Major().Flow = 4;
    devices.pumps.HoldPrograms(true);
    devices.pumps.HoldPrograms(true);
    EXPECT_EQ(Major().Flow, 0);
    devices.pumps.ContinuePrograms();
    Settle();
    EXPECT_EQ(Major().Flow, 4);
    EXPECT_THAT(majorPump.Commands, ElementsAre("HOLD", "VALUE=0", "HOLD", "VALUE=0", "VALUE=4.00", "CONT"));
}

using InstrumentPresets = DevicesTest;

TEST_F(InstrumentPresets, FollowTheInitialisationOfEveryInterface)
{
    auto& detector = AddInterface(BraxtelDeviceNo::UvDetector);
    auto& box = AddInterface(BraxtelDeviceNo::EventBox);
    devices.TakeBoardVersion("KATRO USB V2.0.0.0, no FW found");
    for (int zone = 1; zone <= HeatZoneCount; ++zone)
        config.PresetValues[Preset::HeatZone(zone)] = zone == 2 || zone >= 9 ? 40.5f : -500;
    board.Outputs = 0xFF;

    devices.presets.InitBraxtelInterfaces();
    devices.presets.SendBraxtelPresets();
    EXPECT_EQ(devices.progress.OperationText(), "Initializing Braxtel Interfaces");
    Settle();

    EXPECT_THAT(detector.Commands, ElementsAre("RESET", "ID", "WAVE=254:\r\nEMISSION=280"));
    EXPECT_THAT(box.Commands, ElementsAre("ID"));
    EXPECT_EQ(board.Outputs, 0x80);
    EXPECT_THAT(board.Calls.filter("set_temp"), ElementsAre("set_temp(40.5, 2)", "set_temp(40.5, 9)"));
    EXPECT_EQ(config.TemperatureSetpoints[10], 40);
    EXPECT_EQ(board.Wavelength, 0);
}

TEST_F(InstrumentPresets, OfAVoltageControlledPumpGiveItsMillivoltsPerMillilitre)
{
    const auto sent = [&] {
        devices.presets.SendBraxtelPresets();
        Settle();
        return majorPump.TakeOrders().join('|');
    };
    auto& presets = config.PresetValues;
    settings.MajorControl = PumpControlMode::VoltageBraxtel;
    config.GradientValves = {};
    presets[Preset::PressureOffset] = 10;
    presets[Preset::PressureFactor] = 0;
    const QString head = "VALUE=1.00:\r\nMAX=240.0:\r\nMIN=0:\r\nCYCLEV=4000:\r\n";
    EXPECT_EQ(sent(), head + "CYCLE=125.00000");
    EXPECT_EQ(board.Wavelength, 254);

    config.DifferentPumps[1] = true;
    presets[Preset::MaxFlow(1)] = 3;
    presets[Preset::MaxFlow(2)] = presets[Preset::MaxFlow(3)] = 0;
    EXPECT_EQ(sent(), head + "CYCLE1=1666.666667:\r\nCYCLE4=125.000000");
    presets[Preset::MaxFlow(4)] = 0;
    EXPECT_EQ(sent(), head + "CYCLE1=1666.666667:\r\n");
}

TEST_F(InstrumentPresets, ThatFailStillEndTheirBatch)
{
    config.PresetValues[Preset::Wavelength1] = 1e6;
    devices.presets.SendBraxtelPresets();
    Settle();
    EXPECT_THAT(user.LastText(), HasText("Error while Sending Presets to Braxtel Interfaces !\r("));
    EXPECT_EQ(majorPump.Commands.size(), 1);
    EXPECT_FALSE(devices.progress.OperationInProgress());
}

using BoardDevices = DevicesTest;

TEST_F(BoardDevices, SetPointsAreKeptAsTheBoardTakesThem)
{
    devices.setPoints.SetAnalogOutput(1, 2500);
    devices.setPoints.SetAnalogOutputByHand(2, 2500);
    devices.setPoints.SetAnalogOutput(9, 2500);
    EXPECT_EQ(board.DacValues, (std::map<int, int>{{1, 2048}, {2, 2047}}));
    EXPECT_EQ(config.DacValues[2], 2500);

    EXPECT_EQ(devices.setPoints.SetTemperature(1, 80), std::nullopt);
    EXPECT_EQ(devices.setPoints.SetTemperature(2, 500), 200);
    EXPECT_EQ(config.TemperatureSetpoints[1], 80);
    EXPECT_EQ(config.TemperatureSetpoints[2], 200);
}

TEST_F(BoardDevices, TheLampIsReadAsFarAsTheBoardsVersionsAllow)
{
    const auto check = [&](const QString& version, bool warn) {
        devices.TakeBoardVersion("KATRO USB V" + version);
        return devices.lamp.CheckUvLamp(warn);
    };
    board.UvLamp = {7385, 12, 8};
    board.Led = {61, 3, 125};
    EXPECT_EQ(check("2.2.6.0  Firmware V3.2", true).Kind, DetectorGlpKind::None);
    EXPECT_EQ(check("2.2.3.9  Firmware V3.15", true).Kind, DetectorGlpKind::None);

    const LampData led = check("2.2.6.0  Firmware V3.3", true);
    EXPECT_THAT(
        (std::array{led.DetectorHours, led.DetectorMinutes, led.DetectorModuleHours, led.DetectorModuleMinutes}),
        ElementsAre(1, 1, 2, 5));
    const LampData uv = check("2.2.4.0  Firmware V3.10", false);
    EXPECT_THAT((std::array{uv.DetectorHours, uv.DetectorMinutes, uv.UvLampIgnitions}), ElementsAre(2, 3, 12));
    EXPECT_THAT(user.Texts, IsEmpty());

    check("2.2.5.0  Firmware V3.10", true);
    EXPECT_THAT(user.LastText(), HasText("critically low"));
    EXPECT_THAT(AuditTexts(), testing::Contains("Intensity of UV Lamp is critically low (8%"));
}

} // namespace
} // namespace dv::devices
