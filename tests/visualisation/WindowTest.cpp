#include "VisualisationTest.h"
#include "common/ui/WindowPlacements.h"
#include "method/LineParameters.h"

namespace dv::test {
namespace {

using namespace visualisation;
using dv::devices::Pump;
using Window = VisualisationTest;

TEST_F(Window, FollowsDevicesAndValuesAndKeepsThemOverARebuild)
{
    SavePicture(vis.window, "diagram-idle");
    const QImage toWaste = Look(FractionValve);
    EXPECT_FALSE(Item(FractionValve, 1).Visible);
    vis.window.close();
    devices.valves.SetValvePosition(1, 2, {});
    devices.valves.SetValvePosition(2, 2, {});
    deviceStates.ShowInformation("Collecting the product peak");
    devices.pumps.State(Pump::Major) = {.Running = true, .Solvents = {62.5, 37.5}, .Flow = 4, .Pressure = 118.4f};
    vis.window.show();
    vis.store.Edit([](Diagram&) {});

    EXPECT_NE(Look(FractionValve), toWaste);
    EXPECT_TRUE(Item(FractionValve, 1).Visible);
    EXPECT_EQ(Item("Information Display").Caption, "Collecting the product peak");
    EXPECT_EQ(Item("Value Solvent B").Caption, "37.5");
    EXPECT_EQ(Item("Value Pressure").Caption, "118.4 bar");
    EXPECT_EQ(Item("Value Channel 1").Caption, "412.50 mAU");
    SavePicture(vis.window, "diagram-100");
    Click(vis.window, "MZoom(1)");
    SavePicture(vis.window, "diagram-50");
    Click(vis.window, "MZoom(6)");

    devices.valves.SetValvePosition(2, 1, {});
    devices.pumps.SetFlow(Pump::Major, 2.5);
    vis.Tick();
    EXPECT_EQ(Look(FractionValve), toWaste);
    EXPECT_EQ(Item("Value Flowrate").Caption, "2.50 ml");
}

TEST_F(Window, BoardAndDispenserValuesReadInTheRegionsNumbersAndPumpValuesInPoints)
{
    vis.store.Edit([](Diagram& diagram) {
        for (const QString key : {"Value physical Channel 1", "Value physical Channel 7", "Value2 physical Channel 20",
                                  "Value Dispenser 1 remaining Time"})
            diagram.DeviceEntries.push_back({key, {{}}});
    });
    vis.store.Reclassify();
    board.PhysicalValues[1] = 12.3456f;
    board.PhysicalValues[7] = 12.3456f;
    board.PhysicalValues[20] = 0.5f;
    devices.pumps.SetFlow(Pump::Major, 2.5);
    QLocale::setDefault(QLocale(QLocale::German));
    vis.Tick();
    QLocale::setDefault(QLocale::system());

    EXPECT_EQ(Item("Value physical Channel 1").Caption, "12,346" + settings.PhysicalChannelUnits[1]);
    EXPECT_EQ(Item("Value physical Channel 7").Caption, "12,3" + settings.PhysicalChannelUnits[7]);
    EXPECT_EQ(Item("Value2 physical Channel 20").Caption, "0,50" + settings.PhysicalChannelUnits[20]);
    EXPECT_EQ(Item("Value Dispenser 1 remaining Time").Caption, "  0,00 min");
    EXPECT_EQ(Item("Value Flowrate").Caption, "2.50 ml");
}

TEST_F(Window, TheWidthIsTheZoom)
{
    const int menuHeight = vis.window.height() - 460;
    vis.window.close();
    config.Placement(WindowSlot::Visualisation).Geometry = {20, 40, 504, 346};
    WindowPlacements placements(config);
    placements.Track(vis.window, WindowSlot::Visualisation, WindowPlacements::Restore::PositionAndSize);
    vis.window.show();
    EXPECT_EQ(vis.window.windowTitle(), "Preparative HPLC.vis (70%)");
    EXPECT_TRUE(Find<QAction>(vis.window, "MZoom(3)").isChecked());

    const auto dragTo = [&](int width) {
        vis.window.resize(width, 700);
        QCoreApplication::processEvents();
        return vis.window.size() - QSize(0, menuHeight);
    };
    EXPECT_EQ(dragTo(540), QSize(540, 345));
    EXPECT_FALSE(Find<QAction>(vis.window, "MZoom(3)").isChecked());
    EXPECT_EQ(dragTo(716), QSize(720, 460));

    dragTo(400);
    vis.OpenExternal("C:\\Somewhere\\preparative hplc.VIS");
    EXPECT_EQ(vis.window.width(), 720);
    settings.DisableZoom = true;
    EXPECT_EQ(dragTo(400), QSize(720, 460));
}

TEST_F(Window, ADoubleClickStepsTheValveForWhoeverMay)
{
    LogInAs("Marie", security::Authority::ManualDeviceControl);
    for (const int position : {1, 2, 1}) {
        DoubleClickOn(Item(FractionValve));
        EXPECT_EQ(devices.valves.ValvePosition(2), position);
    }
    EXPECT_TRUE(AuditTexts().last().endsWith("(Manual Setting)"));
    ClickOn(Item("Detector Autozero ( RS232 )"));
    EXPECT_EQ(DailyLog().last(), "Manual Autozero");
    Click(vis.window, "MSetup");
    EXPECT_FALSE(vis.editorWindow.isVisible());

    LogInAs("Guest", {});
    DoubleClickOn(Item(FractionValve));
    ClickOn(Item(FractionValve), Qt::RightButton);
    EXPECT_EQ(Find<QAction>(vis.window, "MState(2)").text(), "Product");
    Click(vis.window, "MState(2)");
    EXPECT_EQ(devices.valves.ValvePosition(2), 1);
    EXPECT_EQ(user.LastText(), "You have no permission to Manual Device Control !");
}

TEST_F(Window, OutputsSwitchesAndButtonsAreOperatedButNoDeviceThatIsMissing)
{
    const QStringList keys{"Digital Output No. 5", "Virtual Switch 10",     "Set Temperature 10",
                           "Valve 0 ( 2 Pos )",    "Digital Output No. 13", "Virtual Switch 11"};
    QString layout = "\r\n";
    for (int index = 0; index < keys.size(); ++index)
        layout += QString("1,%1\r\n%2,%3,0,1,0\r\n").arg(keys[index]).arg(index).arg(index * 1200);
    ASSERT_TRUE(Load(layout.toLatin1()));
    for (const QString& key : keys.mid(3))
        DoubleClickOn(Item(key));
    EXPECT_EQ(DailyLog(), QStringList());
    EXPECT_EQ(LoggedErrors(), "");

    DoubleClickOn(Item(keys[1]));
    EXPECT_TRUE(devices.switches.VirtualSwitches[10]);
    ClickOn(Item(keys[0]), Qt::RightButton);
    Click(vis.window, "MState(3)");
    Find(vis.window, "MPopUp").close();
    EXPECT_TRUE(devices.switches.DigitalOutputStates[5]);
    Advance(Milliseconds(400));
    EXPECT_FALSE(devices.switches.DigitalOutputStates[5]);

    int zone = 0;
    QObject::connect(&vis.operation, &DeviceOperation::TemperatureWindowWanted, [&](int wanted) { zone = wanted; });
    const QImage released = Look(keys[2]);
    QTest::mousePress(&Canvas(), Qt::LeftButton, {}, Middle(Item(keys[2])));
    EXPECT_EQ(zone, 10);
    EXPECT_NE(Look(keys[2]), released);
    QTest::mouseRelease(&Canvas(), Qt::LeftButton);
    EXPECT_EQ(Look(keys[2]), released);
}

TEST_F(Window, TheSystemPresetTurnsTheValvesOnlyBehindThePresets)
{
    ASSERT_TRUE(Load("\r\n1,System Preset\r\n0,0,0,1,0\r\n"));
    const FakeValveDrive& drive = AddValveDrive(ValveDriveType::Rheodyne, 6, 8);
    PollsStatus = false;
    ClickOn(Item("System Preset"));
    for (int beat = 0; beat < 200 && drive.Position == 0; ++beat)
        Advance(devices::TickInterval);
    const QStringList orders = majorPump.TakeOrders();
    EXPECT_EQ(orders.mid(0, 2), (QStringList{"RESET", "ID"}));
    EXPECT_TRUE(orders.size() == 3 && orders[2].startsWith("VALUE=")) << orders.join(" | ");
    EXPECT_EQ(drive.Position, 1);
}

TEST_F(Window, ALabelsColourGoesIntoTheConfiguration)
{
    ClickOn(Item("Value Channel 2"), Qt::RightButton);
    Click(vis.window, "MState(1)");
    user.PickColour(Qt::yellow);
    EXPECT_EQ(config.DisplayTable[11].ForeColor, QColor(Qt::yellow));
    EXPECT_EQ(Item("Value Channel 2").Style.ForeColor, QColor(Qt::yellow));
    EXPECT_FALSE(vis.store.VisualisationChanged);
}

TEST_F(Window, AMissingBitmapIsReportedAndTheRestShown)
{
    QFile::remove(folder.File(ObjectFolder + "Pump.png"));
    vis.window.close();
    vis.window.show();
    EXPECT_TRUE(user.Texts.value(0).startsWith("Visualisation Error !\r(Pump.png"));
    EXPECT_TRUE(Item(FractionValve).Cells);
}

TEST_F(Window, SimulationShowsALineAndSendsNothing)
{
    using namespace method;
    using enum formats::TimeTableFunction;
    vis.store.Edit([](Diagram& diagram) {
        diagram.DeviceEntries.push_back({"Virtual Switch 3", {{.ObjectKind = NotificationKind}}});
        diagram.DeviceEntries.push_back({"Value Temperature 2", {{}}, "  0 °C"});
    });
    const auto show = [&](auto function, auto line) { vis.preview.ShowLineSettings(MakeLine(0, function, line), {}); };
    const QImage toWaste = Look(FractionValve);
    vis.SetSimulationMode(true);

    show(CompositionMajorPump, CompositionLine{{37.5, 62.5}});
    show(Temperature, TemperatureLine{80, 2});
    show(WaitForInputSignal, WaitLine{{SignalKind::VirtualSwitch, 3}, OutputState::On});
    show(ValvePosition, ValveLine{2, 2});
    vis.Tick();
    EXPECT_EQ(Item("Value Solvent B").Caption, "62.5");
    EXPECT_EQ(Item("Value Temperature 2").Caption, "80 °C");
    EXPECT_TRUE(Item("Virtual Switch 3").Visible);
    EXPECT_NE(Look(FractionValve), toWaste);
    for (const std::size_t frames : {2, 0, 2, 0}) {
        vis.preview.BlinkChangedObjects();
        EXPECT_EQ(vis.scene.Highlighted().size(), frames);
    }
    show(ValvePosition, ValveLine{2, ValveLine::NextPosition});
    vis.preview.BlinkChangedObjects();
    EXPECT_TRUE(vis.scene.Highlighted().empty());

    EXPECT_TRUE(devices.ring.IsEmpty());
    EXPECT_EQ(devices.valves.ValvePosition(2), 0);
    vis.SetSimulationMode(false);
    EXPECT_EQ(Look(FractionValve), toWaste);
    EXPECT_EQ(Item("Value Solvent B").Caption, "0.0");
}

} // namespace
} // namespace dv::test
