#include "support/Windows.h"
#include "DevicesTest.h"
#include "devices/ui/LimiterLamps.h"
#include "devices/ui/ValveControls.h"
#include "devices/ui/frmOperationStatus.h"
#include "devices/ui/frmWinsockStatus.h"

#include <QProgressBar>

namespace dv::devices {
namespace {

using DeviceWindows = DevicesTest;
using test::Find;

TEST_F(DeviceWindows, EscSkipsTheAwaitedCommandOfABatchAndNothingDuringCalibration)
{
    frmOperationStatus window(devices.progress, devices.ring);
    devices.progress.StartOperationProgress("Calibrating");
    devices.progress.SetCounts(6, 24);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(Find<QProgressBar>(window, "objProgressBar").value(), 25);

    majorPump.Behaves = Manner::Silent;
    devices.presets.InitBraxtelInterfaces();
    devices.progress.End();
    Advance(TickInterval);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(test::TextOf(window, "lblOperation"), "Initializing Braxtel Interfaces");
    EXPECT_EQ(Find<QProgressBar>(window, "objProgressBar").value(), 50);
    test::SavePicture(window, "frmOperationStatus");

    majorPump.Behaves = Manner::Prompt;
    Settle();
    EXPECT_THAT(majorPump.Commands, ElementsAre("RESET", "ID"));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(DeviceWindows, TheLinksAreListedAndEscShortensTheWait)
{
    settings.SocketLinks[1] = {"192.168.0.21", "1"};
    settings.SocketLinks[4] = {"192.168.0.24", "4"};
    hardware.Wires[LinkPort(4)].Unplugged = true;
    frmWinsockStatus window(devices.links);
    devices.links.ConnectDeviceSockets([] {});
    Advance(2s);
    test::SavePicture(window, "frmWinsockStatus-waiting");
    QTest::keyPress(&window, Qt::Key_Escape);
    Advance(400ms);

    EXPECT_EQ(test::TextOf(window, "lblWinsockIP(4)"), "192.168.0.24     Port 4");
    EXPECT_FALSE(Find(window, "lblWinsockIP(2)").isVisible());
    EXPECT_EQ(Find(window, "imgChecked(1)").toolTip(), "Connected");
    EXPECT_EQ(Find(window, "imgChecked(4)").toolTip(), "Not connected");
    test::SavePicture(window, "frmWinsockStatus");
    Advance(1s);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(DeviceWindows, TheValvePanelFollowsItsValveAndNeedsTheRight)
{
    ValveControls controls(devices.valvePanel);
    controls.show();
    const auto label = [&] { return displays[Display::ValveControl].Text; };
    test::Type(controls, "ValveNo", "2");
    test::Type(controls, "ValvePos", "2");
    EXPECT_EQ(label(), "Valve 2            Position 2");
    test::SavePicture(controls, "ValveControls");

    LogInAs("Guest", {});
    test::Click(controls, "BValveSet");
    EXPECT_EQ(devices.valves.ValvePosition(2), 0);
    LogInAs("Marie", security::Authority::ManualDeviceControl);
    test::Click(controls, "BValveSet");
    EXPECT_EQ(board.Valves[2], 2);
    EXPECT_EQ(AuditTexts().last(), "Fraction Valve = Position 2 (Manual setting)");

    devices.valves.SetValvePosition(2, 1, {});
    EXPECT_EQ(Find<QSpinBox>(controls, "ValvePos").value(), 1);
    Find<QSpinBox>(controls, "ValvePos").stepDown();
    EXPECT_THAT(label(), HasText("Sync"));
    Find<QSpinBox>(controls, "ValveNo").stepBy(-2);
    test::Click(controls, "BValveSet");
    EXPECT_EQ(label(), "All Valves          Reset      ");
    EXPECT_EQ(DailyLog().last(), "Reset all Valves");
}

TEST_F(DeviceWindows, TheLimitersLampsFillFromTheLeft)
{
    LimiterLamps lamps(devices.limiter);
    const QImage dark = lamps.grab().toImage();
    config.Limiter.ActivationSource = LimiterSettings::Source::AuxiliaryOutput;
    devices.limiter.LimiterVolume = 10;
    devices.limiter.ApplyLimiter(0, 0);
    devices.limiter.ApplyLimiter(9, 1);

    const QImage lit = lamps.grab().toImage();
    for (int lamp = 1; lamp <= Limiter::LampCount; ++lamp) {
        const QPoint middle((2 * lamp - 1) * lit.width() / (2 * Limiter::LampCount), lit.height() / 2);
        EXPECT_EQ(lit.pixel(middle) != dark.pixel(middle), lamp <= 9) << lamp;
    }
    test::SavePicture(lamps, "LimiterLamps");
}

} // namespace
} // namespace dv::devices
