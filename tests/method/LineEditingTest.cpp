#include "method/Descriptions.h"
#include "method/LineDraft.h"
#include "method/MethodFile.h"
#include "support/Rig.h"

#include <gtest/gtest.h>

namespace dv::method {
namespace {

using enum TimeTableFunction;

struct LineCase {
    LineDraft Draft;
    /// From `Parameter[1]` on.
    std::vector<float> Stored;
    QString Text;
};

std::vector<LineCase> EveryFunction()
{
    const LineDraft::DispenserFields dose{DispenserOperation::Dose, 1, 3, "250", "500", "2000", "0.50"};
    LineDraft::ThresholdFields threshold{.End = "30.00", .AreaDelay = "1.5", .SourceName = "Radioactivity"};
    threshold.OverEvents.SetEvents({{15, 2}});
    return {
        {{CompositionMajorPump, "", "", {"33.3", "33.3", "33.4", "0.0"}},
         {33.3f, 33.3f, 33.4f},
         " 33.3   ,   33.3   ,   33.4   ,   0.0"},
        {{CompositionMinorPump, "", "", {"0.0", "0.0", "0.0", "100.0"}},
         {0, 0, 0, 100},
         " 0.0   ,   0.0   ,   0.0   ,   100.0"},
        {{FlowrateMajorPump, "", "FLASH"}, {-20000}, " By User Input"},
        {{FlowrateMinorPump, "", "2.50"}, {2.5f}, " 2.50  ml/min"},
        {{.Function = StartChromatogram, .Value = "500", .Channels = {1, 18}}, {262146, 500}, " Ch. 1,U ( 500 ms )"},
        {{.Function = StopChromatogram, .AllChannels = true}, {0, 1}, " All started Channels"},
        {{AcousticSignal}, {}, " Gong.wav"},
        {{.Function = AnalogOutput, .Value = "2500", .Device = 3}, {2, 2500}, " Lamp = 2500 mV"},
        {{RestartTimeControlFile, "", "3"}, {3}, " 3  Repeats"},
        {{.Function = DigitalOutput, .Device = 12, .State = OutputState::Pulse}, {12, 2}, " Output 12 = PULSE"},
        {{.Function = WaitForInputSignal, .State = OutputState::On, .Source = {SignalKind::HeatZone, 10}},
         {23, 1},
         " Zone 10 Ready"},
        {{LoadNewFile}, {}, " Rinse.tcf"},
        {{.Function = Dispenser, .Device = 2, .Dispenser = dose},
         {1, 2, 250, 0, 120, 2, 30, 30},
         " Doses 250 µl from 1 (500 µl/min) to 3 (2000 µl/min)"},
        {{.Function = Temperature, .Value = "85", .Device = 2}, {85, 1}, " Zone 2 = 85 °C"},
        {{StopAll}, {}, ""},
        {{.Function = VirtualSwitch, .Device = 10, .State = OutputState::On}, {10, 1}, " Virtual Switch 10 = ON"},
        {{DisplayInformation, "", "Säule spülen"}, {}, " \"Säule spülen\""},
        {{.Function = ValvePosition, .Device = 2, .ValvePosition = -1}, {2, -1}, " Fraction Valve  =  Next Position"},
        {{UvWavelength, "", "254"}, {254}, " Wavelength = 254 nm"},
        {{UvWavelength2}, {}, ""},
        {{UvRange, "", "4"}, {4}, " Range = 4"},
        {{UvAutozero}, {}, ""},
        {{.Function = LogData, .Source = {SignalKind::ResidualVolume, 4}}, {32}, " Residual Volume Dispenser 4"},
        {{.Function = Collector, .Value = "7", .Collector = CollectorOperation::Position},
         {2, 7},
         " Step to Position 7"},
        {{.Function = Threshold, .Value = "50.00", .Source = {SignalKind::Pressure}, .Threshold = threshold},
         {30, 18, 50, 1.5f},
         " 5.00 min  /  50.00 bar"}};
}

struct LineEditing : testing::Test, test::Rig {
    LineEditing()
    {
        settings.AnalogOutputNames[3] = "Lamp";
        config.PresetValues[Preset::MinorPump + Preset::MaxFlow()] = 5;
        maxTemperatures[2] = 200;
    }

    LineOutcome Insert(const LineDraft& draft) { return Set(draft, LineEdit::Insert, NoLine); }
    LineOutcome Overwrite(int line, const LineDraft& draft) { return Set(draft, LineEdit::Overwrite, line); }
    LineOutcome Set(const LineDraft& draft, LineEdit edit, int line)
    {
        return SetFunctionLine(method, draft, edit, line, config, maxTemperatures);
    }

    /// Function n stands at minute n; they are entered backwards.
    void EnterEveryFunction()
    {
        method.Header.SoundFileTitle = "Gong.wav";
        method.Header.NextFileTitle = "Rinse.tcf";
        std::vector<LineCase> cases = EveryFunction();
        for (auto c = cases.rbegin(); c != cases.rend(); ++c) {
            c->Draft.Position = QString::number(static_cast<int>(c->Draft.Function));
            ASSERT_EQ(Insert(c->Draft).Line, 0) << c->Draft.Position.toStdString();
        }
    }

    static LineDraft Start(const QString& position, ChannelSet channels, const QString& sliceWidth = "500")
    {
        return {.Function = StartChromatogram, .Position = position, .Value = sliceWidth, .Channels = channels};
    }

    Method method;
    TemperatureLimits maxTemperatures;
};

TEST_F(LineEditing, EveryFunctionIsStoredDescribedAndLoadedBack)
{
    EnterEveryFunction();
    const std::vector<LineCase> cases = EveryFunction();
    const Method entered = method;
    ASSERT_EQ(entered.Lines.size(), 25u);
    for (int index = 0; index < 25; ++index) {
        SCOPED_TRACE(index + 1);
        const TimeTableLine& line = entered.Lines[index];
        std::array<float, 11> stored{};
        std::ranges::copy(cases[index].Stored, stored.begin() + 1);
        EXPECT_EQ(static_cast<int>(line.Function), index + 1);
        EXPECT_EQ(line.Parameter, stored);
        EXPECT_EQ(Descriptions(config, settings).DescribeFunctionLine(line, method.Header), cases[index].Text);
        EXPECT_EQ(Overwrite(index, DraftOf(line, method.Header, config)).Line, index);
        EXPECT_TRUE(method == entered);
    }
}

TEST_F(LineEditing, AFullMethodSurvivesSaveAndLoad)
{
    EnterEveryFunction();
    method.PeakWindows = {NewPeakWindow(settings.IntegrationPresets)};
    method.PeakWindows[0].EventsAt(PeakSituation::PeakStart).SetEvents({{14, 2}});
    method.Checklist = {{.Requirement = "Vial in place"}};
    method.Quantification = {.LineCount = 1, .HalfLife = 109.8f, .Lines = {{{}, {.PeakName = "FDG"}}}};
    ASSERT_TRUE(WriteMethodFile(folder.File("All.tcf"), method));
    EXPECT_TRUE(ReadMethodFile(folder.File("All.tcf"), {})->Method == method);
}

TEST_F(LineEditing, DamagedLinesStillHaveATextAndADraft)
{
    for (const float damage : {-1.0f, 999.0f, 1e30f, std::nanf("")}) {
        for (std::int16_t code = -1; code <= 26; ++code) {
            TimeTableLine line{.Function = static_cast<TimeTableFunction>(code)};
            line.Parameter.fill(damage);
            EXPECT_LT(Descriptions(config, settings).DescribeFunctionLine(line, method.Header).size(), 200);
            EXPECT_EQ(DraftOf(line, method.Header, config).Function, line.Function);
        }
    }
}

TEST_F(LineEditing, ARefusalNamesItsEntryAndChangesNothing)
{
    ASSERT_TRUE(Insert(Start("0", {1, 2, 3})));
    const Method before = method;
    const auto dispenser = [](DispenserOperation operation, const char* volume, const char* in, const char* out) {
        return LineDraft{.Function = Dispenser, .Position = "1", .Dispenser = {operation, 1, 1, volume, in, out}};
    };
    const struct {
        LineDraft Draft;
        DraftField Field;
        QString Notice;
    } cases[] = {
        {{StopAll, " "}, DraftField::Position},
        {{StopAll, "-0,5"}, DraftField::Position},
        {{CompositionMajorPump, "1", "", {"50", "49.9"}}, DraftField::Solvents},
        {{CompositionMajorPump, "1", "", {"100", "10", "-10"}}, DraftField::Solvents},
        {{FlowrateMajorPump, "1", ""}, DraftField::Value},
        {{FlowrateMajorPump, "1", "-1"}, DraftField::Value},
        {{FlowrateMinorPump, "1", "5.01"}, DraftField::Value},
        {{FlowrateMinorPump, "1", "flash"}, DraftField::Value},
        {Start("1", {4}, "0"), DraftField::Value},
        {Start("1", {4}, "550"), DraftField::Value},
        {Start("1", {4}, "40000"), DraftField::Value},
        {Start("1", {}), DraftField::Channels},
        {Start("1", {3, 4}), DraftField::Channels,
         "Channel 3 already started in this Time Table. Channels can not be started twice!"},
        {Start("0", {1, 2}), DraftField::Channels,
         "Channels 1, 2 already started in this Time Table. Channels can not be started twice!"},
        {{StopChromatogram, "1"}, DraftField::Channels},
        {{AcousticSignal, "1"}, DraftField::File},
        {{LoadNewFile, "1"}, DraftField::File},
        {{AnalogOutput, "1", ""}, DraftField::Value},
        {{RestartTimeControlFile, "1", "0"}, DraftField::Value},
        {{.Function = DigitalOutput, .Position = "1", .Device = 0}, DraftField::Device},
        {{.Function = WaitForInputSignal,
          .Position = "1",
          .State = OutputState::Pulse,
          .Source = {SignalKind::VirtualSwitch}},
         DraftField::State,
         "Pulse not supported"},
        {dispenser(DispenserOperation::Aspirate, "0.5", "10", ""), DraftField::DispenserVolume},
        {dispenser(DispenserOperation::Aspirate, "5", "", "10"), DraftField::SourceSpeed},
        {dispenser(DispenserOperation::Dose, "5", "10", "0"), DraftField::DestinationSpeed},
        {{Temperature, "1", ""}, DraftField::Value},
        {{.Function = Temperature, .Position = "1", .Value = "201", .Device = 2},
         DraftField::Value,
         "Programmed temperature exceeds max. temperature of 200 °C"},
        {{.Function = ValvePosition, .Position = "1", .Device = 4}, DraftField::Device},
        {{UvWavelength, "1", "0"}, DraftField::Value},
        {{UvRange, "1", "-1"}, DraftField::Value},
        {{LogData, "1"}, DraftField::Source},
        {{.Function = Collector, .Position = "1", .Collector = CollectorOperation::Position}, DraftField::Value},
        {{.Function = Threshold, .Position = "1", .Value = "5", .Source = {SignalKind::Channel}, .Threshold = {"1"}},
         DraftField::ThresholdEnd},
        {{.Function = Threshold, .Position = "1", .Source = {SignalKind::Channel}, .Threshold = {"2"}},
         DraftField::Value}};
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        const LineOutcome outcome = Insert(c.Draft);
        EXPECT_FALSE(outcome);
        EXPECT_EQ(outcome.Field, c.Field);
        EXPECT_EQ(outcome.Notice.value_or(Message{}).Text, c.Notice);
    }
    EXPECT_FALSE(Overwrite(NoLine, {StopAll, "1"}));
    EXPECT_FALSE(Overwrite(1, {StopAll, "1"}));
    EXPECT_TRUE(method == before);

    EXPECT_TRUE(Insert(dispenser(DispenserOperation::Initialize, "", "", "")));
    EXPECT_TRUE(Insert({.Function = Threshold, .Position = "1", .Source = {SignalKind::GamePort}, .Threshold = {"2"}}));
    method.Lines.resize(formats::MaxLines);
    EXPECT_EQ(test::Held(Insert({StopAll, "1"}).Notice).Text, "Time Table is full !");
    EXPECT_TRUE(Overwrite(5, {StopAll, "1"}));
}

TEST_F(LineEditing, InsertReplacesOnlyWhatCannotStandTogether)
{
    const auto valve = [](int number, int position) {
        return LineDraft{.Function = ValvePosition, .Position = "1", .Device = number, .ValvePosition = position};
    };
    const LineDraft initialize{.Function = Dispenser, .Position = "1", .Dispenser = {DispenserOperation::Initialize}};
    const std::pair<LineDraft, int> steps[] = {{valve(1, 1), 0},
                                               {valve(2, 1), 1},
                                               {valve(1, 2), 0},
                                               {{FlowrateMajorPump, "1", "2"}, 2},
                                               {{FlowrateMinorPump, "1", "2"}, 3},
                                               {{FlowrateMajorPump, "1", "3"}, 2},
                                               {initialize, 4},
                                               {initialize, 5},
                                               {{FlowrateMajorPump, "0.5", "1"}, 0}};
    for (const auto& [draft, line] : steps)
        EXPECT_EQ(Insert(draft).Line, line);
    ASSERT_EQ(method.Lines.size(), 7u);
    EXPECT_EQ(ParametersOf<ValveLine>(method.Lines[1]).Position, 2);

    EXPECT_EQ(DeleteFunctionLine(method, 7), std::nullopt);
    EXPECT_EQ(DeleteFunctionLine(method, 6), 5);
    EXPECT_EQ(DeleteFunctionLine(method, 0), 0);
    EXPECT_EQ(method.Lines[0].Function, ValvePosition);
}

TEST_F(LineEditing, ChromatogramStartsAreComparedWithTheOthers)
{
    method.Header.TimeUnit = formats::TimeUnit::Hours;
    EXPECT_FALSE(Insert(Start("1,5", {1})).Notice);
    EXPECT_EQ(method.Lines[0].Position, 90);
    EXPECT_EQ(CheckStartDataChannel(method, 1, "1.50"), NoLine);
    EXPECT_EQ(CheckStartDataChannel(method, 1, "2"), 0);
    EXPECT_EQ(CheckStartDataChannel(method, 2, "2"), NoLine);

    EXPECT_FALSE(Overwrite(0, Start("1", {1, 2}, "100")).Notice);
    const LineOutcome warned = Insert(Start("2", {3}));
    EXPECT_EQ(warned.Line, 1);
    EXPECT_TRUE(test::Held(warned.Notice).Text.contains("different slice width"));
    EXPECT_EQ(ChromatogramStarts(method.Lines)[2], 60);
    EXPECT_EQ(ChromatogramStarts(method.Lines)[4], std::nullopt);
}

} // namespace
} // namespace dv::method
