#include "method/Descriptions.h"
#include "support/Rig.h"

#include <gtest/gtest.h>

namespace dv::method {
namespace {

struct Events : testing::Test, test::Rig {
    static QString Joined(const EventDescription& text) { return text.Device + "|" + text.Operation; }

    Descriptions descriptions{config, settings};
};

TEST_F(Events, OfThresholdsAreDescribedAndPackedAgain)
{
    config.DeviceDescriptions.OutputFlags[12] = true;
    config.DeviceDescriptions.OutputNames[12] = "Vacuum";
    const std::pair<ThresholdEvent, QString> cases[] = {{{0, 3, 0}, " DrovaneView| Restart current run ( loop )"},
                                                        {{0, 3, 2}, " DrovaneView| Restart current run ( 2 repeats )"},
                                                        {{0, 6, 1.5f}, " DrovaneView| Flowrate 1.50 ml/min"},
                                                        {{0, 8, 5003}, " DrovaneView| Start Ch. 3 ( 500 ms)"},
                                                        {{0, 9, 18}, " DrovaneView| Stop Ch. 18"},
                                                        {{0, 10}, " DrovaneView|"},
                                                        {{1, 3}, " Peaksampling| Set Drop"},
                                                        {{2, 2}, " Digital Output 1| Output PULSE"},
                                                        {{13, 0}, " Vacuum| Output OFF"},
                                                        {{14, 0}, " Injection Valve| Next Position"},
                                                        {{500, 3}, " Valve 487| Position 3"},
                                                        {{-1, 0}, "|"}};
    for (const auto& [event, text] : cases) {
        EXPECT_EQ(Joined(descriptions.DescribeThresholdEvent(event)), text);
        EXPECT_EQ(ToThresholdEvent(ActionOf(event)), event);
    }
}

TEST_F(Events, OfPeakWindowsHaveNoSamplingDevice)
{
    const std::pair<SamplingEvent, QString> cases[] = {{{0, 3}, " DrovaneView| Restart current run"},
                                                       {{0, 5}, " DrovaneView|"},
                                                       {{1, 1}, " Digital Output 1| Output ON"},
                                                       {{13, 2}, " Injection Valve| Position 2"},
                                                       {{13, 3}, " Injection Valve| Defined by Peakwindow"},
                                                       {{500, 3}, " Valve 488| Position 3"}};
    for (const auto& [event, text] : cases) {
        EXPECT_EQ(Joined(descriptions.DescribeSamplingEvent(event)), text);
        EXPECT_EQ(ToSamplingEvent(ActionOf(event)), event);
    }
    EXPECT_EQ(ActionOf(ToSamplingEvent(EventAction::OnSampling(SamplingOperation::On))).Target, EventTarget::Unknown);
}

TEST_F(Events, AChromatogramStartIsPackedOnlyIfItCanBeReadBack)
{
    EXPECT_EQ(PackChromatogramStart(3, 500), 5003);
    EXPECT_EQ(PackChromatogramStart(18, 40), 418);
    for (const auto& [channel, width] : {std::pair{3, 505}, {0, 500}, {19, 500}, {3, 0}, {3, 40000}})
        EXPECT_EQ(PackChromatogramStart(channel, width), std::nullopt) << channel << " " << width;
}

TEST(Signals, KeepTheirPlacesInTheLists)
{
    using enum SignalKind;
    const struct {
        const SignalList& List;
        int Index;
        Signal Expected;
    } cases[] = {{WaitSignals, 11, {DigitalInput, 12}},
                 {WaitSignals, 13, {GamePort, 2}},
                 {WaitSignals, 24, {VirtualSwitch, 1}},
                 {WaitSignals, 37, {DispenserReady, 4}},
                 {WaitSignals, 38, {PeakCutFinished}},
                 {ThresholdSources, 17, {Channel, 18}},
                 {ThresholdSources, 31, {GamePort, 1}},
                 {ThresholdSources, 44, {VirtualSwitch, 10}},
                 {LogItems, 26, {Pressure}},
                 {LogItems, 27, {MinorPumpFlow}}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.List.At(c.Index), c.Expected) << c.Index;
        EXPECT_EQ(c.List.All().at(c.Index), c.Expected) << c.Index;
        EXPECT_EQ(c.List.IndexOf(c.Expected), c.Index);
    }
    EXPECT_EQ(WaitSignals.At(50).Kind, PeakCutFinished);
    EXPECT_EQ(ThresholdSources.At(45).Kind, Unknown);
    EXPECT_EQ(LogItems.At(-1).Kind, Unknown);
}

} // namespace
} // namespace dv::method
