#include "support/Windows.h"
#include "ManualRig.h"
#include "manualcontrol/ui/ContainerPicture.h"
#include "manualcontrol/ui/ManualWindows.h"

#include <QClipboard>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTest>

namespace dv::test {
namespace {

struct ManualWindowsTest : ManualRig {
    QStringList Orders()
    {
        Settle();
        return majorPump.TakeOrders();
    }

    void Enter(QWidget& window, const QString& box, const QString& text, const QString& button = "cmdOk")
    {
        Type(window, box, text);
        Click(window, button);
    }

    ManualWindows windows{ground, devices, manual};
};

TEST_F(ManualWindowsTest, SolventCommandsAskWhereTheyShould)
{
    commands.Click(Command::SolventBMajorPump);
    EXPECT_THAT(Orders(), ElementsAre("SOLV=0.0,100.0,0.0"));

    runState.RunActive = true;
    commands.Click(Command::SolventAMajorPump);
    EXPECT_EQ(user.LastText(), "This Option will stop the pump Program !");
    user.Reply(Answer::Cancel);
    settings.SolventConfirm = true;
    commands.Click(Command::SolventDMajorPump);
    EXPECT_EQ(user.LastText(), "Start Pumps with 100% Solvent D ?");
    user.Reply(Answer::Yes);
    commands.Click(Command::SolventCMinorPump);
    user.Reply(Answer::Yes);
    EXPECT_THAT(Orders(), ElementsAre("SOLV=0.0,0.0,0.0"));
    EXPECT_THAT(devices.pumps.State(Pump::Minor).Solvents, ElementsAre(0, 0, 100, 0));

    commands.Click(Command::Autozero);
    EXPECT_EQ(board.Calls.last(), "auto_zero()");
    EXPECT_THAT(AuditTexts(), ElementsAre("Manual Autozero"));
}

TEST_F(ManualWindowsTest, NothingIsSentOrStoredWithoutTheRight)
{
    const FakeSyringePump& pump = AddDispenser(1);
    LogInAs("Guest", {});
    board.Calls.clear();
    const Configuration before = config;
    for (int key = static_cast<int>(Command::SolventAMajorPump); key <= static_cast<int>(Command::Voltage); ++key)
        commands.Click(static_cast<Command>(key));
    commands.Click(Command::LimiterValue);
    EXPECT_FALSE(windows.flowrate.isVisible() || windows.composition.isVisible() || windows.wavelength.isVisible() ||
                 windows.limiterValue.isVisible());
    ASSERT_TRUE(windows.temperature.isVisible() && windows.voltage.isVisible());
    Enter(windows.temperature, "txtTemperature", "80", "cmdSet");
    Enter(windows.voltage, "txtVoltage", "80", "cmdSet");

    windows.eventBox.show();
    Click(windows.eventBox, "bEvOutput(1)");
    Click(windows.eventBox, "bEvPulse(2)");
    EXPECT_FALSE(Find<QPushButton>(windows.eventBox, "bEvOutput(1)").isChecked());
    windows.dispenser.show();
    for (const QString button : {"cHome", "cAsp", "cDisp", "cDose"})
        Click(windows.dispenser, button);
    emit Find(windows.dispenser, "Valve").customContextMenuRequested({});
    Click(windows.dispenser, "MPosition(2)");

    Advance(2s);
    EXPECT_EQ(user.Texts, QStringList(24, "You have no permission to Manual Device Control !"));
    EXPECT_THAT(Orders() + pump.Commands + board.Calls + DailyLog(), IsEmpty());
    EXPECT_TRUE(config == before);

    dispensers.SetDispenser({1, DispenserAction::Aspirate, 1000, 1, 10});
    Click(windows.dispenser, "cStop");
    EXPECT_THAT(pump.Commands, ElementsAre("TR"));
}

TEST_F(ManualWindowsTest, FlowIsKeptWithinThePumpsRange)
{
    QWidget& window = windows.flowrate;
    config.PresetValues[5] = 10;
    config.PresetValues[20] = 1;
    commands.Click(Command::FlowrateMajorPump);
    SavePicture(window, "frmFlowrate");
    Enter(window, "txtFlowrate", "10.1");
    Enter(window, "txtFlowrate", "-1");
    EXPECT_EQ(user.Beeps, 2);
    Type(window, "txtFlowrate", "2,5");
    QTest::keyClick(&Find(window, "txtFlowrate"), Qt::Key_Return);
    EXPECT_FALSE(window.isVisible());
    EXPECT_THAT(Orders(), ElementsAre("VALUE=2.50"));

    commands.Click(Command::FlowrateMinorPump);
    EXPECT_EQ(TextOf(window, "txtFlowrate"), "0.00");
    Enter(window, "txtFlowrate", "2");
    Enter(window, "txtFlowrate", "1");
    EXPECT_THAT(DailyLog(), ElementsAre("Flowrate Input Major Pump ( 2.50  ml/min )",
                                        "Flowrate Input Minor Pump ( 1.00  ml/min )"));
}

TEST_F(ManualWindowsTest, CompositionAlwaysAddsUpTo100)
{
    QWidget& window = windows.composition;
    commands.Click(Command::CompositionMajorPump);
    const struct {
        int Box;
        QString Typed, Shown;
        int Beeps;
    } steps[] = {
        {1, "100", "100 0.0 0.0 0.0", 0},   {1, "33.3", "33.3 66.7 0.0 0.0", 0}, {2, "66.7", "33.3 66.7 0.0 0.0", 0},
        {1, "60", "60.0 40.0 0.0 0.0", 0},  {2, "70", "60.0 40.0 0.0 0.0", 1},   {2, "150", "60.0 150 0.0 0.0", 2},
        {2, "30", "60.0 30.0 10.0 0.0", 2}, {3, "4", "60.0 30.0 4.0 6.0", 2},    {4, "1", "60.0 30.0 4.0 6.0", 2},
    };
    for (const auto& step : steps) {
        Type(window, Indexed("txtSolv", step.Box), step.Typed);
        QStringList shown;
        for (int box = 1; box <= SolventCount; ++box)
            shown += TextOf(window, Indexed("txtSolv", box));
        EXPECT_EQ(shown.join(' '), step.Shown);
        EXPECT_EQ(user.Beeps, step.Beeps) << step.Typed.toStdString();
    }
    SavePicture(window, "frmComposition");

    // Straight from the box to Ok.
    Find<QLineEdit>(window, "txtSolv(2)").setText("50");
    Click(window, "cmdOk");
    EXPECT_THAT(Orders(), IsEmpty());
    settings.SolventConfirm = true;
    Find<QLineEdit>(window, "txtSolv(3)").setText("7");
    Click(window, "cmdOk");
    EXPECT_EQ(user.LastText(), "Start Pumps with selected Composition ?");
    user.Reply(Answer::Yes);
    EXPECT_THAT(Orders(), ElementsAre("SOLV=60.0,30.0,7.0"));
}

TEST_F(ManualWindowsTest, WavelengthAndLimiter)
{
    commands.Click(Command::Wavelength1);
    Enter(windows.wavelength, "txtWavelength", "600");
    Enter(windows.wavelength, "txtWavelength", "254.5");
    EXPECT_EQ(board.Wavelength, 254);

    FakeBraxtel& detector = AddInterface(devices::BraxtelDeviceNo::UvDetector);
    commands.Click(Command::Wavelength1);
    EXPECT_EQ(TextOf(windows.wavelength, "txtWavelength"), "254");
    for (const QString text : {"-1", "40000", "600"})
        Enter(windows.wavelength, "txtWavelength", text);
    Settle();
    EXPECT_THAT(detector.TakeOrders(), ElementsAre("WAVE=600"));
    EXPECT_EQ(user.Beeps, 3);

    commands.Click(Command::LimiterValue);
    EXPECT_EQ(TextOf(windows.limiterValue, "Label"), "Limiter Value [ ml ] .......:");
    windows.limiterValue.close();
    devices.limiter.LimiterMode = LimiterSettings::Limit::Time;
    commands.Click(Command::LimiterValue);
    EXPECT_EQ(TextOf(windows.limiterValue, "Label"), "Limiter Value [ sec ] ......:");
    SavePicture(windows.limiterValue, "frmLimiterValue");
    Enter(windows.limiterValue, "txtLimiterValue", "45");
    EXPECT_EQ(devices.limiter.LimiterTime, 45);
    EXPECT_THAT(AuditTexts(), ElementsAre("Manual Wavelength 1 to 600 nm", "Manual Limiter Value input ( 45.0 sec )"));
}

TEST_F(ManualWindowsTest, SetPointsAreRecordedAsApplied)
{
    settings.TempZoneNames[2] = "Reactor";
    settings.AnalogOutputNames[3] = "Stirrer";
    board.HeaterPower[2] = 420;
    windows.temperature.Open(2);
    EXPECT_EQ(Find<QProgressBar>(windows.temperature, "Gauge1").value(), 42);
    Enter(windows.temperature, "txtTemperature", "80,5", "cmdSet");
    EXPECT_EQ(board.SetPoints[2], 80.5f);
    Enter(windows.temperature, "txtTemperature", "40000", "cmdSet");
    EXPECT_THAT(user.Texts, ElementsAre("Temperature exceeds temperature limit. Reactor set to 200 °C"));
    EXPECT_EQ(config.TemperatureSetpoints[2], 200);
    EXPECT_EQ(TextOf(windows.temperature, "txtTemperature"), "200");
    SavePicture(windows.temperature, "frmTemperature");

    windows.voltage.Open(3);
    Enter(windows.voltage, "txtVoltage", "2500", "cmdSet");
    EXPECT_EQ(board.DacValues[3], 2047);
    Enter(windows.voltage, "txtVoltage", "7000", "cmdSet");
    Choose(windows.voltage, "cboDAC_Channel", 0);
    EXPECT_EQ(TextOf(windows.voltage, "txtVoltage"), "0");
    EXPECT_EQ(config.DacValues[3], 5000);
    EXPECT_THAT(AuditTexts(), ElementsAre("Temperature Reactor = 80.5 °C (Manual setting)",
                                          "Temperature Reactor = 200 °C (Manual setting)",
                                          "Stirrer = 2500 mV (Manual setting)", "Stirrer = 5000 mV (Manual setting)"));
}

TEST_F(ManualWindowsTest, APulseEndsOnTimeWithTheWindowClosed)
{
    QWidget& window = windows.eventBox;
    config.DeviceDescriptions.OutputFlags[2] = true;
    config.DeviceDescriptions.OutputNames[2] = "Valve heater  ";
    devices.switches.InputStates[5] = true;
    settings.PulseLength = 1;
    clock.SetNow({2026, 3, 2, 23, 59, 59});
    window.show();
    EXPECT_TRUE(Find(window, "picEvInput(5)").property("lit").toBool());
    EXPECT_EQ(Find(window, "bEvPulse(2)").toolTip(), "Valve heater Pulse");

    Click(window, "bEvOutput(1)");
    Click(window, "bEvPulse(1)");
    Click(window, "bEvPulse(3)");
    SavePicture(window, "frmEventBox");
    window.close();
    Advance(950ms);
    EXPECT_EQ(board.Outputs, 0b101);
    Advance(50ms);
    EXPECT_EQ(board.Outputs, 0);
    EXPECT_THAT(AuditTexts(),
                ElementsAre("Manual setting Digital Output No. 1 = ON", "Manual setting Digital Output No. 3 = ON"));
}

TEST_F(ManualWindowsTest, ATabDrivesTheDispenserOfItsCaption)
{
    QWidget& window = windows.dispenser;
    const FakeSyringePump& first = AddDispenser(1);
    FakeSyringePump& third = AddDispenser(3, 14);
    window.show();
    auto& tabs = Find<QTabBar>(window, "TabStrip1");
    QTest::keyClick(&tabs, Qt::Key_Right);
    EXPECT_EQ(tabs.tabText(tabs.currentIndex()), "Dispenser 3");
    EXPECT_EQ(TextOf(window, "txtVolume"), "1000");
    EXPECT_FALSE(Find(window, "cStop").isEnabled());

    const std::tuple<QString, QString, QString> refusals[] = {{"txtVolume", "0", "250,5"},
                                                              {"txinSpeed", "0", "5000"},
                                                              {"txinSpeed", "50", "5000"},
                                                              {"txoutSpeed", "70000", "30000"}};
    for (const auto& [box, bad, good] : refusals) {
        Enter(window, box, bad, "cDose");
        EXPECT_EQ(Find<QLineEdit>(window, box).selectedText(), bad);
        Type(window, box, good);
    }
    Choose(window, "cboOutValve", 8);
    Enter(window, "txtDelay", "0.5", "cDose");
    EXPECT_THAT(AuditTexts(),
                ElementsAre("Dispenser 3 Doses 250 µl from 1 (5000 µl/min) to 9 (30000 µl/min) (Manual setting)"));
    EXPECT_EQ(RowsOf(window, "List1(3)").value(3), "3 DELAY30");

    AdvanceUntil([&] { return Find(window, "LEDDelay(3)").property("lit").toBool(); });
    EXPECT_EQ(Find(window, "Syringe").property("value"), 26);
    EXPECT_THAT(RowsOf(window, "List1(3)"), ElementsAre("4 /3O9R", "5 /3V2900R", "6 /3A0R"));
    emit Find(window, "Valve").customContextMenuRequested({});
    Click(window, "MPosition(4)");
    Finish(3);
    EXPECT_EQ(Find(window, "Valve").property("position"), 4);
    EXPECT_THAT(first.Commands, IsEmpty());

    third.BlocksAt = 15000;
    Enter(window, "txtVolume", "1500", "cDose");
    Advance(20s);
    EXPECT_EQ(TextOf(window, "ErrText(3)"), "Piston blocked !");
    EXPECT_EQ(user.LastText(), "Dispenser Piston blocked !");
    SavePicture(window, "frmDispenser");
}

TEST_F(ManualWindowsTest, SolventSettingsKeepWhatIsTypedAndWhatIsNot)
{
    QWidget& window = windows.solventSupply;
    SolventSupplySettings& supply = config.SolventSupply;
    supply = {.Names = {"", "Water", "Ethanol", "Acetonitrile"},
              .Total = {0, 2000, 1234, 1000},
              .WasteTotal = 10000,
              .Current = {0, 1500, 1234, 80},
              .WasteCurrent = 4000,
              .UnitFactor = 0,
              .RunUse = {0, 120, 45}};
    window.show();
    Click(window, "cmdMoreInfo");
    EXPECT_TRUE(Find<ContainerPicture>(window, "imgToolTip(3)").Shown().Alarmed);
    EXPECT_FALSE(Find<ContainerPicture>(window, "imgToolTip(4)").Shown().Alarmed);
    EXPECT_EQ(TextOf(window, "lblUsedPercent(1)"), "6");
    SavePicture(window, "frmSolventSupply");
    Find<QTabWidget>(window, "SolventTab").setCurrentIndex(1);
    SavePicture(window, "frmSolventSupply-settings");

    Click(window, "cmdUnitChange");
    Type(window, "txtActualVolume(3)", "2");
    Type(window, "txtTotalVolume(3)", "1.5");
    devices.pumps.SetFlow(Pump::Major, 10);
    devices.pumps.SetComposition(Pump::Major, 100, 0, 0);
    Advance(10min + 1s);
    EXPECT_EQ(TextOf(window, "txtActualVolume(1)"), "1.4");
    Choose(window, "SolvStopCombo", 1);
    Click(window, "cmdSave");
    EXPECT_NEAR(supply.Current[1], 1400, 0.1);
    EXPECT_EQ(supply.Current[2], 1234);
    EXPECT_FLOAT_EQ(supply.Current[3], 1500);
    EXPECT_EQ(supply.StopMode, SolventStopMode::HoldWithPumpStop);
    EXPECT_FALSE(ReadBytes("DrovaneView.cfg").isEmpty());

    Click(window, "cmdRefill");
    EXPECT_EQ(supply.Current, supply.Total);
    EXPECT_EQ(TextOf(window, "lblWastePercent"), "0");
    EXPECT_THAT(DailyLog(),
                ElementsAre("Solvent supply settings modified", "Solvent containers refilled, Waste emptied"));
}

TEST_F(ManualWindowsTest, TheMonitorShowsTakesOverAndGivesBackTheLines)
{
    QWidget& window = windows.serialMonitor;
    auto& terminal = Find<QPlainTextEdit>(window, "TerminalBox(0)");
    hardware.Wires[9].Unplugged = true;
    window.show();
    devices.pumps.SetFlow(Pump::Major, 2);
    EXPECT_THAT(Orders(), ElementsAre("VALUE=2.00"));
    EXPECT_TRUE(terminal.toPlainText().contains("#1VALUE=2.00! <OK>"));

    Click(window, "StopTimer");
    devices.pumps.SetFlow(Pump::Major, 3);
    QTest::keyClicks(&terminal, "#1ID!");
    Advance(3s);
    EXPECT_THAT(majorPump.TakeOrders(), ElementsAre("ID"));
    EXPECT_TRUE(terminal.toPlainText().contains("is TR200K"));
    EXPECT_FALSE(Find<QAction>(window, "COMPort9").isEnabled());
    SavePicture(window, "frmDebug");

    Click(window, "COMPort5");
    QGuiApplication::clipboard()->setText("abc");
    QTest::keyClick(&terminal, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&terminal, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&terminal, Qt::Key_Return);
    EXPECT_EQ(hardware.Wires[5].Sent, "ABC\r");
    hardware.Wires[5].Incoming = QByteArray(frmDebug::MaxCharacters, 'x') + "end";
    Advance(100ms);
    EXPECT_EQ(terminal.toPlainText(), QString(frmDebug::MaxCharacters - 3, 'x') + "end");

    Click(window, "ContinueTimer");
    EXPECT_THAT(Orders(), ElementsAre("VALUE=3.00"));
    EXPECT_FALSE(hardware.Wires[5].Open);
    Click(window, "StopTimer");
    window.close();
    devices.pumps.SetFlow(Pump::Major, 4);
    EXPECT_THAT(Orders(), ElementsAre("VALUE=4.00"));
}

} // namespace
} // namespace dv::test
