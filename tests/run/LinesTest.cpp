#include "EngineFixture.h"

namespace dv::run {
namespace {

struct Lines : EngineFixture {};

Method EveryFunction()
{
    using enum TimeTableFunction;
    Method method = Pumping(2, {Record(0, {1, 2}, 750),
                                MakeLine(0.1f, CompositionMinorPump, CompositionLine{{12.5, 87.5, 0, 0}}),
                                MakeLine(0.1f, FlowrateMinorPump, FlowLine{0.5}),
                                MakeLine(0.2f, AcousticSignal),
                                MakeLine(0.2f, AnalogOutput, AnalogOutputLine{1, 2500}),
                                MakeLine(0.2f, DigitalOutput, DigitalOutputLine{3, OutputState::Pulse}),
                                MakeLine(0.3f, Dispenser, DispenserLine{.Dispenser = 2, .Volume = 250}),
                                MakeLine(0.3f, Temperature, TemperatureLine{80, 1}),
                                MakeLine(0.3f, Temperature, TemperatureLine{260, 2}),
                                MakeLine(0.4f, VirtualSwitch, VirtualSwitchLine{4, OutputState::On}),
                                Say(0.4f, "Inject"),
                                MakeLine(0.4f, ValvePosition, ValveLine{1, 2}),
                                MakeLine(0.5f, UvWavelength, DetectorLine{254}),
                                MakeLine(0.5f, UvWavelength2),
                                MakeLine(0.5f, UvRange, DetectorLine{3}),
                                MakeLine(0.5f, UvAutozero),
                                MakeLine(0.6f, LogData, LogDataLine{{SignalKind::Channel, 1}}),
                                MakeLine(0.6f, LogData, LogDataLine{{SignalKind::DigitalInput, 2}}),
                                MakeLine(0.6f, LogData, LogDataLine{{SignalKind::Pressure}}),
                                MakeLine(0.6f, LogData, LogDataLine{{SignalKind::MinorPumpFlow}}),
                                MakeLine(0.6f, LogData, LogDataLine{{SignalKind::ResidualVolume, 2}}),
                                MakeLine(0.7f, Collector, CollectorLine{}),
                                Watch(0.7f, {.End = 2, .Source = {SignalKind::VirtualSwitch, 4}},
                                      {EventAction::OnOutput(5, OutputState::On)}),
                                WaitFor(0.8f, {SignalKind::DigitalInput, 2}),
                                MakeLine(0.9f, StopChromatogram, StopChromatogramLine{{2}}),
                                MakeLine(1, StopChromatogram, StopChromatogramLine{.AllChannels = true}),
                                MakeLine(1, StopAll)});
    method.Header.SoundFilePath = "/sounds/gong.wav";
    return method;
}

struct EveryMode : Lines, testing::WithParamInterface<ProgrammingMode> {};

TEST_P(EveryMode, EveryFunctionRunsAcrossMidnight)
{
    const bool inTime = GetParam() == ProgrammingMode::Time;
    test::FakeBraxtel& detector = AddInterface(devices::BraxtelDeviceNo::UvDetector);
    board.Signal[1] = [](double) { return 12.5; };
    devices::SetBit(board.Inputs, 2, true);
    dispensers.Volumes[2] = 750;
    config.ChannelTable[1].Dimension = "mV";
    QStringList dataSystem;
    QObject::connect(&engine.tell, &RunSignals::DataSystemCommand, [&](const QString& text) { dataSystem += text; });
    Method method = EveryFunction();
    method.Header.ProgrammingMode = GetParam();
    clock.SetNow({2026, 3, 2, 23, 59, 40});

    Load(Save("Method.tcf", method));
    const QStringList download{"CLEAR", "TIME=0.00:SOLV=100.0,0.0,0.0", "TIME=0.00:VALUE=2.000"};
    EXPECT_EQ(Orders(), download);
    EXPECT_TRUE(data.Recorder.RunningChannels().IsEmpty());
    Start();
    // In volume the flow is known with the first status, and 1 ml takes half a minute.
    EXPECT_NEAR(SecondsUntil([&] { return !runState.RunActive; }), inTime ? 60 : 30.5, 0.8);

    const QStringList timeZero{"Composition Major Pump = 100.0 , 0.0 , 0.0 , 0.0",
                               "Flowrate Major Pump = 2.00  ml/min"};
    const QStringList expected = timeZero + QStringList{"Time Control Start"} + timeZero +
                                 QStringList{"Start Chromatogram UV Detector,Radioactivity , 750 ms",
                                             "Composition Minor Pump = 12.5 , 87.5 , 0.0 , 0.0",
                                             "Flowrate Minor Pump = 0.50  ml/min",
                                             "Acoustic Signal",
                                             "Analog Output 1 = 2500 mV",
                                             "Timetable Function Digital Output No. 3 = ON",
                                             " Digital Output No. 3 = OFF",
                                             "Temperature Zone 1 = 80 °C",
                                             "Temperature Zone 2 exceeded Maximum: 200 °C",
                                             "Virtual Switch 4",
                                             Said("Inject"),
                                             "Injection Valve = Position 2",
                                             "Wavelength = 254 nm",
                                             "Range = 3",
                                             "Autozero",
                                             "UV Detector = 12.50 mV",
                                             "Digital Input 2 = ON",
                                             "Major Pump Pressure = 35.0 bar",
                                             "Actual Flow (Flow Controller) = 0.000 ml",
                                             "Residual Volume Dispenser 2 = 750 µl",
                                             "Collector Position 0",
                                             "Threshold 1 Over Event Digital Output No. 5 = ON",
                                             "Time Control Hold",
                                             "Waiting for Digital Input 2 (Input = ON )",
                                             "Time Control Continue (Wait for Digital Input 2)",
                                             "Stop Chromatogram Radioactivity",
                                             "Stop Chromatogram  all started Channels",
                                             "Stop all"};
    const formats::ResultFile result = ReadResult("Method_0001.rfp");
    QStringList stored = TextsOf(result.Protocol);
    stored.replaceInStrings(QRegularExpression("^Digital Output"), " Digital Output");
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(Orders(), (download + QStringList{"INIT:START", "HOLD", "CONT", "STOP"}));
    EXPECT_THAT(detector.TakeOrders(), ElementsAre("WAVE=254", "RANGE=3"));
    EXPECT_THAT(board.Calls, testing::IsSupersetOf({"set_dac_value(2048, 1)", "SetValve(1, 2)", "auto_zero()"}));
    EXPECT_THAT(user.Sounds, ElementsAre("/sounds/gong.wav"));
    EXPECT_THAT(dataSystem, ElementsAre("START", "STOP"));
    ASSERT_EQ(dispensers.Lines.size(), 1);
    EXPECT_EQ(dispensers.Lines[0].Dispenser, 2);
    ASSERT_TRUE(result.FindSegment(1));
    EXPECT_EQ(result.FindSegment(1)->Header.SliceWidth, 700);
    EXPECT_NEAR(result.FindSegment(1)->Header.Length, inTime ? 1 : 0.5, 0.03);
    EXPECT_THAT(user.Texts, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Lines, EveryMode, testing::Values(ProgrammingMode::Time, ProgrammingMode::Volume));

TEST_F(Lines, ADamagedLineIsSkippedWithANote)
{
    using enum TimeTableFunction;
    std::vector lines{MakeLine(0.1f, AnalogOutput, AnalogOutputLine{9, 100}),
                      MakeLine(0.1f, DigitalOutput, DigitalOutputLine{13, OutputState::On}),
                      MakeLine(0.1f, Temperature, TemperatureLine{40, 11}),
                      MakeLine(0.1f, VirtualSwitch, VirtualSwitchLine{0, OutputState::On}),
                      MakeLine(0.1f, Dispenser, DispenserLine{.Dispenser = 5}),
                      MakeLine(0.1f, ValvePosition, ValveLine{101, 1}),
                      WaitFor(0.1f, {}),
                      Record(0.1f, {1}, 99),
                      Record(0.1f, {}, 99),
                      Watch(0.1f, {.End = 5}, {})};
    const auto damaged = std::ssize(lines);
    lines.insert(lines.end(), Thresholds::Capacity + 1, OnInput({}));
    lines.push_back(Say(0.2f, "end"));
    LoadAndStart(MethodOf(lines));
    Advance(13s);

    const QStringList notes = RunProtocolTexts().filter(" skipped: ");
    ASSERT_EQ(notes.size(), damaged + 1);
    EXPECT_EQ(notes.first(), "Line 1 skipped: no such output");
    EXPECT_EQ(notes.last(), "Line 61 skipped: too many thresholds at a time");
    EXPECT_EQ(RunProtocolTexts().last(), Said("end"));
    EXPECT_TRUE(data.Recorder.RunningChannels().IsEmpty());
}

TEST_F(Lines, WhatNeedsARunDoesNotHappenAtTheLoad)
{
    Method method = Pumping(1, {Say(0, "early"), MakeLine(0, Function::LoadNewFile),
                                MakeLine(0, Function::RestartTimeControlFile, RestartLine{}),
                                WaitFor(0, {SignalKind::DigitalInput, 1}), Say(0, "behind the wait")});
    method.Header.NextFilePath = Save("Next.tcf", Pumping(1, {})).toStdString();
    Load(Save("Method.tcf", method));

    EXPECT_EQ(RunProtocolTexts().last(), Said("early"));
    EXPECT_EQ(snapshot.RunFileTitle, "Method.tcf");
    EXPECT_FALSE(runState.RunActive || runState.HoldActive);
    EXPECT_THAT(Orders(), Not(Contains("INIT:START")));
}

TEST_F(Lines, LinesDueWithAStopLineStillRunButNoLaterOnes)
{
    LoadAndStart(MethodOf({MakeLine(0.1f, Function::StopAll), Say(0.1f, "same tick"), Say(0.2f, "later")}));
    Advance(20s);
    EXPECT_EQ(Logged(Said("same tick")), 1);
    EXPECT_EQ(Logged(Said("later")), 0);
}

TEST_F(Lines, AVolumeMethodAdvancesWithoutAPumpAndAsksForAFlashFlow)
{
    config.SerialDevices[1].Enabled = false;
    Method method = Pumping(2, {MakeLine(1, Function::FlowrateMajorPump, FlowLine{6}), Say(2, "there")});
    method.Header.ProgrammingMode = ProgrammingMode::Volume;
    Load(Save("Method.tcf", method));
    devices.pumps.State(Pump::Major).Flow = 0;
    Start();
    EXPECT_NEAR(SecondsUntilSaid("there"), 30 + 10, 0.4);
    EXPECT_EQ(displays[Display::ElapsedTime].Caption, "Delivered Volume");

    commands.Click(Command::StopAll);
    int asked = 0;
    QObject::connect(&engine.tell, &RunSignals::FlowWanted, [&] { ++asked; });
    LoadAndStart(Pumping(FlowLine::Flash, {}));
    Advance(1s);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(RunProtocolTexts().last(), "Flowrate Major Pump = 6.00  ml/min");
}

TEST_F(Lines, TheClockWaitsForTheDownloadAndRunsBeyondADay)
{
    Load(Save("Method.tcf", Pumping(1, {Say(25 * 60, "next day")})));
    majorPump.Behaves = test::FakeBraxtel::Manner::Late;
    commands.Click(Command::StartTimeControl);
    Advance(3s);
    EXPECT_TRUE(runState.RunActive);
    EXPECT_EQ(runState.RunPosition, 0);

    majorPump.Behaves = test::FakeBraxtel::Manner::Prompt;
    Advance(2s);
    clock.Advance(25h);
    EXPECT_LT(SecondsUntilSaid("next day"), 1);
}

} // namespace
} // namespace dv::run
