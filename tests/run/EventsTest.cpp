#include "EngineFixture.h"

namespace dv::run {
namespace {

using enum PeakSituation;

const EventAction Collect = EventAction::OnValve(FractionValve, Product);
const EventAction Discard = EventAction::OnValve(FractionValve, Waste);

EventAction On(int output)
{
    return EventAction::OnOutput(output, OutputState::On);
}

struct Cutting : EngineFixture {
    Cutting()
    {
        config.Limiter = {.ActivationSource = LimiterSettings::Source::Valve,
                          .ActivationValve = FractionValve - 1,
                          .ActivationValvePosition = Product - 1};
        config.Annotations = {
            .Waste = {.Enabled = true, .Text = "Waste", .Valve = FractionValve - 1, .ValvePosition = Waste - 1},
            .Fraction = {.Enabled = true, .Text = "Fraction", .Valve = FractionValve - 1, .ValvePosition = Product - 1},
            .Step = {.Enabled = true, .Text = "Vial", .Kind = AnnotationEntry::Trigger::DigitalInput, .Input = 4}};
    }

    /// A peak on channel 1 so many seconds after the start.
    void RunWithPeakAt(double apex, const Method& method)
    {
        LoadAndStart(method);
        board.Signal[1] = [apex = board.Seconds() + apex](double seconds) {
            return 200 * std::exp(-std::pow((seconds - apex) / 4, 2) / 2);
        };
    }

    double SecondsUntilAsked(int position)
    {
        return SecondsUntil([&] { return devices.valves.ValvePosition(FractionValve) == position; });
    }

    double SecondsUntilSwitched(int position)
    {
        return SecondsUntil([&] { return board.Valves[FractionValve] == position; });
    }

    void Switch(int position) { devices.valves.SetValvePosition(FractionValve, position, {"Manual setting"}); }
};

struct CuttingInEveryMode : Cutting, testing::WithParamInterface<std::tuple<ProgrammingMode, DeadTimeEntry::Type>> {};

TEST_P(CuttingInEveryMode, APeakIsCollectedAfterTheDeadTimeAndStored)
{
    const auto [mode, deadType] = GetParam();
    config.DeadTimes.Valves[FractionValve] = {deadType, 15, 0.5f};
    Method method = Pumping(2, {Record(0)});
    method.Header.ProgrammingMode = mode;
    method.PeakWindows = {WindowOf(0.5f, 5, {{PeakStart, {Collect}}, {PeakEnd, {Discard}}})};
    RunWithPeakAt(60, method);

    EXPECT_NEAR(SecondsUntilAsked(Product), 50, 6);
    const float start = runState.RunPosition;
    EXPECT_NEAR(SecondsUntilSwitched(Product), 15, 0.15);
    const double collected = 15 + SecondsUntilAsked(Waste);
    EXPECT_NEAR(SecondsUntilSwitched(Waste), 15, 0.15);
    commands.Click(Command::StopAll);

    const formats::ResultFile result = ReadResult("Method_0001.rfp");
    EXPECT_THAT(LabelsOf(result.EventMarks), ElementsAre("Fraction 0", "Waste"));
    ASSERT_EQ(result.Fractions.size(), 1);
    const formats::FractionRecord& fraction = result.Fractions[0];
    EXPECT_EQ(fraction.StartTime, start);
    EXPECT_EQ(fraction.EndTime, result.EventMarks.back().Time);
    EXPECT_EQ(ToQString(fraction.StartLabel) + ", " + ToQString(fraction.EndLabel), "Peak Start, Peak End");
    EXPECT_NEAR(fraction.Volume, collected * 2 / 60, 0.07);
}

INSTANTIATE_TEST_SUITE_P(Events, CuttingInEveryMode,
                         testing::Combine(testing::Values(ProgrammingMode::Time, ProgrammingMode::Volume),
                                          testing::Values(DeadTimeEntry::Type::Volume, DeadTimeEntry::Type::Time)));

TEST_F(Cutting, AWindowCutsIntoAnOpenPeakAndForcesItsEnd)
{
    Method method = Pumping(2, {Record(0)});
    method.PeakWindows = {
        WindowOf(0.95f, 1.05f, {{WindowStart, {On(1)}}, {PeakStart, {Collect}}, {PeakEnd, {Discard}}})};
    method.PeakWindows[0].EndSamplingAtWindowEnd = true;
    method.PeakWindows[0].SlopeSensitivity = 800;
    RunWithPeakAt(60, method);
    EXPECT_NEAR(SecondsUntilSwitched(Product), 57, 0.2);
    EXPECT_EQ(board.Outputs, 1);
    EXPECT_THAT(board.Calls, Contains("SetParam(800, 5, 250)"));
    EXPECT_NEAR(SecondsUntilSwitched(Waste), 6, 0.2);
    EXPECT_EQ(data.Peaks.ActivePeakWindow, 0);
}

TEST_F(Cutting, TheLastWindowWinsAndAnEndListRunsOnce)
{
    Method method = Pumping(2, {});
    method.PeakWindows = {WindowOf(0.1f, 0.4f, {{WindowStart, {On(1)}}, {WindowEnd, {On(2)}}}),
                          WindowOf(0.2f, 0.3f, {{WindowStart, {On(3)}}, {WindowEnd, {On(4)}}})};
    method.PeakWindows[0].EndSamplingAtWindowEnd = false;
    LoadAndStart(method);
    Advance(60s);
    EXPECT_THAT(RunProtocolTexts().filter("Peakwindow"),
                ElementsAre("Peakwindow Start Digital Output No. 1 = ON", "Peakwindow Start Digital Output No. 3 = ON",
                            "Peakwindow Start Digital Output No. 1 = ON", "Peakwindow End Digital Output No. 2 = ON"));
    EXPECT_EQ(data.Peaks.ActivePeakWindow, 1);
}

TEST_F(Cutting, APeakRestartsTheRunFromInsideTheTickButNeverUndoesAStop)
{
    Method method = Reported(Pumping(2, {Record(0)}), "A");
    method.PeakWindows = {WindowOf(0, 5, {{PeakStart, {EventAction::OnRun(RunOperation::Restart), On(1)}}})};
    RunWithPeakAt(30, method);
    Orders();
    SecondsUntil([&] { return board.Outputs == 1; });
    board.Signal.clear();
    EXPECT_THAT(reports, ElementsAre("Method_0001.rfp:A"));
    EXPECT_THAT(Orders(), testing::AllOf(Contains("INIT:START"), Not(Contains("STOP"))));

    Advance(20s);
    EXPECT_EQ(displays[Display::RunNo].Text, "2");
    for (int point = 1; point <= 20; ++point)
        board.Feed({{1, 10.0f * static_cast<float>(point)}});
    commands.Click(Command::StopAll);
    EXPECT_FALSE(runState.RunActive);
    EXPECT_THAT(Orders(), ElementsAre("STOP"));
}

TEST_F(Cutting, AThresholdGoesByTheScaledValueAndItsArea)
{
    config.ChannelTable[1].Factor = 2;
    const Signal channel{SignalKind::Channel, 1};
    LoadAndStart(Pumping(2, {Record(0), Watch(0, {.End = 1, .Source = channel, .Level = 100}, {Collect}, {Discard}),
                             Watch(0, {.End = 1, .Source = channel, .Level = 100, .RequiredArea = 200}, {On(1)}),
                             Watch(0, {.End = 1, .Source = {SignalKind::Pressure}, .Level = 50}, {On(2)})}));
    const auto measure = [&](double raw) { board.Signal[1] = [raw](double) { return raw; }; };
    measure(50);
    Advance(5s);
    EXPECT_EQ(board.Valves[FractionValve], 0) << "at the level";

    measure(60);
    EXPECT_LT(SecondsUntilSwitched(Product), 0.7);
    EXPECT_NEAR(SecondsUntil([&] { return board.Outputs == 1; }), 10, 0.2);
    measure(40);
    majorPump.Pressure = 60;
    Advance(3s);
    EXPECT_EQ(board.Valves[FractionValve], Waste);
    EXPECT_EQ(RunProtocolTexts().last(), "Threshold 3 Over Event Digital Output No. 2 = ON");
    EXPECT_EQ(snapshot.EventMarks.at(0).Value[1], 100);

    Advance(60s);
    measure(60);
    Advance(5s);
    EXPECT_EQ(board.Valves[FractionValve], Waste) << "behind its end";
}

TEST_F(Cutting, OnlyTheLastOfOverlappingEventsEndsTheFraction)
{
    LoadAndStart(Pumping(2, {OnInput({Collect}, {Discard}),
                             Watch(0, {.End = 9, .Source = {SignalKind::DigitalInput, 2}}, {Collect}, {Discard})}));
    SetInput(1, true);
    SetInput(2, true);
    Advance(2s);
    SetInput(1, false);
    EXPECT_EQ(board.Valves[FractionValve], Product);
    SetInput(2, false);
    EXPECT_EQ(board.Valves[FractionValve], Waste);
}

TEST_F(Cutting, EventsSteerChromatogramsFlowAndSampling)
{
    using enum RunOperation;
    const auto run = &EventAction::OnRun;
    LoadAndStart(
        Pumping(2, {OnInput({run(StartChromatogram, 5003), run(StartChromatogram, 5019), run(StartChromatogram, 504),
                             run(Flowrate, 4.5), EventAction::OnSampling(SamplingOperation::Off),
                             EventAction::OnValve(1, EventAction::NextPosition), run(Hold, 0)},
                            {run(Continue, 0), EventAction::OnSampling(SamplingOperation::SetDrop),
                             run(StopChromatogram, 3), run(NextInjection, 0)})}));
    Advance(6s);
    Orders();
    SetInput(1, true);
    Advance(10s);
    EXPECT_TRUE(data.Peaks.SamplingDisabled());
    EXPECT_EQ(board.Valves[1], 1);
    SetInput(1, false);

    const formats::ResultFile result = ReadResult("Method_0001.rfp");
    EXPECT_THAT(TextsOf(result.Protocol).last(9),
                ElementsAre("Threshold 1 Over Event - Start Chromatogram Channel 3 , 500 ms",
                            "Threshold 1 Over Event - Event skipped: no such channel",
                            "Threshold 1 Over Event - Event skipped: invalid slice width",
                            "Threshold 1 Over Event - Flowrate Major Pump = 4.50  ml/min", "Time Control Hold",
                            "Time Control Continue (Peaksampling)",
                            "Threshold 1 Under Event - Stop Chromatogram Channel 3",
                            "Threshold 1 Under Event - Next Injection", "Stop all"));
    EXPECT_THAT(Orders(), ElementsAre("VALUE=4.50", "HOLD", "CONT"));
    ASSERT_TRUE(result.FindSegment(3));
    EXPECT_NEAR(result.FindSegment(3)->Header.Points, 20, 1);
    EXPECT_EQ(result.FindSegment(3)->LimiterTimes.size(), 1);
}

TEST_F(Cutting, ARestartEventKeepsToItsLimit)
{
    LoadAndStart(Pumping(2, {OnInput({EventAction::OnRun(RunOperation::Restart, 2)})}));
    SetInput(1, true);
    Advance(10s);
    EXPECT_THAT(DailyLog().filter("Restart"), ElementsAre("Restart No. 1", "Restart No. 2"));
    EXPECT_TRUE(runState.RunActive);
}

TEST_F(Cutting, ALoadEventThatFailsStopsThePumpAfterAll)
{
    Method second = Pumping(3, {OnInput({}, {EventAction::OnRun(RunOperation::LoadNewFile)})});
    second.Lines.back().UnderEvents.FileName = "Gone.tcf";
    Method first = Pumping(2, {OnInput({EventAction::OnRun(RunOperation::LoadNewFile)})});
    first.Lines.back().OverEvents.FileName = Save("Second.tcf", second).toStdString();
    LoadAndStart(first);
    SetInput(1, true);
    Advance(3s);
    EXPECT_EQ(Logged("Threshold 1 Over Event - Loading new Time Control File (  Second.tcf )"), 1);
    EXPECT_EQ(majorPump.Flow, 3);

    SetInput(1, false);
    EXPECT_EQ(Orders().last(), "STOP");
    EXPECT_THAT(Results(), ElementsAre("Method_0001.rfp", "Second_0001.rfp"));
}

TEST_F(Cutting, StepsDivideAFractionAndEachRecordHasOnlyItsOwnVolume)
{
    config.Annotations.Step.Flag = true;
    for (const QString name : {"Method_0001.rfp", "Method_0002.rfp"}) {
        LoadAndStart(Pumping(6, {}));
        Advance(10s);
        Switch(Waste);
        Switch(Product);
        Advance(20s);
        Press(5);
        Advance(10s);
        Switch(Waste);
        Switch(Waste);
        Advance(2s);
        commands.Click(Command::StopAll);

        const formats::ResultFile result = ReadResult(name);
        ASSERT_EQ(result.Fractions.size(), 2);
        EXPECT_NEAR(result.Fractions[0].Volume, 2, 0.15);
        EXPECT_NEAR(result.Fractions[1].Volume, 1.05, 0.1);
        EXPECT_EQ(result.Fractions[1].Number, result.Fractions[0].Number + 1);
        EXPECT_EQ(ToQString(result.Fractions[0].EndLabel), "Digital Input No.5");
        ASSERT_EQ(result.EventMarks.size(), 3);
        EXPECT_EQ(LabelsOf(result.EventMarks)[1], QString("Vial %1 (00:00:30)").arg(result.Fractions[1].Number));
    }
}

TEST_F(Cutting, MarksAndFractionsEndAtWhatAFileHolds)
{
    LoadAndStart(Pumping(6, {}));
    Advance(2s);
    Switch(Product);
    Advance(2s);
    for (int step = 0; step < 505; ++step)
        Press(5);
    commands.Click(Command::StopAll);

    const formats::ResultFile result = ReadResult("Method_0001.rfp");
    ASSERT_EQ(result.Fractions.size(), 500);
    EXPECT_EQ(result.Fractions.back().Number, 499);
    EXPECT_EQ(LabelsOf(result.EventMarks).last(), "Vial 505");
    QStringList refused;
    for (int number = 500; number <= 505; ++number)
        refused += QString("Fraction %1 not stored: too many fractions").arg(number);
    EXPECT_EQ(DailyLog().filter("not stored"), refused) << "each one that the file has no room for, and no other";
}

TEST_F(Cutting, DelayedSwitchingsKeepTheirOrderAndNoneIsLost)
{
    config.DeadTimes.Valves[FractionValve].DeadVolume = 1;
    config.DeadTimes.Outputs[12] = {DeadTimeEntry::Type::Time, 5};
    LoadAndStart(Pumping(1, {MakeLine(3, Function::RestartTimeControlFile, RestartLine{})}));
    Advance(2s);
    EXPECT_TRUE(engine.delayed.Defer({devices::SwitchKind::DigitalOutput, 12, 1}));
    EXPECT_FALSE(engine.delayed.Defer({devices::SwitchKind::AuxiliaryOutput, 0, 1}));

    Switch(Product);
    devices.pumps.SetFlow(Pump::Major, 10);
    Switch(Waste);
    Advance(65s);
    EXPECT_THAT(board.Calls.filter("SetValve"), ElementsAre("SetValve(2, 2)", "SetValve(2, 1)"));

    for (std::size_t count = 0; count < DelayedActions::Capacity; ++count)
        Switch(Waste);
    Switch(Product);
    EXPECT_EQ(board.Valves[FractionValve], Product) << "the table is full";
    Advance(110s);
    EXPECT_EQ(board.Valves[FractionValve], Product);

    Switch(Waste);
    EXPECT_LT(SecondsUntilSwitched(Waste), 4) << "by the restart";
}

} // namespace
} // namespace dv::run
