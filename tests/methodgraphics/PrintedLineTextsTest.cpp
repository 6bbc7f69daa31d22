#include "methodgraphics/PrintedLineTexts.h"

#include "support/Held.h"
#include "support/Rig.h"

namespace dv::methodgraphics {
namespace {

using namespace method;
using enum TimeTableFunction;
using testing::ElementsAre;

struct PrintedTexts : testing::Test, test::Rig {
    TimeTableHeader header;
    PrintedLineTexts texts{config, settings, header};
};

TEST_F(PrintedTexts, OfPlotAndListingEachHaveTheirOwnWording)
{
    settings.TempZoneNames[2] = "Reactor";
    settings.AnalogOutputNames[1] = "Stirrer";
    header.SoundFileTitle = "Bell.wav";
    config.DispenserTable[1].SyringeVolume = 1000;
    config.DispenserTable[2].SyringeVolume = 0;
    config.ProgramColours[test::Held(ProgramColour::OfFunction(LogData))].Flag = false;
    const auto wait = [](Signal input) { return MakeLine(0, WaitForInputSignal, WaitLine{input, OutputState::On}); };
    const auto aspirate = [](int number) {
        return MakeLine(0, Dispenser, DispenserLine{number, DispenserOperation::Aspirate, 250, 0, 20});
    };
    const std::tuple<TimeTableLine, const char*, const char*> cases[] = {
        {MakeLine(0, CompositionMinorPump, CompositionLine{{90, 10, 0, 0}}),
         "Composition Minor Pump - 90.0,10.0,0.0,0.0", "A = 90.0 % ,  B = 10.0 % ,  C = 0.0 % ,  D = 0.0 %"},
        {MakeLine(0, FlowrateMinorPump, FlowLine{2}), "Flowrate Minor Pump - 2.00 ml", "2.00  ml/min"},
        {MakeLine(0, FlowrateMajorPump, FlowLine{FlowLine::Flash}), "Flowrate Major Pump - By User Input",
         "By User Input"},
        {MakeLine(0, StartChromatogram, StartChromatogramLine{{1, 2, 18}, 500}),
         "Start Chromatogram - Channel 1,2,U ( 500 ms )", "Ch. 1,2,U ( 500 ms SliceWidth )"},
        {MakeLine(0, StopChromatogram, StopChromatogramLine{{1}, true}), "Stop Chromatogram - All started Channels",
         "All started Channels"},
        {MakeLine(0, AcousticSignal), "Acoustic Signal - Bell.wav", "Bell.wav"},
        {MakeLine(0, AnalogOutput, AnalogOutputLine{1, 120.25f}), " Stirrer = 120 mV", "Stirrer = 120.25 mV"},
        {MakeLine(0, RestartTimeControlFile, RestartLine{3}), "Restart Time Control File - 3  Repeats", "Restart 3x"},
        {MakeLine(0, RestartTimeControlFile, RestartLine{0}), "Restart Time Control File - Loop", "Loop function"},
        {MakeLine(0, DigitalOutput, DigitalOutputLine{20, OutputState::Pulse}), "Digital Output 20 = PULSE",
         "Output Number 20 = PULSE"},
        {wait({SignalKind::HeatZone, 2}), "Wait for Input Signal - Reactor Ready", "Waiting Reactor Ready"},
        {wait({SignalKind::DispenserReady, 4}), "Wait for Input Signal - Dispenser 4 ready", "Dispenser 4 ready"},
        {aspirate(1), " Dispenser 1 Aspirates 250 µl from 0 (3000 µl/min)",
         "Dispenser 1 Aspirates 250 µl from 0 (3000 µl/min)"},
        {aspirate(2), " Dispenser 2 Aspirates 250 µl from 0 (0 µl/min)",
         "Dispenser 2 Aspirates 250 µl from 0 (0 µl/min)"},
        {MakeLine(0, Temperature, TemperatureLine{85, 2}), "Temperature Reactor = 85 °C", "Reactor = 85 °C"},
        {MakeLine(0, StopAll), "Stop all", "-"},
        {MakeLine(0, VirtualSwitch, VirtualSwitchLine{3, OutputState::On}), "Virtual Switch3  = ON",
         "Virtual Switch 3 = ON"},
        {MakeLine(0, ValvePosition, ValveLine{70, -1}), "Valve 70  =  Next Position", "Valve 70  =  Next Position"},
        {MakeLine(0, UvWavelength, DetectorLine{254}), "UV Wavelength = 254 nm", "254.0 nm"},
        {MakeLine(0, LogData, LogDataLine{{SignalKind::MinorPumpFlow}}), "Log Data  Actual Flowrate Minor Pump",
         "Actual Flowrate Minor Pump"},
        {MakeLine(0, Collector, CollectorLine{CollectorOperation{3}}), "", ""},
        {MakeLine(0, TimeTableFunction{99}), "", "-"},
    };
    for (const auto& [line, caption, parameter] : cases) {
        EXPECT_EQ(texts.PlotCaption(line), caption);
        EXPECT_THAT(texts.ListingParameters(line), ElementsAre(parameter));
    }
}

TEST_F(PrintedTexts, OfAThresholdGiveItsLengthInTheMethodsUnitAndListItsEvents)
{
    config.ChannelTable[3].Dimension = "cps ";
    TimeTableLine line = MakeLine(1, Threshold, ThresholdLine{4, {SignalKind::Channel, 3}, 12.25f, 0, "Gamma"});
    line.OverEvents.SetEvents({ToThresholdEvent(EventAction::OnValve(70, 2))});
    line.UnderEvents.SetEvents({ToThresholdEvent(EventAction::OnSampling(SamplingOperation::Off))});
    EXPECT_EQ(texts.PlotCaption(line), "Threshold - 3.00 min  /  12.25 cps");
    EXPECT_THAT(texts.ListingParameters(line),
                ElementsAre("Length = 3.00 min  ,  Value = 12.25 cps", "Data Source = Gamma",
                            "Over Event 1 =  Valve 70 Position 2", "Under Event 1 =  Peaksampling Peaksampling off"));

    header.ProgrammingMode = ProgrammingMode::Volume;
    header.VolumeUnit = formats::VolumeUnit::Millilitres;
    line = MakeLine(1, Threshold, ThresholdLine{4, {SignalKind::DigitalInput, 1}});
    EXPECT_EQ(texts.PlotCaption(line), "Threshold - 3.00 ml  /  Value = ON / OFF");
    EXPECT_EQ(texts.ListingParameters(line).first(), "Length = 3.00 ml  ,  Value = ON / OFF");
}

} // namespace
} // namespace dv::methodgraphics
