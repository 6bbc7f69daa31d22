#include "DevicesTest.h"

namespace dv::devices {
namespace {

using CommandChannel = DevicesTest;

TEST_F(CommandChannel, FramesCarryTheAddressAndOnlyEnabledInterfacesGetThem)
{
    AddInterface(BraxtelDeviceNo::Autosampler).Address = 12;
    config.SerialDevices[3].Address = 11;
    config.SerialDevices[5] = {.Enabled = true, .Port = 0};

    Queue("  HOLD ");
    devices.ring.QueueCommand(BraxtelDeviceNo::UvDetector, "WAVE=1");
    devices.ring.QueueCommand(BraxtelDeviceNo::Collector, "STEP");
    devices.ring.QueueCommand(BraxtelDeviceNo::Autosampler, "GO", MessageType::Plain, 1);
    Settle();

    EXPECT_EQ(hardware.Wires[1].Sent, "#1HOLD!");
    EXPECT_EQ(hardware.Wires[3].Sent, "#12GO!");
    EXPECT_THAT(user.Texts, IsEmpty());
}

TEST_F(CommandChannel, ALongBatchGoesOutWholeAndEndsWithItsOwnLastCommand)
{
    QStringList expected{"BEFORE"};
    Queue("BEFORE");
    devices.ring.SendBatch("Long", [&] {
        for (int row = 1; row <= 150; ++row)
            Queue(expected.emplace_back("ROW" + QString::number(row)));
    });
    Queue(expected.emplace_back("AFTER"));
    QStringList whenEnded;
    devices.progress.WhenIdle([&] { whenEnded = majorPump.Commands; });

    Advance(77 * TickInterval);
    EXPECT_EQ(devices.progress.Percent(), 50);
    Settle();

    EXPECT_EQ(majorPump.Commands, expected);
    EXPECT_EQ(whenEnded, expected.first(151));
    EXPECT_FALSE(devices.progress.OperationInProgress());
}

TEST_F(CommandChannel, AnInterfaceGetsASecondAfterItsReset)
{
    Queue("RESET");
    Queue("ID");
    Advance(1050ms);
    EXPECT_THAT(majorPump.Commands, ElementsAre("RESET"));
    Advance(50ms);
    EXPECT_THAT(majorPump.Commands, ElementsAre("RESET", "ID"));
}

TEST_F(CommandChannel, ARefusalIsLoggedAndShownAndTheNextCommandGoesOut)
{
    devices.ring.QueueCommand(BraxtelDeviceNo::MajorPump, "ID", MessageType::Identity);
    Settle();
    majorPump.Behaves = Manner::Refusing;
    Queue("VALUE=99");
    Queue("HOLD");
    Advance(TickInterval);
    majorPump.Behaves = Manner::Prompt;
    Settle();

    EXPECT_THAT(majorPump.Commands, ElementsAre("ID", "VALUE=99", "HOLD"));
    EXPECT_THAT(LoggedErrors(), HasText("BRAXTEL ERROR: #1VALUE=99!"));
    user.Press(MessageBoxResult::SecondButton);
    EXPECT_THAT(user.Texts, ElementsAre("TR200K sends an Error !", "DrovaneView :\n#1VALUE=99!\n\nTR200K :\n<ERROR>"));
}

TEST_F(CommandChannel, ASilentOrBabblingInterfaceIsTriedTwiceAndLosesNoLaterCommand)
{
    for (const Manner manner : {Manner::Silent, Manner::Garbled}) {
        user.Texts.clear();
        majorPump.Behaves = manner;
        Queue("HOLD");
        Queue("CONT");
        Advance(101 * TickInterval);
        EXPECT_THAT(majorPump.Commands, ElementsAre("HOLD"));
        Advance(101 * TickInterval);
        EXPECT_THAT(user.Texts, IsEmpty());
        EXPECT_LT(devices.ring.OnLine()->ReceivedAnswer.size(), 2 * Line::BufferLimit);
        Advance(TickInterval);
        EXPECT_THAT(user.Texts, ElementsAre("DROVANEVIEW :\n#1HOLD!\n\nINTERFACE :\nNo Answer !"));
        EXPECT_TRUE(runLoopPaused);

        Advance(1min);
        EXPECT_LE(devices.ports.Take(1).size(), Line::BufferLimit);
        majorPump.Behaves = Manner::Prompt;
        user.CloseNotices();
        Settle();
        EXPECT_FALSE(runLoopPaused);
        EXPECT_THAT(majorPump.TakeOrders(), ElementsAre("HOLD", "HOLD", "CONT"));
    }
}

TEST_F(CommandChannel, OnlyThePumpsGetACommandASecondTime)
{
    auto& collector = AddInterface(BraxtelDeviceNo::Collector);
    collector.Behaves = Manner::Silent;
    devices.ring.QueueCommand(BraxtelDeviceNo::Collector, "STEP");
    Settle();
    EXPECT_THAT(collector.Commands, ElementsAre("STEP"));
    EXPECT_THAT(user.LastText(), HasText("No Answer !"));
}

TEST_F(CommandChannel, StopAndValvesPassAnOpenNoAnswerMessage)
{
    auto& drive = AddValveDrive(ValveDriveType::Knauer, 6, 8);
    auto& autosampler = AddInterface(BraxtelDeviceNo::Autosampler);
    autosampler.Behaves = Manner::Silent;
    devices.ring.QueueCommand(BraxtelDeviceNo::Autosampler, "GO");
    Settle();
    autosampler.Behaves = Manner::Prompt;

    devices.pumps.StartPrograms();
    devices.valves.SetValvePosition(4, 3, {});
    Advance(1s);
    EXPECT_EQ(drive.Position, 3);
    devices.pumps.Stop();
    Advance(1s);
    EXPECT_THAT(majorPump.Commands, ElementsAre("STOP"));

    devices.ring.QueueCommand(BraxtelDeviceNo::Autosampler, "INJECT");
    devices.pumps.Stop(true);
    user.CloseNotices();
    Settle();
    EXPECT_THAT(majorPump.Commands, ElementsAre("STOP"));
    EXPECT_THAT(autosampler.Commands, ElementsAre("GO", "STOP", "STOP"));
}

TEST_F(CommandChannel, StopDropsWhatIsUnsentAndLetsTheSentCommandEnd)
{
    majorPump.Behaves = Manner::Late;
    devices.ring.SendBatch("Rows", [&] {
        Queue("FIRST");
        Queue("SECOND");
    });
    Advance(1s);
    devices.pumps.Stop();
    Advance(1s);
    EXPECT_THAT(majorPump.Commands, ElementsAre("FIRST"));

    majorPump.Behaves = Manner::Prompt;
    Settle();
    EXPECT_THAT(majorPump.Commands, ElementsAre("FIRST", "STOP"));
    EXPECT_FALSE(devices.progress.OperationInProgress());
}

TEST_F(CommandChannel, AStopThatQueuesNothingLeavesTheLineToTheNextCommandAndTheStatus)
{
    // No pump system or autosampler to stop: the major pump has no interface of its own.
    config.SerialDevices[1] = {.Port = 0};
    auto& eventBox = AddInterface(BraxtelDeviceNo::EventBox);
    auto& collector = AddInterface(BraxtelDeviceNo::Collector);
    devices.ring.QueueCommand(BraxtelDeviceNo::Collector, "STEP");
    devices.pumps.Stop();
    EXPECT_TRUE(devices.ring.IsEmpty());

    Ask();
    devices.ring.QueueCommand(BraxtelDeviceNo::Collector, "HOME");
    Settle();
    Ask();
    EXPECT_THAT(collector.Commands, ElementsAre("HOME"));
    EXPECT_THAT(eventBox.Commands, ElementsAre("ASK", "ASK"));
}

TEST_F(CommandChannel, ALateAnswerDoesNotHideTheNextRefusal)
{
    majorPump.Behaves = Manner::Late;
    Queue("HOLD");
    Queue("CONT");
    Advance(1s);
    devices.ring.DropCommand();
    majorPump.Behaves = Manner::Refusing;
    Settle();
    EXPECT_THAT(user.Texts, ElementsAre("INTERFACE sends an Error !"));
}

TEST_F(CommandChannel, TheMonitorFreezesTrafficAndTimeOuts)
{
    majorPump.Behaves = Manner::Late;
    Queue("HOLD");
    Queue("CONT");
    Advance(TickInterval);
    devices.ports.SerialTrafficStopped = PollsStatus = true;
    Advance(1min);
    EXPECT_THAT(majorPump.Commands, ElementsAre("HOLD"));

    majorPump.Behaves = Manner::Prompt;
    devices.ports.SerialTrafficStopped = false;
    Advance(1s + TickInterval);
    EXPECT_THAT(majorPump.Commands, ElementsAre("HOLD", "CONT", "ASK"));
    EXPECT_THAT(user.Texts, IsEmpty());
}

TEST_F(CommandChannel, AStopTakesTheLinesBackFromTheMonitor)
{
    majorPump.Behaves = Manner::Silent;
    Queue("INIT:START");
    Advance(TickInterval);
    devices.ports.SerialTrafficStopped = true;
    majorPump.Behaves = Manner::Prompt;

    devices.pumps.Stop(false, false);
    Advance(TickInterval);
    EXPECT_THAT(majorPump.Commands, ElementsAre("INIT:START", "STOP"));
    EXPECT_FALSE(devices.ports.SerialTrafficStopped);
}

TEST_F(CommandChannel, StatusQueriesDoNotPileUpBehindALongQueue)
{
    PollsStatus = true;
    for (int row = 0; row < 200; ++row)
        Queue("ROW");
    Advance(9s);
    PollsStatus = false;
    Settle();
    EXPECT_EQ(majorPump.Commands.count("ASK"), 1);
}

TEST_F(CommandChannel, ThePumpOnTheBoardsLineIsRelayedWhileNoAnswerIsPending)
{
    test::FakePump pump;
    settings.MajorControl = PumpControlMode::Adapter;
    config.SerialDevices[1].Port = BoardSerialLine;
    board.OnSerialSent = [&](const QByteArray& bytes) {
        pump.Write(bytes);
        board.SerialIncoming += pump.Read();
    };
    Advance(1s);
    devices.pumps.SetComposition(Pump::Major, 50, 50, 0);
    Advance(2s);
    EXPECT_TRUE(pump.Running);
    EXPECT_EQ(pump.Flow, 0.5);
    EXPECT_THAT(user.Texts, IsEmpty());
}

TEST_F(CommandChannel, DemoModeDrivesNoHardware)
{
    AddValveDrive(ValveDriveType::Vici, 6, BoardSerialLine);
    settings.DemoMode = true;
    settings.MajorControl = PumpControlMode::Adapter;
    config.SerialDevices[1].Port = BoardSerialLine;
    board.Calls.clear();

    devices.presets.InitBraxtelInterfaces();
    devices.presets.SendBraxtelPresets();
    for (const int valve : {0, 1, 4}) {
        for (const int position : {Valves::Synchronize, Valves::NextPosition, 2})
            devices.valves.SetValvePosition(valve, position, {});
    }
    devices.outputs.SetDigitalOutput(3, true, {});
    Settle();

    EXPECT_THAT(board.Calls, IsEmpty());
    EXPECT_EQ(board.SerialSent, "");
    EXPECT_THAT(hardware.MajorAdapter.Frames, IsEmpty());
    EXPECT_THAT(user.Texts, IsEmpty());
    EXPECT_THAT(trace, HasText("#1RESET!\n#1ID!\n"));
    EXPECT_EQ(devices.status.BraxtelDeviceId(BraxtelDeviceNo::MajorPump), "TR");
    EXPECT_EQ(devices.valves.ValvePosition(4), 2);
    EXPECT_EQ(devices.switches.DigitalOutputBits, 0b100);
    EXPECT_EQ(Major().Flow, 1);
}

using Lines = DevicesTest;

TEST_F(Lines, OnlyThePortsInUseAreOpenWithTheirDevicesStopBits)
{
    config.SerialDevices[1].Port = 16;
    config.SerialDevices[3] = {.Enabled = true, .Port = 5, .StopBits = 2};
    config.SerialDevices[4] = {.Enabled = true, .Port = LinkPort(1)};
    config.DispenserTable[1] = {.Enabled = true, .StopBits = 2, .Port = 9};
    AddValveDrive(ValveDriveType::Besta, 6, 3);
    const auto stopBitsOfOpenPorts = [&] {
        std::map<int, int> open;
        for (const auto& [port, wire] : hardware.Wires) {
            if (wire.Open)
                open[port] = wire.StopBits;
        }
        return open;
    };
    EXPECT_EQ(stopBitsOfOpenPorts(), (std::map<int, int>{{3, 1}, {5, 2}, {9, 2}, {16, 1}}));

    hardware.Wires[7].Unplugged = true;
    EXPECT_FALSE(devices.ports.OpenSerialPorts(PortChoice::All));
    EXPECT_EQ(stopBitsOfOpenPorts().size(), 15u);
    EXPECT_FALSE(devices.ports.SerialPortOpen(7));
    EXPECT_THAT(user.Texts, IsEmpty());

    config.SerialDevices[1].StopBits = 2;
    config.DispenserTable[1].Port = 7;
    EXPECT_FALSE(devices.ports.OpenSerialPorts());
    EXPECT_EQ(stopBitsOfOpenPorts(), (std::map<int, int>{{3, 1}, {5, 2}, {16, 2}}));
    EXPECT_THAT(user.Texts, ElementsAre("Serial Port 7 is not Available."));
}

TEST_F(Lines, ALinkThatDoesNotConnectIsGivenUpAndOneThatBreaksAgainIsReported)
{
    settings.SocketLinks[1] = {"pump.lab", "1"};
    settings.SocketLinks[2] = {"valve.lab", "2"};
    settings.SocketLinks[3] = {"other.lab", "telnet"};
    hardware.Wires[LinkPort(2)].Unplugged = true;
    bool done = false;
    devices.links.ConnectDeviceSockets([&] { done = true; });

    Advance(10500ms);
    EXPECT_FALSE(done);
    hardware.Wires[LinkPort(1)].Unplugged = true;
    Advance(500ms);

    EXPECT_TRUE(done);
    EXPECT_TRUE(devices.ports.LinkEnabled(1));
    EXPECT_FALSE(devices.ports.LinkEnabled(2) || devices.ports.LinkEnabled(3));
    EXPECT_THAT(user.Texts, ElementsAre("Winsock Port 1 not connected!\r( IP: pump.lab   Port: 1 )"));
    EXPECT_THAT(LoggedErrors(), HasText("Winsock_Error , ERROR: IP: pump.lab , Unplugged"));
}

} // namespace
} // namespace dv::devices
