#include "EngineFixture.h"

namespace dv::run {
namespace {

struct Control : EngineFixture {};

TEST_F(Control, AHoldStopsTheFlowAndMovesWhatIsPending)
{
    Method method = Pumping(
        2, {Record(0),
            Watch(0, {.End = 1, .Source = {SignalKind::DigitalInput, 1}}, {EventAction::OnOutput(1, OutputState::On)}),
            Say(1, "due"), Record(3, {2})});
    method.Header.HoldStopsFlow = true;
    method.PeakWindows = {WindowOf(0.2f, 0.8f, {}), WindowOf(5, 6, {})};
    settings.ParameterChange = false;
    LoadAndStart(method);
    Advance(30s);
    EXPECT_FALSE(commands.IsEnabled(Command::Setup) || commands.IsEnabled(Command::FlowrateMajorPump));
    Orders();

    commands.Click(Command::HoldTimeControl);
    EXPECT_TRUE(commands.IsPressed(Command::HoldTimeControl) && commands.IsEnabled(Command::FlowrateMajorPump));
    Advance(45s);
    engine.control.HoldControlFile(true);
    Advance(45s);
    commands.Click(Command::StartTimeControl);
    EXPECT_TRUE(commands.IsPressed(Command::StartTimeControl));
    EXPECT_NEAR(snapshot.Method.PeakWindows[0].EndPosition, 2.3, 0.001);
    EXPECT_EQ(snapshot.Method.PeakWindows[1].StartPosition, 5);
    EXPECT_NEAR(data.Analysis.AnalysisViews[2].Channels[2].ChannelStart, 4.5, 0.001);

    SetInput(1, true);
    EXPECT_TRUE(devices.switches.DigitalOutputStates[1]) << "the threshold has not ended";
    EXPECT_NEAR(SecondsUntilSaid("due"), 29.6, 0.3);
    EXPECT_THAT(Orders(), ElementsAre("HOLD", "VALUE=0", "HOLD", "VALUE=0", "VALUE=2.00", "CONT"));
    EXPECT_THAT(LabelsOf(snapshot.EventMarks), ElementsAre("Manual Hold", "Time Control Continue (Manual setting)"));
}

TEST_F(Control, AJumpFillsTheGapAndTellsThePumpItsOwnTime)
{
    LoadAndStart(Pumping(1, {Record(0), Say(2.5f, "there"), Say(3, "last")}));
    Advance(30s);
    commands.Click(Command::HoldTimeControl);
    Advance(60s);
    commands.Click(Command::StartTimeControl);
    Orders();
    const int points = test::Held(data.Buffers[1].Recording).PointCount();

    commands.Click(Command::JumpTTLine);
    user.Press(MessageBoxResult::SecondButton, true);
    commands.Click(Command::JumpTTLine);
    EXPECT_EQ(user.LastText(), "Do you want to jump\rto the next Time Control Line ?");
    user.Press(MessageBoxResult::FirstButton, true);
    EXPECT_NEAR(runState.RunPosition, 3.5, 0.001);
    EXPECT_NEAR(test::Held(data.Buffers[1].Recording).PointCount() - points, 240, 1);
    EXPECT_THAT(RunProtocolTexts().last(2), ElementsAre("Manual Jump to 3.50 min", Said("there")));
    EXPECT_THAT(LabelsOf(snapshot.EventMarks).last(2), ElementsAre("Manual Jump to 3.50 min", "Resume"));

    commands.Click(Command::JumpTTLine);
    EXPECT_EQ(deviceStates.LastDeviceText(), "last");
    commands.Click(Command::JumpTTLine);
    EXPECT_EQ(user.Beeps, 1);
    EXPECT_THAT(Orders(), ElementsAre("SETTIME=150", "SETTIME=180"));
}

TEST_F(Control, AVolumeMethodIsHeldAndJumpedInMillilitres)
{
    Method method = Pumping(2, {Record(0), Say(2, "first"), Say(6, "second"), Say(7, "third")});
    method.Header.ProgrammingMode = ProgrammingMode::Volume;
    LoadAndStart(method);
    Advance(31s);
    commands.Click(Command::HoldTimeControl);
    Advance(60s);
    commands.Click(Command::StartTimeControl);
    EXPECT_NEAR(SecondsUntilSaid("first"), 30, 1.1);
    EXPECT_NEAR(runState.RunPosition, 4, 0.01);
    Orders();

    engine.jump.JumpControlLine();
    EXPECT_EQ(deviceStates.LastDeviceText(), "second");
    EXPECT_NEAR(data.Buffers[1].ElapsedTime(), 4, 0.03);
    EXPECT_NEAR(SecondsUntilSaid("third"), 30, 0.2);
    EXPECT_THAT(Orders(), ElementsAre("SETTIME=180"));
}

TEST_F(Control, EachRestartWritesAResultAndForgetsTheHolds)
{
    LoadAndStart(
        Reported(Pumping(1, {Record(0), MakeLine(0.5f, Function::FlowrateMajorPump, FlowLine{3}),
                             MakeLine(0.5f, Function::RestartTimeControlFile, RestartLine{2}), Say(0.6f, "done")}),
                 "A"));
    EXPECT_EQ(displays[Display::RunNo].Text, "1 of 3");
    Advance(10s);
    commands.Click(Command::HoldTimeControl);
    Advance(60s);
    commands.Click(Command::StartTimeControl);
    Orders();

    EXPECT_NEAR(SecondsUntilSaid("done"), 20 + 30 + 36, 1.5);
    EXPECT_EQ(Orders().count("TIME=30.00:VALUE=3.000"), 2);
    EXPECT_THAT(DailyLog().filter("Restart"), ElementsAre("Restart No. 1 of 2", "Restart No. 2 of 2"));
    EXPECT_EQ(caption, "DrovaneView Time Control   ( Method.tcf , Run 3 )");
    EXPECT_TRUE(runState.RunActive && data.Recorder.RunningChannels().IsEmpty());
    commands.Click(Command::StopAll);
    EXPECT_THAT(reports, ElementsAre("Method_0001.rfp:A", "Method_0002.rfp:A", "Method_0003.rfp:A"));
    EXPECT_EQ(TextsOf(ReadResult("Method_0002.rfp").Protocol).first(), "Time Control Start");
}

struct LoadLine : Control {
    LoadLine()
    {
        first.Header.NextFileTitle = "Next.tcf";
        first.Header.NextFilePath = Save("Next.tcf", Pumping(3, {Record(0, {3})})).toStdString();
    }

    Method first = Reported(Pumping(1, {Record(0), MakeLine(0.2f, Function::LoadNewFile)}), "A");
};

TEST_F(LoadLine, TheNextMethodRecordsItsOwnChannels)
{
    LoadAndStart(first);
    Advance(25s);
    commands.Click(Command::StopAll);

    EXPECT_EQ(TextsOf(ReadResult("Method_0001.rfp").Protocol).last(), "Loading new Time Control File ( Next.tcf )");
    const formats::ResultFile next = ReadResult("Next_0001.rfp");
    ASSERT_TRUE(next.FindSegment(3));
    EXPECT_NEAR(next.FindSegment(3)->Header.Length, 0.21, 0.02);
    EXPECT_THAT(reports, IsEmpty());
}

TEST_F(LoadLine, AVolumeMethodRestartsAndLoadsByMillilitres)
{
    first.Header.ProgrammingMode = ProgrammingMode::Volume;
    first.Lines = Pumping(2, {Record(0), MakeLine(1, Function::RestartTimeControlFile, RestartLine{1}),
                              MakeLine(1.5f, Function::LoadNewFile)})
                      .Lines;
    LoadAndStart(first);
    Advance(85s);
    commands.Click(Command::StopAll);

    EXPECT_NEAR(ReadResult("Method_0001.rfp").Segments.at(0).Header.Length, 0.5, 0.03);
    EXPECT_NEAR(ReadResult("Method_0002.rfp").Segments.at(0).Header.Length, 0.5, 0.03);
    // Two passes of 30 and 45 s leave the next method 10 s, less its download.
    EXPECT_NEAR(ReadResult("Next_0001.rfp").Segments.at(0).Header.Length * 60, 9, 1.5);
}

TEST_F(LoadLine, AMissingFileEndsTheRun)
{
    first.Header.NextFilePath = "Gone.tcf";
    LoadAndStart(first);
    Orders();
    Advance(25s);

    EXPECT_THAT(Orders(), ElementsAre("STOP"));
    EXPECT_FALSE(runState.RunActive);
    EXPECT_EQ(snapshot.RunFileTitle, "Method.tcf");
    EXPECT_THAT(Results(), ElementsAre("Method_0001.rfp"));
    EXPECT_TRUE(user.LastText().startsWith("Error while loading Time Control File !"));
}

TEST_F(LoadLine, AStopWhileItsQuestionIsOpenHolds)
{
    StampAsNewer("Next.tcf");
    LoadAndStart(first);
    Orders();
    Advance(25s);
    EXPECT_EQ(Logged("Loading new Time Control File ( Next.tcf )"), 1);
    commands.Click(Command::StopAll);
    user.Reply(Answer::Yes);
    Advance(5s);

    EXPECT_THAT(Orders(), ElementsAre("STOP"));
    EXPECT_FALSE(runState.RunActive);
    EXPECT_EQ(snapshot.RunFileTitle, "Method.tcf");
}

struct StopSource {
    const char* Line;
    std::function<void(EngineFixture&)> Act;
};

void PrintTo(const StopSource& source, std::ostream* out)
{
    *out << source.Line;
}

struct Stopping : Control, testing::WithParamInterface<std::tuple<StopSource, bool>> {};

TEST_P(Stopping, LeavesTheInstrumentSafeAndTheResultSaved)
{
    const auto& [source, held] = GetParam();
    config.ControlInputs[ControlInput::StopAll] = 2;
    settings.DigInStop = 3;
    config.PresetValues[Preset::HeatZone(1)] = 25;
    config.DeadTimes.Valves[FractionValve] = {DeadTimeEntry::Type::Time, 600};
    config.SolventSupply.AlarmOn = true;
    LoadAndStart(Pumping(2, {Record(0), OnInput({EventAction::OnRun(RunOperation::Stop)}),
                             MakeLine(0.1f, Function::AnalogOutput, AnalogOutputLine{8, 4000}),
                             MakeLine(0.1f, Function::Temperature, TemperatureLine{120, 1}),
                             MakeLine(0.1f, Function::DigitalOutput, DigitalOutputLine{1, OutputState::On}),
                             MakeLine(0.1f, Function::ValvePosition, ValveLine{FractionValve, Product}),
                             Say(0.3f, "too late")}));
    engine.warning.SwitchOn();
    Advance(12s);
    user.Notify({"Nobody closes this"});
    if (held)
        commands.Click(Command::HoldTimeControl);
    EXPECT_EQ(board.Valves[FractionValve], 0);
    EXPECT_EQ(user.Sounds.size(), 3);

    source.Act(*this);
    EXPECT_LT(SecondsUntil([&] { return !runState.RunActive; }), 1.5);
    user.Sounds.clear();
    Advance(20s);

    EXPECT_NE(majorPump.PumpState, "ON");
    EXPECT_EQ(board.DacValues[8], 0);
    EXPECT_EQ(board.SetPoints[1], 25);
    EXPECT_EQ(dispensers.Stops, 1);
    EXPECT_EQ(board.Valves[FractionValve], Product) << "what waited for its dead time";
    EXPECT_EQ(board.Outputs, 1);
    EXPECT_THAT(user.Sounds, IsEmpty());
    EXPECT_FALSE(runState.HoldActive || runState.RunReady || commands.IsPressed(Command::StartTimeControl) ||
                 commands.IsPressed(Command::HoldTimeControl));
    EXPECT_TRUE(commands.IsEnabled(Command::Setup));
    EXPECT_EQ(DailyLog().last(), source.Line);
    const formats::ResultFile result = ReadResult("Method_0001.rfp");
    EXPECT_EQ(TextsOf(result.Protocol).last(), source.Line);
    ASSERT_TRUE(result.FindSegment(1));
    EXPECT_GE(result.FindSegment(1)->Header.Points, 23);
}

const StopSource StopSources[] = {
    {"Stop all ( Manual )", [](EngineFixture& rig) { rig.commands.Click(Command::StopAll); }},
    {"Stop all", [](EngineFixture& rig) { rig.SetInput(1, true); }},
    {"Stop all ( Event Input )", [](EngineFixture& rig) { rig.SetInput(2, true); }},
    {"Stop all ( DigitalInControl )", [](EngineFixture& rig) { rig.SetInput(3, true); }},
    {"Stop all ( Under Pressure )", [](EngineFixture& rig) { rig.majorPump.PumpState = "UNDER"; }},
};
INSTANTIATE_TEST_SUITE_P(Control, Stopping, testing::Combine(testing::ValuesIn(StopSources), testing::Bool()));

TEST_F(Control, AStopAtAnyMomentOfARestartingRunHolds)
{
    Load(Save("Method.tcf", Pumping(1, {Record(0), MakeLine(0.01f, Function::RestartTimeControlFile, RestartLine{})})));
    for (Milliseconds moment{}; moment < 2s; moment += devices::TickInterval) {
        SCOPED_TRACE(moment.count());
        commands.SetEnabled(Command::StartTimeControl, true);
        commands.Click(Command::StartTimeControl);
        ASSERT_TRUE(runState.RunActive);
        Advance(moment);
        commands.Click(Command::StopAll);
        Advance(2s);
        ASSERT_FALSE(runState.RunActive);
        ASSERT_EQ(Orders().last(), "STOP");
        ASSERT_TRUE(data.Recorder.RunningChannels().IsEmpty());
    }
    EXPECT_GT(Logged("Restart No. 1"), 0);
}

TEST_F(Control, AStopWithoutAMovedClockWritesNoResult)
{
    LoadAndStart(Reported(Pumping(1, {Record(0)}), "A"));
    commands.Click(Command::StopAll);
    commands.Click(Command::StopAll);
    commands.Click(Command::HoldTimeControl);
    EXPECT_THAT(Results(), IsEmpty());
    EXPECT_THAT(reports, IsEmpty());
    EXPECT_FALSE(runState.HoldActive);
}

TEST_F(Control, StopAllReachesThePumpBeforeTheChromatogramsAreStored)
{
    LoadAndStart(Pumping(1, {Record(0, {1, 2, 3})}));
    Advance(30s);
    Orders();
    commands.Click(Command::StopAll);
    // No tick has passed since the click.
    EXPECT_THAT(majorPump.TakeOrders(), ElementsAre("STOP"));
    EXPECT_THAT(Results(), testing::SizeIs(1));
}

TEST_F(Control, OnlyASilentInterfacePausesTheLinesAndStopStillActs)
{
    LoadAndStart(Pumping(
        1, {MakeLine(0, Function::AnalogOutput, AnalogOutputLine{1, 1000}), Say(0.5f, "due"), Say(1.5f, "no")}));
    Advance(2s);
    majorPump.Behaves = test::FakeBraxtel::Manner::Silent;
    Advance(40s);
    EXPECT_EQ(Logged(Said("due")), 0);
    majorPump.Behaves = test::FakeBraxtel::Manner::Prompt;
    user.CloseNotices();
    EXPECT_LT(SecondsUntilSaid("due"), 0.2);

    devices.pumps.SetFlow(Pump::Major, 2);
    majorPump.Behaves = test::FakeBraxtel::Manner::Silent;
    Advance(20s);
    commands.Click(Command::StopAll);
    EXPECT_EQ(board.DacValues[1], 0);
    EXPECT_EQ(Orders().last(), "STOP");
    user.CloseNotices();
    Advance(60s);
    EXPECT_EQ(Logged(Said("no")), 0);
}

TEST_F(Control, OverPressureHoldsTheRunWithoutFlow)
{
    LoadAndStart(Pumping(2, {}));
    Advance(3s);
    majorPump.Pressure = 300;
    Advance(3s);
    EXPECT_TRUE(runState.HoldActive);
    EXPECT_EQ(majorPump.Flow, 0);
}

} // namespace
} // namespace dv::run
