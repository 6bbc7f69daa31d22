#include "DevicesTest.h"

namespace dv::devices {
namespace {

struct ValveSwitching : DevicesTest {
    ValveSwitching()
    {
        config.DeviceDescriptions.ValveFlags[3] = false;
        devices.valves.ResetValvePositions();
        board.Calls.clear();
        switched.clear();
    }

    void Set(int valve, int position) { devices.valves.SetValvePosition(valve, position, {TimetableOrigin}); }
    int Position(int valve) const { return devices.valves.ValvePosition(valve); }
};

TEST_F(ValveSwitching, EachDriveGetsItsBytesAndEndsOnItsAnswer)
{
    using enum ValveDriveType;
    const struct {
        ValveDriveType Type;
        int Positions, Address, Code;
        QByteArray Bytes;
    } cases[] = {
        {KronlabHsa, 6, 3, 2, "\033030602\r\n"},
        {KronlabHsa, 6, 3, 0, "\0330304\r\n"},
        {Besta, 6, 1, 3, QByteArray("*\1\3\0\4", 5)},
        {Rheodyne, 6, 12, 0, "G12P1\r\n"},
        {Knauer, 2, 1, 1, "L\r"},
        {Knauer, 2, 1, 2, "I\r"},
        {Knauer, 6, 1, 4, "4\r"},
        {Vici, 2, 2, 2, "2GOB\r2CP\r"},
        {Vici, 10, 2, 7, "2GO7\r2CP\r"},
    };
    for (PortNumber port = 2; const auto& valve : cases) {
        auto& drive = AddValveDrive(valve.Type, valve.Positions, port);
        config.ValveTable[config.ValveCount].Address = valve.Address;
        drive.Behaves = Manner::Late;
        Set(config.ValveCount, valve.Code);
        Advance(TickInterval);
        EXPECT_EQ(drive.Received, valve.Bytes);
        EXPECT_EQ(drive.Position, std::max(valve.Code, 1));

        // Byte by byte, so a CR and its LF arrive apart. Only Knauer's CR is not part of the completion.
        for (const char byte : valve.Type == Knauer ? drive.Outgoing.chopped(1) : drive.Outgoing) {
            EXPECT_TRUE(devices.ring.AnswerPending()) << valve.Bytes.toStdString();
            hardware.Wires[port].Incoming += byte;
            Advance(TickInterval);
        }
        EXPECT_TRUE(devices.ring.IsEmpty()) << valve.Bytes.toStdString();
        ++port;
    }
}

TEST_F(ValveSwitching, OnlyAValveMarkedConfiguredGetsItsBytes)
{
    auto& configured = AddValveDrive(ValveDriveType::Knauer, 6, 2);
    auto& unconfigured = AddValveDrive(ValveDriveType::Knauer, 6, 3);
    config.ValveTable[config.ValveCount].Configured = false;
    Set(config.ValveCount - 1, 4);
    Set(config.ValveCount, 4);
    Advance(std::chrono::seconds(2));
    EXPECT_EQ(configured.Received, "4\r");
    EXPECT_EQ(unconfigured.Received, "");
}

TEST_F(ValveSwitching, ADriveThatFailsIsTriedTwice)
{
    auto& drive = AddValveDrive(ValveDriveType::Knauer, 6, 2);
    for (const Manner manner : {Manner::Silent, Manner::Refusing, Manner::Garbled}) {
        drive.Behaves = manner;
        Set(4, 2);
        Settle();
        drive.Behaves = Manner::Prompt;
        Set(4, 3);
        user.CloseNotices();
        Settle();
        EXPECT_EQ(std::exchange(drive.Received, {}), "2\r2\r3\r");
        EXPECT_EQ(std::exchange(user.Texts, {}),
                  manner == Manner::Garbled ? QStringList() : QStringList{"Valve 4 not responding !"});
    }
}

TEST_F(ValveSwitching, IsShownReportedAndWrittenDown)
{
    config.ValveTable[3] = {.Configured = true, .Address = 9, .Positions = 3, .Type = ValveDriveType::SolenoidDirect};
    devices.valves.SetValvePosition(2, 2, {"Manual setting", true, 7});
    for (int step = 0; step < 3; ++step)
        Set(3, Valves::NextPosition);
    EXPECT_EQ(deviceStates.StateOf("Valve 3 ( 3 Pos )"), 3);
    Set(3, Valves::Synchronize);
    Set(Valves::AllValves, 5);

    EXPECT_THAT(board.Calls,
                ElementsAre("SetValve(2, 2)", "SetValve(9, 2)", "SetValve(9, 3)", "SetValve(9, 0)", "SetValve(0, 0)"));
    EXPECT_THAT(DailyLog(), ElementsAre("Fraction Valve = Position 2 (Manual setting)", "Valve 3 = Position 2",
                                        "Valve 3 = Position 3", "Valve 3 = Position 1", "Reset all Valves"));
    ASSERT_EQ(switched.size(), 4u);
    EXPECT_EQ(switched[0].By.LineIndex, 7);
    EXPECT_EQ(switched[1].Value, Valves::NextPosition);
    EXPECT_EQ(Position(2), 1);
    EXPECT_THAT(trace, HasText("Valve 3 - Addr 9 - Pos 3\nValve 3 - Addr 9 - Pos 0\n"));
}

TEST_F(ValveSwitching, ThatIsRefusedSendsAndChangesNothing)
{
    auto& besta = AddValveDrive(ValveDriveType::Besta, 6, 2);
    config.ValveTable[4].Address = 254;
    config.ValveLockings = {{1, 1, 3, 2}, {1, 1, 2, 1}};
    Set(3, 2);
    Set(3, Valves::NextPosition);
    Set(2, Valves::Synchronize);
    Set(1, 3);
    Set(101, 1);
    Set(-1, 1);
    Set(4, 2);
    Settle();

    const QString locked = "Valve 3 can't be set in Position 2\rwhile Injection Valve is in Position 1";
    EXPECT_THAT(user.Texts,
                ElementsAre(locked, locked,
                            "Fraction Valve can't be set in Position 1\rwhile Injection Valve is in Position 1",
                            "Valve 1 can't be set in position 3,\ronly 2 positions are configured !"));
    EXPECT_EQ(LoggedErrors().count("SetValvePosition"), 3);
    EXPECT_THAT(board.Calls + DailyLog(), IsEmpty());
    EXPECT_EQ(besta.Received, "");
    EXPECT_THAT((std::array{Position(1), Position(3), Position(4)}), ElementsAre(1, 1, 0));

    Set(1, 2);
    Set(3, 2);
    EXPECT_EQ(Position(3), 2);
}

TEST_F(ValveSwitching, ThatIsDeferredIsRecordedAtOnceAndTakenBackWhenLockedLater)
{
    config.ValveTable[3].Positions = 4;
    config.ValveLockings = {{1, 2, 3, 3}};
    defers = true;
    Set(3, Valves::NextPosition);
    Set(3, Valves::NextPosition);
    EXPECT_THAT(board.Calls, IsEmpty());

    devices.SwitchNow(deferred.at(0));
    EXPECT_EQ(Position(3), 3);
    defers = false;
    Set(1, 2);
    devices.SwitchNow(deferred.at(1));

    EXPECT_THAT(board.Calls, ElementsAre("SetValve(3, 2)", "SetValve(1, 2)"));
    EXPECT_THAT(user.LastText(), HasText("can't be set in Position 3"));
    EXPECT_EQ(Position(3), 2);
    EXPECT_EQ(deviceStates.StateOf(DeviceKey::Valve(3, 4)), 2);
    EXPECT_EQ(DailyLog().size(), 3);
}

using OutputSwitching = DevicesTest;

TEST_F(OutputSwitching, TheLastTwoOutputsBelongToTheEventBoxWhenThereIsOne)
{
    config.DeviceDescriptions.OutputFlags[12] = false;
    config.DeviceDescriptions.OutputNames[12] = "Stale";
    devices.outputs.SetDigitalOutput(12, false, {"Manual setting"});
    auto& box = AddInterface(BraxtelDeviceNo::EventBox);
    for (const int output : {12, 10, 11, 13})
        devices.outputs.SetDigitalOutput(output, true, {TimetableOrigin});
    Settle();

    EXPECT_THAT(board.Calls.filter("SetEventBit"), ElementsAre("SetEventBit(12, 0)", "SetEventBit(10, 1)"));
    EXPECT_THAT(box.Commands, ElementsAre("OUT=2", "OUT=3"));
    EXPECT_EQ(DailyLog().first(), "Manual setting Digital Output No. 12 = OFF");
    EXPECT_EQ(DailyLog().size(), 4);
    EXPECT_EQ(deviceStates.StateOf("Digital Output No. 11"), StateOn);
}

TEST_F(OutputSwitching, IsNotUndoneByAnOlderStatusOfTheEventBox)
{
    auto& box = AddInterface(BraxtelDeviceNo::EventBox);
    box.Status = "IN(0) OUT(0)";
    devices.answers.AskStatus();
    devices.outputs.SetDigitalOutput(12, true, {});
    Settle();
    devices.outputs.SetDigitalOutput(11, true, {});
    Settle();
    EXPECT_THAT(box.Commands, ElementsAre("ASK", "OUT=2", "OUT=3"));
}

TEST_F(OutputSwitching, ThatIsDeferredSwitchesItsOwnOutputLater)
{
    defers = true;
    devices.outputs.SetDigitalOutput(11, true, {});
    devices.outputs.SetDigitalOutput(12, true, {});
    devices.outputs.SetAuxOutput(true, {});
    Settle();
    EXPECT_TRUE(devices.switches.DigitalOutputStates[11] && devices.switches.AuxOutputState);
    EXPECT_THAT(board.Calls + majorPump.Commands, IsEmpty());

    for (const Switching& switching : deferred)
        devices.SwitchNow(switching);
    Settle();
    EXPECT_THAT(board.Calls + majorPump.Commands, ElementsAre("SetEventBit(11, 1)", "SetEventBit(12, 1)", "AUX=1"));
    EXPECT_EQ(switched.size(), 3u);
    EXPECT_EQ(DailyLog().size(), 2);
}

TEST_F(OutputSwitching, APulseEndsOnTimeAcrossMidnight)
{
    settings.PulseLength = 2;
    clock.SetNow({2026, 3, 2, 23, 59, 59});
    devices.outputs.PulseDigitalOutput(1, {});
    Advance(1950ms);
    EXPECT_EQ(board.Outputs, 1);
    Advance(50ms);
    EXPECT_EQ(board.Outputs, 0);
    Advance(5s);
    EXPECT_EQ(board.Calls.size(), 2);
}

struct FractionLimit : DevicesTest {
    FractionLimit() { devices.limiter.LimiterVolume = 5; }

    /// A second at 60 ml/min.
    void Pump() { devices.limiter.ApplyLimiter(1, 1); }

    /// Counts while valve 1 stands at position 1, and steps the limiter's valve, which has so many positions.
    void WireToValves(int positions)
    {
        config.ValveTable[3].Positions = positions;
        config.Limiter = {.ActivationSource = LimiterSettings::Source::Valve,
                          .ActivationValve = 1,
                          .ActivationValvePosition = 1,
                          .OutputKind = LimiterSettings::Output::Valve,
                          .OutputValve = 2};
        devices.valves.ResetValvePositions();
    }
};

TEST_F(FractionLimit, StepsItsValveEveryFiveSecondsUpToTheLastPosition)
{
    WireToValves(3);
    Pump();
    EXPECT_EQ(displays[Display::FractionLimit].Text, "OFF");

    devices.valves.SetValvePosition(2, 2, {});
    QString positions, lamps;
    for (int second = 0; second <= 15; ++second) {
        Pump();
        positions += QString::number(devices.valves.ValvePosition(3));
        lamps += QString::number(devices.limiter.LitLamps());
    }
    EXPECT_EQ(positions, "1111122222333333");
    EXPECT_EQ(lamps, "0246802468024680");
    EXPECT_EQ(devices.limiter.FractionVolume(), 15) << "a record that is not closed at the limit keeps its ml";
    EXPECT_THAT(user.Texts, IsEmpty());
}

TEST_F(FractionLimit, CutsOnTheSecondThatReachesTheLimitAtARealFlow)
{
    // What these flows pump in a second, added up in floats, does not reach 2 ml exactly.
    WireToValves(10);
    devices.valves.SetValvePosition(2, 2, {});
    devices.limiter.LimiterVolume = 2;
    devices.limiter.ApplyLimiter(0, 0);

    std::vector<int> seconds;
    for (const double flow : {1.0, 2.0, 3.0, 10.0}) {
        const int vial = devices.valves.ValvePosition(3);
        int& second = seconds.emplace_back(0);
        while (devices.valves.ValvePosition(3) == vial && second < 1000) {
            devices.limiter.ApplyLimiter(static_cast<float>(flow / 60), 1);
            ++second;
        }
    }
    EXPECT_THAT(seconds, ElementsAre(120, 60, 40, 12));
}

TEST_F(FractionLimit, CountsSecondsWhenTheSetupSaysSo)
{
    config.Limiter = {.ActivationSource = LimiterSettings::Source::AuxiliaryOutput,
                      .LimitType = LimiterSettings::Limit::Time,
                      .MaxTime = 20,
                      .OutputKind = LimiterSettings::Output::DigitalOutput};
    devices.limiter.TakeConfiguration();
    for (int second = 0; second <= 20; ++second) {
        EXPECT_EQ(board.Outputs, 0);
        Pump();
    }
    EXPECT_EQ(board.Outputs, 1);
}

TEST_F(FractionLimit, PausesWithItsConditionAndRestartsWhenItsOutputIsSwitched)
{
    config.Limiter = {.ActivationSource = LimiterSettings::Source::DigitalInput,
                      .ActivationInput = 2,
                      .ActivationInputState = true,
                      .OutputKind = LimiterSettings::Output::DigitalOutput};
    for (const bool input : {true, true, true, false, false, true, true}) {
        devices.switches.InputStates[3] = input;
        Pump();
    }
    EXPECT_EQ(devices.limiter.FractionVolume(), 3);

    devices.outputs.SetDigitalOutput(1, false, {"Manual setting"});
    for (int second = 1; second <= 5; ++second) {
        EXPECT_EQ(board.Outputs, 0);
        Pump();
    }
    EXPECT_EQ(board.Outputs, 1);
    Advance(1s);
    EXPECT_EQ(board.Outputs, 0);
}

} // namespace
} // namespace dv::devices
