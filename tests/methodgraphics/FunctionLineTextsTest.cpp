#include "methodgraphics/FunctionLineTexts.h"

#include "support/Rig.h"

namespace dv::methodgraphics {
namespace {

using namespace method;
using enum TimeTableFunction;

struct LineTexts : testing::Test, test::Rig {
    FunctionLineTexts texts{config, settings};
    TimeTableHeader header;
};

TEST_F(LineTexts, AreThePositionTheFunctionAndItsParametersIfAny)
{
    EXPECT_EQ(texts.LineText(MakeLine(2, ValvePosition, ValveLine{70, 2}), header),
              "2.00 min :  Valve Position  ( Valve 70  =  Position 2 )");
    EXPECT_EQ(texts.LineText(MakeLine(2, LogData, LogDataLine{{SignalKind::Pressure}}), header),
              "2.00 min :  Log Data");
    EXPECT_EQ(texts.LineText(MakeLine(2, AcousticSignal), header), "2.00 min :  Acoustic Signal");
    EXPECT_EQ(texts.LineText(MakeLine(2, TimeTableFunction{99}), header), "2.00 min :  ");
}

TEST_F(LineTexts, HaveTheirOwnWording)
{
    using enum SignalKind;
    settings.TempZoneNames[2] = "Reactor";
    config.ChannelTable[3].Dimension = "cps ";
    config.DispenserTable[1].SyringeVolume = 1000;
    config.DispenserTable[2].SyringeVolume = 0;
    const auto threshold = [](Signal source) { return MakeLine(1, Threshold, ThresholdLine{4, source, 12.25f}); };
    const auto dispenser = [](int number, DispenserOperation operation) {
        return MakeLine(0, Dispenser, DispenserLine{number, operation, 250, 1, 20, -3, 40});
    };
    const std::pair<TimeTableLine, const char*> cases[] = {
        {MakeLine(0, CompositionMinorPump, CompositionLine{{90, 10, 0, 0}}), " 90.0 , 10.0 , 0.0 , 0.0"},
        {MakeLine(0, FlowrateMajorPump, FlowLine{FlowLine::Flash}), " By User Input"},
        {MakeLine(0, Temperature, TemperatureLine{85, 2}), " Temperature Reactor = 85 °C"},
        {MakeLine(0, WaitForInputSignal, WaitLine{{HeatZone, 2}, OutputState::Off}), "Waiting Reactor not Ready "},
        {MakeLine(0, WaitForInputSignal, WaitLine{{GamePort, 2}, OutputState::On}), " Game Port Input 2 = ON"},
        {dispenser(1, DispenserOperation::Dose), " Dispenser 1 Doses 250 µl from 1 (3000 µl/min) to 1 (1500 µl/min)"},
        {dispenser(2, DispenserOperation::Aspirate), " Dispenser 2 Aspirates 250 µl from 1 (0 µl/min)"},
        {dispenser(900, DispenserOperation::Initialize), " Dispenser 900 Initialize"},
        {threshold({Channel, 3}), " 4.00 min  /  12.25 cps"},
        {threshold({Pressure}), " 4.00 min  /  12 bar"},
        {threshold({GamePort, 4}), " 4.00 min  /  Gameport Input 4"},
        {threshold({}), ""},
    };
    for (const auto& [line, text] : cases)
        EXPECT_EQ(texts.ParameterText(line, header), text);
}

} // namespace
} // namespace dv::methodgraphics
