#include "DevicesTest.h"
#include "devices/SystemHardware.h"
#include "support/InstrumentServers.h"

namespace dv::devices {
namespace {

/// The floor on the computer's own ports and sockets. Its ticks come from the event loop, five times as fast as usual.
struct RealLines : testing::Test, test::SecurityRig {
    RealLines()
    {
        QObject::connect(&ticks, &QTimer::timeout, [this] {
            clock.Advance(TickInterval);
            devices.Tick();
        });
        ticks.start(TickInterval / 5);
    }

    static bool Until(const std::function<bool()>& condition)
    {
        constexpr int PatienceMs = 60'000;
        return QTest::qWaitFor(condition, PatienceMs);
    }

    void Settle()
    {
        ASSERT_TRUE(Until([&] { return devices.ring.IsEmpty(); }));
    }

    void PlugIntoSerialPort(test::FakeInstrument& instrument)
    {
        settings.SerialPorts[1] = terminal.emplace(instrument).Device();
        ASSERT_TRUE(devices.ports.OpenSerialPorts());
    }

    void PlugIntoLink(test::FakeInstrument& instrument)
    {
        settings.SocketLinks[2] = {"127.0.0.1", socket.emplace(instrument).Port()};
        config.SerialDevices[1].Port = LinkPort(2);
        devices.ports.ConnectLinks();
        ASSERT_TRUE(Until([&] { return devices.ports.IsOpen(LinkPort(2)); }));
    }

    void StartGradient()
    {
        devices.presets.InitBraxtelInterfaces();
        devices.presets.SendBraxtelPresets();
        devices.download.SendTimeTable(MethodOf({Solvents(0, 100), Flow(0, 10), Solvents(5, 0)}), 0,
                                       [&] { devices.pumps.StartPrograms(); });
        Settle();
    }

    test::FakeBoard board;
    test::FakeBraxtel braxtel;
    test::FakePump pump;
    std::optional<test::TerminalServer> terminal;
    std::optional<test::SocketServer> socket;
    SystemHardware hardware{folder, errors};
    Devices devices{{hardware, board, config, settings, runState, clock, user, errors, commands, deviceStates, displays,
                     protocol, administration}};
    QTimer ticks;
};

struct BraxtelOver : RealLines, testing::WithParamInterface<std::string> {};

TEST_P(BraxtelOver, ARunReachesTheInterfaceByteForByteUntilItIsUnplugged)
{
    const bool overTcp = GetParam() == "Tcp";
    settings.MajorControl = PumpControlMode::SerialBraxtel;
    overTcp ? PlugIntoLink(braxtel) : PlugIntoSerialPort(braxtel);

    StartGradient();
    devices.answers.AskStatus();
    Settle();
    EXPECT_EQ(devices.pumps.State(Pump::Major).Pressure, 35);
    devices.pumps.HoldPrograms(true);
    devices.pumps.ContinuePrograms();
    devices.pumps.SetProgramTime(2.5);
    Settle();
    devices.pumps.Stop();
    Settle();

    EXPECT_EQ(braxtel.Received, "#1RESET!#1ID!"
                                "#1VALUE=1.00:\r\nMAX=250.0:\r\nMIN=0:\r\nCYCLEV=4000:\r\nCOMP=100:\r\nCYCLE=1000!"
                                "#1CLEAR!#1TIME=0.00:SOLV=100.0,0.0,0.0!#1TIME=0.00:VALUE=10.000!"
                                "#1TIME=300.00:SOLV=0.0,100.0,0.0!#1INIT:START!#1ASK!"
                                "#1HOLD!#1VALUE=0!#1VALUE=10.00!#1CONT!#1SETTIME=150!#1STOP!");
    EXPECT_THAT(user.Texts, IsEmpty());

    terminal.reset();
    socket.reset();
    ASSERT_TRUE(Until([&] { return !LoggedErrors().isEmpty(); }));
    EXPECT_THAT(LoggedErrors(), HasText(overTcp ? "Winsock_Error , ERROR: IP: 127.0.0.1 , " : "Serial Port 1"));
    devices.answers.AskStatus();
    Settle();
    EXPECT_THAT(user.Texts, ElementsAre("DROVANEVIEW :\n#1ASK!\n\nTR200K :\nNo Answer !"));
}

INSTANTIATE_TEST_SUITE_P(RealLines, BraxtelOver, testing::Values("Tcp", "PseudoTerminal"),
                         [](const auto& info) { return info.param; });

TEST_F(RealLines, AGradientReachesThePumpThroughTheLoadedAdapter)
{
    ASSERT_TRUE(
        QFile::copy(QCoreApplication::applicationDirPath() + "/../program/Major.dll", folder.File("Major.dll")));
    PlugIntoSerialPort(pump);
    // The adapter runs on its own thread and in real time, so the pump's status queries are this test's clock.
    const auto afterQueries = [&](int count) {
        const auto queries = [&] { return std::ranges::count(pump.Commands, "@GPST!"); };
        const auto last = queries() + count;
        EXPECT_TRUE(Until([&] { return queries() >= last; }));
        return pump.TakeOrders();
    };
    afterQueries(2);

    StartGradient();
    EXPECT_EQ(devices.status.BraxtelDeviceId(BraxtelDeviceNo::MajorPump), "TR517K");
    ASSERT_TRUE(Until([&] { return pump.Running && pump.Flow > 9; }));
    for (int second = 0; second < 2; ++second) {
        const double before = pump.Flow;
        ASSERT_TRUE(Until([&] { return pump.Flow != before; }));
        EXPECT_LT(pump.Flow, before);
    }

    devices.pumps.HoldPrograms(false);
    Settle();
    afterQueries(2);
    EXPECT_THAT(afterQueries(3), IsEmpty());
    const double held = pump.Flow;
    devices.pumps.ContinuePrograms();
    ASSERT_TRUE(Until([&] { return pump.Flow < held; }));

    devices.pumps.Stop();
    ASSERT_TRUE(Until([&] { return !pump.Running; }));
    pump.TakeOrders();
    EXPECT_THAT(afterQueries(3), testing::Not(testing::Contains("@SRUN!")));
    EXPECT_THAT(user.Texts, IsEmpty());
}

TEST_F(RealLines, AMissingAdapterIsLoggedOnceForEachFunction)
{
    PlugIntoSerialPort(pump);
    ticks.stop();
    devices.pumps.Stop();
    for (int tick = 0; tick < 1000; ++tick)
        devices.Tick();
    EXPECT_EQ(LoggedErrors().count("FUNCTION: Major.dll"), 4);
    EXPECT_THAT(user.LastText(), HasText("No Answer !"));
    EXPECT_EQ(pump.Received, "");
}

} // namespace
} // namespace dv::devices
