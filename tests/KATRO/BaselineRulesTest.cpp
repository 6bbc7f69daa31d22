#include "KATRO/Integrating.h"

#include <gmock/gmock.h>

namespace dv::test {
namespace {

TEST(BaselineRules, PeaksShareALineOnlyAcrossAGapNarrowerThanTheyAreWide)
{
    // A small peak too gentle to be found stands between two others, whose flank walks end on it less than their
    // widths at half height together apart. So short a stretch shows no baseline: the two share a line, with a drop at
    // the valley, as an analyst would lay it. Lines of their own would rest on the small peak and cut both off.
    const MadeSignal near{.Peaks = {{200, 3, 10}, {224, 3, 8}, {212, 4, 0.5}}, .Noise = 0.002};
    const double valley = ValleyOf(near, 200, 224);
    for (const float slope : {20.0f, 100.0f}) {
        SCOPED_TRACE(testing::Message() << "near, slope " << slope);
        const PeakTables tables = Integrate(near, {Window(0, 600, slope)});
        ASSERT_EQ(Kinds(tables), "153");
        EXPECT_NEAR(tables.Peaks[0].Area / AreaAbove(near, 150, valley), 1, 0.01);
        EXPECT_NEAR(tables.Peaks[1].Area / AreaAbove(near, valley, 300), 1, 0.01);
    }

    // Between these two the baseline humps by a thirtieth of their heights. Their walks end about three of their widths
    // apart: the baseline shows between them, and each peak stands on its own line. A line shared across the gap would
    // run under the hump and hand both peaks a share of it.
    for (const double apart : {40.0, 42.0}) {
        MadeSignal signal{.Peaks = {{200, 3, 10}, {200 + apart, 3, 8}}, .Noise = 0.002};
        const double middle = 200 + apart / 2;
        signal.Baseline = [middle](double s) { return 0.3 * std::exp(-std::pow((s - middle) / 10, 2) / 2); };
        for (const float slope : {20.0f, 100.0f}) {
            SCOPED_TRACE(testing::Message() << apart << " s apart, slope " << slope);
            const PeakTables tables = Integrate(signal, {Window(0, 600, slope)});
            ASSERT_EQ(Kinds(tables), "1313");
            EXPECT_NEAR(tables.Peaks[0].Area / signal.Peaks[0].Area(), 1, 0.04);
            EXPECT_NEAR(tables.Peaks[1].Area / signal.Peaks[1].Area(), 1, 0.04);
        }
    }
}

TEST(BaselineRules, AWaveOfTheBaselineBetweenPeaksWhoseWalksDoNotMeetGoesIntoNeither)
{
    // Two peaks close enough to share a line, with a small wave of the baseline, a fortieth to a twentieth of their
    // heights and too gentle to be found, between the ends of their walks. The group parts where the signal comes down
    // lowest to the line, and each peak stands on a line of its own from where its walks came to rest. One line for
    // both, with a corner at the lowest point between them, would hand the wave to the peak on its side.
    for (const double wave : {0.15, 0.25}) {
        for (const double at : {210.0, 214.0}) {
            MadeSignal signal{.Peaks = {{200, 2, 5.6}, {224, 2, 6.2}}, .Noise = 0.003};
            signal.Baseline = [wave, at](double s) { return wave * std::exp(-std::pow((s - at) / 1.5, 2) / 2); };
            for (const int interval : {100, 200}) {
                signal.IntervalMs = interval;
                for (const int filter : {3, 5}) {
                    for (const float slope : {200.0f, 500.0f}) {
                        SCOPED_TRACE(testing::Message() << "wave of " << wave << " at " << at << " s, " << interval
                                                        << " ms, filter " << filter << ", slope " << slope);
                        const PeakTables tables = Integrate(signal, {Window(0, 600, slope, filter)});
                        ASSERT_EQ(Kinds(tables), "1313");
                        EXPECT_NEAR(tables.Peaks[0].Area / signal.Peaks[0].Area(), 1, 0.01);
                        EXPECT_NEAR(tables.Peaks[1].Area / signal.Peaks[1].Area(), 1, 0.01);
                    }
                }
            }
        }
    }
}

TEST(BaselineRules, AValleyBelowTheLineButAboveItsLowerEndIsACorner)
{
    // A solvent front's tail sinks steeply under three peaks: the line through the group's ends stands far above the
    // valleys, but they lie above its lower end. They are baseline that sinks and flattens, and no dip below it. At
    // 40 ms a single sample at the first valley that drops 2.5 mV, as a spike of the detector's electronics makes it,
    // reaches below the lower end, but a dip's floor is a mean of a few samples: the valley stays a corner. Taken at
    // that sample, it was a dip, and the line across it left the first two peaks four fifths to nine tenths of what
    // the corners give them.
    for (const double height : {3.0, 6.0}) {
        for (const auto& [glitch, interval] : {std::pair{0.0, 100}, {2.5, 40}}) {
            MadeSignal signal{.Peaks = {{200, 3, height}, {216, 3, 0.8 * height}, {232, 3, height}},
                              .IntervalMs = interval,
                              .Noise = 0.002};
            const double perSecond = 1000.0 / interval;
            const double sample = std::round(ValleyOf(signal, 200, 216) * perSecond) / perSecond;
            signal.Baseline = [=](double s) {
                return 20 * std::exp(-(s - 150) / 25) - (std::abs(s - sample) < 0.1 / perSecond ? glitch : 0);
            };
            for (const float slope : {20.0f, 100.0f}) {
                SCOPED_TRACE(testing::Message() << "height " << height << ", glitch " << glitch << ", slope " << slope);
                const PeakTables tables = Integrate(signal, {Window(0, 600, slope)});
                ASSERT_EQ(Kinds(tables), "131313");
                // Straight lines between the corners cut off some of the curve below each peak, but a line across a
                // dip would take half the middle peak.
                const double valleys[] = {150, ValleyOf(signal, 200, 216), ValleyOf(signal, 216, 232), 300};
                for (int n = 0; n < 3; ++n) {
                    EXPECT_NEAR(tables.Peaks[n].Area / AreaAboveItsBaseline(signal, valleys[n], valleys[n + 1]), 0.87,
                                0.07)
                        << n;
                }
            }
        }
    }
}

TEST(BaselineRules, WhatLiesBelowTheLineAtADipBelongsToNoPeak)
{
    // A deep dip of the baseline, as a system peak of the opposite sign makes it, in the valley of two fused peaks.
    // The line runs on across it, and the peaks' areas leave out what lies below the line. Of two dips side by side,
    // the bump between them rises out of both, but nowhere above the line: it is no peak, with a height below its
    // line, but part of the dip.
    const auto dips = [](std::vector<MadePeak> peaks) {
        peaks.insert(peaks.begin(), {200, 4, 100});
        peaks.push_back({218, 4, 60});
        return MadeSignal{.Peaks = peaks, .Noise = 0.005};
    };
    const std::array<std::pair<const char*, MadeSignal>, 4> cases{
        {{"one dip 30 deep", dips({{209, 1, -30}})},
         {"one dip 40 deep", dips({{209, 1, -40}})},
         {"dips 6 s apart", dips({{206, 2, -40}, {212, 2, -40}})},
         {"dips 7 s apart", dips({{205.5, 2, -40}, {212.5, 2, -40}})}}};
    for (const auto& [name, signal] : cases) {
        for (const float slope : {20.0f, 200.0f}) {
            SCOPED_TRACE(testing::Message() << name << ", slope " << slope);
            const PeakTables tables = Integrate(signal, {Window(0, 600, slope)});
            ASSERT_EQ(Kinds(tables), "153");
            EXPECT_NEAR(tables.Peaks[0].Area / AreaAbove(signal, 100, 209), 1, 0.01);
            EXPECT_NEAR(tables.Peaks[1].Area / AreaAbove(signal, 209, 400), 1, 0.01);
        }
    }
}

TEST(BaselineRules, APeakBehindADropIsJudgedAgainstThePeakItStandsOn)
{
    // A peak a fifth as tall as the one before it stands on that one's tail; that one has a drop of its own behind a
    // large peak. Beside the large peak it would be small enough to skim, but it rides on the peak before it and
    // gets a drop.
    for (const double second : {225.0, 230.0}) {
        const MadeSignal signal{.Peaks = {{200, 4, 200, 5}, {second, 2, 25, 6}, {second + 12, 1.5, 5}}, .Noise = 0.002};
        const double valleys[] = {100, ValleyOf(signal, 200, second), ValleyOf(signal, second, second + 12), 400};
        for (const float slope : {20.0f, 100.0f}) {
            SCOPED_TRACE(testing::Message() << "second at " << second << " s, slope " << slope);
            const PeakTables tables = Integrate(signal, {Window(0, 600, slope)});
            ASSERT_EQ(Kinds(tables), "1553");
            for (int n = 0; n < 3; ++n)
                EXPECT_NEAR(tables.Peaks[n].Area / AreaAbove(signal, valleys[n], valleys[n + 1]), 1, 0.02) << n;
        }
    }
}

TEST(BaselineRules, AValleyHighOnASmallPeakBesideAHugeOneGetsADrop)
{
    // A small peak just before one two hundred times its height: the huge one has come down to its foot at their
    // valley, but the valley still stands a good share of the small one's height above the baseline. It is no corner,
    // which would cut the small peak off above the valley's level, but a drop.
    for (const double height : {3.0, 5.0}) {
        const MadeSignal signal{.Peaks = {{182, 2, height}, {200, 4, 1000}}, .Noise = 0.002};
        const double valley = ValleyOf(signal, 182, 200);
        for (const float slope : {20.0f, 100.0f}) {
            SCOPED_TRACE(testing::Message() << "height " << height << ", slope " << slope);
            const PeakTables tables = Integrate(signal, {Window(0, 600, slope)});
            ASSERT_EQ(Kinds(tables), "153");
            EXPECT_NEAR(tables.Peaks[0].Area / AreaAbove(signal, 100, valley), 1, 0.03);
            EXPECT_NEAR(tables.Peaks[1].Area / AreaAbove(signal, valley, 300), 1, 0.005);
        }
    }
}

TEST(BaselineRules, AValleyThatComesDownToTheLineWithinTheNoiseIsACorner)
{
    // Two small peaks, fifty times the noise, come down to a baseline that humps between them by twice the noise, too
    // little beside the peaks to count as their share. The signal between them stands above the line through the
    // group's ends by nearly two deviations of the mean it is measured on: within the noise it is baseline, and in
    // every realisation of the noise each peak stands on a line of its own. A drop would hand both peaks the hump.
    // Each realisation moves the areas by a few hundredths; their mean over twenty keeps to the baseline.
    constexpr unsigned Realisations = 20;
    for (const int interval : {200, 500}) {
        for (const float slope : {20.0f, 100.0f}) {
            SCOPED_TRACE(testing::Message() << interval << " ms, slope " << slope);
            double mean[2] = {0, 0};
            for (unsigned seed = 1; seed <= Realisations; ++seed) {
                MadeSignal signal{
                    .Peaks = {{200, 1, 1}, {214, 1, 0.8}}, .IntervalMs = interval, .Noise = 0.02, .Seed = seed};
                signal.Baseline = [](double s) { return 0.04 * std::exp(-std::pow((s - 207) / 8, 2) / 2); };
                const double bounds[] = {150, ValleyOf(signal, 200, 214), 300};
                const PeakTables tables = Integrate(signal, {Window(0, 600, slope)});
                EXPECT_EQ(Kinds(tables), "1313") << "seed " << seed;
                ASSERT_EQ(tables.Peaks.size(), 2u);
                for (int n = 0; n < 2; ++n)
                    mean[n] +=
                        tables.Peaks[n].Area / AreaAboveItsBaseline(signal, bounds[n], bounds[n + 1]) / Realisations;
            }
            EXPECT_NEAR(mean[0], 1, 0.025);
            EXPECT_NEAR(mean[1], 1, 0.025);
        }
    }
}

TEST(BaselineRules, ValleysBehindASagOfTheBaselineThatLieOnTheGroupsLineAreCorners)
{
    // A row of large and small peaks in turn, each coming down to the baseline. Beneath the first three the baseline
    // sags by a little more than a valley's tolerance: it steps down under the first apex and back up under the third,
    // so that the straight beneath either peak takes as much as it leaves. The string pulled tight under the valleys
    // runs from the sag to the group's end, well below the valleys behind the sag; but these lie on the group's own
    // line, on which the baseline rests at both ends, and are corners. Drops to the string would hand the small peaks
    // behind the sag a wedge of baseline.
    for (const double sag : {0.35, 0.45}) {
        MadeSignal signal{.Noise = 0.03};
        for (int n = 0; n < 10; ++n)
            signal.Peaks.push_back({100.0 + 8 * n, 1, n % 2 ? 5.0 : 100.0});
        signal.Baseline = [sag](double s) {
            return -sag * (1 / (1 + std::exp(-(s - 100) / 0.5)) - 1 / (1 + std::exp(-(s - 116) / 0.5)));
        };
        std::vector<double> bounds{50};
        for (std::size_t n = 1; n < signal.Peaks.size(); ++n)
            bounds.push_back(ValleyOf(signal, signal.Peaks[n - 1].Centre, signal.Peaks[n].Centre));
        bounds.push_back(300);
        for (const float slope : {20.0f, 200.0f}) {
            SCOPED_TRACE(testing::Message() << "sag " << sag << ", slope " << slope);
            const PeakTables tables = Integrate(signal, {Window(0, 600, slope)});
            EXPECT_EQ(Kinds(tables), "13131313131313131313");
            ASSERT_EQ(tables.Peaks.size(), signal.Peaks.size());
            for (std::size_t n = 0; n < signal.Peaks.size(); ++n) {
                EXPECT_NEAR(tables.Peaks[n].Area / AreaAboveItsBaseline(signal, bounds[n], bounds[n + 1]), 1,
                            n % 2 ? 0.02 : 0.01)
                    << n;
            }
        }
    }
}

TEST(BaselineRules, FusedPeaksWhoseValleyStandsAFifthUpAreDroppedAndNotLinedValleyToValley)
{
    // Two pairs of fused peaks of a temperature programme, shaped as a flame ionisation detector records them at
    // 200 ms: a tall peak with a smaller neighbour, and two of much the same height. Their valleys stand a fifth and a
    // ninth of the taller one's height above the baseline. Lines from valley to valley would leave the first pair 0.80
    // and 0.53 of their own areas and the second 0.82 and 0.89; the drop leaves each within a few hundredths.
    struct Pair {
        const char* name;
        MadeSignal signal;
    };
    const std::array pairs{
        Pair{"tall and small",
             {.Peaks = {{200, 2.67, 11.2, 0.5}, {210.9, 2.74, 4.7}}, .IntervalMs = 200, .Noise = 0.015}},
        Pair{"much alike", {.Peaks = {{200, 2.83, 6.0, 2.5}, {218.4, 3.09, 6.3}}, .IntervalMs = 200, .Noise = 0.015}},
    };
    for (const Pair& pair : pairs) {
        for (const int filter : {3, 5}) {
            for (const float slope : {50.0f, 200.0f}) {
                SCOPED_TRACE(testing::Message() << pair.name << ", filter " << filter << ", slope " << slope);
                const PeakTables tables = Integrate(pair.signal, {Window(0, 600, slope, filter)});
                ASSERT_EQ(Kinds(tables), "153");
                EXPECT_NEAR(tables.Peaks[0].Area / pair.signal.Peaks[0].Area(), 1, 0.03);
                EXPECT_NEAR(tables.Peaks[1].Area / pair.signal.Peaks[1].Area(), 1, 0.03);
            }
        }
    }
}

/// The clean signal above the straight between its points at two times.
double AreaAboveChord(const MadeSignal& signal, double from, double to)
{
    constexpr double Step = 0.002;
    const double start = signal.Clean(from);
    const double slope = (signal.Clean(to) - start) / (to - from);
    double area = 0;
    for (double seconds = from; seconds < to; seconds += Step)
        area += (signal.Clean(seconds) - start - slope * (seconds - from)) * Step;
    return area;
}

TEST(BaselineRules, APeakOnAHumpOfTheBaselineStandsOnItWhereItsFlanksLeaveIt)
{
    // A 7 mV peak on the top of a hump of the baseline, seven times as broad and 1 mV high, or ten times as broad and
    // 1.5 or 2 mV high, in white noise or in the slow noise of a detector's time constant. The line runs from where
    // the peak's flanks leave the hump, some four deviations from the apex, on the signal at both ends: the peak takes
    // its own area and what little of the hump's arch lies above that straight, and more where a sensitive slope makes
    // the noise smooth the peak wider. A slope of 10 or 20 µV/s sees the hump begin to rise, and a tenth of the peak's
    // height above that lay far out on the hump: the walks set out from there and followed the hump down, and the peak
    // took 1.6 to 3.7 times its area.
    //
    // A quarter of the hump's deviation off its top, the peak's ends stand at different levels, and the line from one
    // to the other sinks. Walked again against that slope, the lower end went on down the hump from where its first
    // walk had seen the descent stop flattening, and the higher end then came down in its place to that level, far
    // below its sample: at 14 of these 120 settings off the top the peak took 1.4 to 1.8 times its area. Where the
    // first walk itself follows the hump's far side down (at 500 ms and 10 µV/s on the 2 mV hump, for one), the line
    // still runs beneath the hump.
    const struct {
        double Sigma;
        double Height;
        /// How far the peak lies behind the hump's top, in the hump's deviations.
        double Off;
    } humps[] = {{20, 1, 0}, {30, 1.5, 0}, {30, 2, 0}, {20, 1, 0.25}, {30, 1.5, 0.25}, {30, 1.5, -0.25}};
    for (const auto& hump : humps) {
        const double off = hump.Off * hump.Sigma;
        for (const double memory : {0.0, 1.0}) {
            const MadePeak peak{200 + off, 3, 7};
            MadeSignal signal{.Peaks = {peak}, .Seconds = 400, .Noise = 0.01, .NoiseMemory = memory};
            signal.Baseline = [hump](double s) {
                return hump.Height * std::exp(-std::pow((s - 200) / hump.Sigma, 2) / 2);
            };
            const double truth = AreaAboveChord(signal, peak.Centre - 4 * peak.Sigma, peak.Centre + 4 * peak.Sigma);
            for (const int interval : {100, 500}) {
                for (const float slope : {10.0F, 20.0F, 50.0F, 200.0F, 500.0F}) {
                    for (const int filter : {3, 5}) {
                        SCOPED_TRACE(testing::Message()
                                     << "hump of " << hump.Height << " mV and " << hump.Sigma << " s, peak " << off
                                     << " s off its top, noise memory " << memory << " s, " << interval << " ms, slope "
                                     << slope << ", filter " << filter);
                        const PeakTables tables =
                            Integrate(SampledEvery(signal, interval), {Window(0, 400, slope, filter)});
                        ASSERT_EQ(Kinds(tables), "13");
                        for (const PeakEventEntry& end : tables.Events)
                            EXPECT_NEAR(end.BaselineValue, end.Value, 0.1);
                        EXPECT_NEAR(tables.Peaks[0].Area / truth, 1, slope < 50 ? 0.15 : 0.08);
                    }
                }
            }
        }
    }
}

/// A peak on a plateau of 0.1 mV that begins at 300 s and steps down at `stepDown`, in white noise or in the slow noise
/// of a detector's time constant.
MadeSignal OnAPlateau(const MadePeak& peak, double stepDown, double memory, int interval)
{
    MadeSignal signal{
        .Peaks = {peak}, .IntervalMs = interval, .Seconds = 700, .Noise = 0.002, .NoiseMemory = memory, .Seed = 4};
    signal.Baseline = [stepDown](double s) {
        return 0.05 * (std::tanh((s - 300) / 1.5) - std::tanh((s - stepDown) / 1.5));
    };
    return signal;
}

TEST(BaselineRules, ALineStartsOnAPlateauThatTheWalkStopsHalfwayAcross)
{
    // A broad low peak, 0.36 mV high and 40 s wide at half height, rises from a plateau of 0.1 mV that begins 100 s
    // before it and steps down under its tail. Far out on so broad a peak the walk stops anywhere on the plateau, and
    // often less than a half width before the step up to it: the signal rests before the end as well as behind it, and
    // no peak too gentle to be found holds the end up. Lowered onto the level before the plateau, the line started a
    // tenth of a millivolt below its sample at 31 of these 96 settings and handed the peak 1.6 to 1.8 times its area;
    // on the plateau it takes 1.2 to 1.35, the wedge between the line and the step down under its tail.
    // Where the walk follows the step up to the plateau down, the line starts on the signal before the plateau and
    // still runs beneath it; that is not held here.
    const MadePeak broad{400, 17, 0.36};
    for (const double stepDown : {420.0, 440.0}) {
        for (const double memory : {0.0, 1.0}) {
            for (const int interval : {100, 500}) {
                const MadeSignal signal = OnAPlateau(broad, stepDown, memory, interval);
                for (const int filter : {3, 5}) {
                    for (const float slope : {10.0f, 20.0f, 50.0f, 100.0f, 200.0f, 500.0f}) {
                        SCOPED_TRACE(testing::Message()
                                     << "down at " << stepDown << " s, noise memory " << memory << " s, " << interval
                                     << " ms, filter " << filter << ", slope " << slope);
                        const PeakTables tables = Integrate(signal, {Window(0, 700, slope, filter)});
                        ASSERT_EQ(Kinds(tables), "13");
                        for (const PeakEventEntry& end : tables.Events)
                            EXPECT_NEAR(end.BaselineValue, end.Value, 5 * signal.Noise);
                    }
                }
            }
        }
    }
}

TEST(BaselineRules, ALineStartsOnAPlateauThatItsWalkPassedOnTheWayDownAStep)
{
    // The same broad low peak on a plateau of 0.1 mV from 300 s that steps down under its apex. The walk down its front
    // comes off the flank onto the plateau, rests there for more than a width at half height, and goes on down the
    // step before the plateau, where it settles: at 32 of these 48 settings the line started below the plateau, ran
    // beneath it, and the peak took 1.6 times its area. The plateau is baseline, and the line starts on it.
    const MadePeak broad{400, 17, 0.36};
    for (const double memory : {0.0, 1.0}) {
        for (const int interval : {100, 500}) {
            const MadeSignal signal = OnAPlateau(broad, 395, memory, interval);
            for (const int filter : {3, 5}) {
                for (const float slope : {10.0f, 20.0f, 50.0f, 100.0f, 200.0f, 500.0f}) {
                    SCOPED_TRACE(testing::Message() << "noise memory " << memory << " s, " << interval << " ms, filter "
                                                    << filter << ", slope " << slope);
                    const PeakTables tables = Integrate(signal, {Window(0, 700, slope, filter)});
                    ASSERT_EQ(Kinds(tables), "13");
                    EXPECT_GT(tables.Events[0].Value, 0.1 - 5 * signal.Noise);
                    for (const PeakEventEntry& end : tables.Events)
                        EXPECT_NEAR(end.BaselineValue, end.Value, 5 * signal.Noise);
                    EXPECT_LT(tables.Peaks[0].Area / broad.Area(), 1.1);
                }
            }
        }
    }
}

TEST(BaselineRules, ASmallPeakBehindAClimbingBaselineThatStepsBackDownWalksOnAtTheLinesSlope)
{
    // A baseline that climbs as an oven heats, 2 mV in all, steps back down to its start, and climbs again; 40 s later
    // a tailing peak of 0.3 mV. The ten-second blocks of its drift mix the climb and the step, and the first walk down
    // its front, against that drift, sees the descent stop flattening where the climb goes on. Walked again against
    // the line's slope, the signal beyond goes on at that slope: the baseline is straight there, and the walk goes on
    // to the peak's foot. Held at the first walk's end, the peak lost 3 to 7 % of its area with these noises.
    const struct {
        unsigned Seed;
        float Slope;
    } cases[] = {{5, 10}, {5, 20}, {8, 10}, {8, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.Seed << ", slope " << c.Slope);
        MadeSignal signal{.Peaks = {{560, 0.8, 20}, {581, 0.8, 5, 1.5}, {640, 0.8, 0.3, 1.5}, {661.5, 0.83, 8}},
                          .Seconds = 800,
                          .Noise = 0.005,
                          .Seed = c.Seed};
        signal.Baseline = [](double s) { return 2 * (1 - std::exp(-(s < 600 ? s + 696 : s - 600) / 400)); };
        const PeakTables tables = Integrate(signal, {Window(0, 800, c.Slope, 5)});
        const auto small = std::ranges::find_if(
            tables.Peaks, [](const PeakResultEntry& peak) { return std::abs(peak.ApexTime * 60 - 640) < 1; });
        ASSERT_NE(small, tables.Peaks.end());
        EXPECT_NEAR(small->Area / signal.Peaks[2].Area(), 1, 0.025);
    }
}

TEST(BaselineRules, ResolvedPeaksOnTheTopOfAHumpPartWhereTheValleysBesideThemAreRaisedToo)
{
    // Two fused pairs on a hump of the baseline, the pairs resolved from each other at its top. Their valley stands
    // higher above the line through the group's ends than a fifth of the smaller peak, as a valley that the peaks or a
    // peak too gentle to be found hold up would; but the valleys on either side, each within a pair, stand raised by
    // the hump as well, and above the straight between those two it stands less than a fifth of the smaller peak. The
    // hump holds it up: each pair stands on its own line. One line under all four hands each peak a slab of the
    // hump, 1.3 to 1.8 times its area; the lines from the top of the hump leave each at most the arch below them.
    for (const unsigned seed : {1U, 2U, 3U}) {
        for (const double hump : {0.4, 0.5}) {
            MadeSignal signal{
                .Peaks = {{180, 3, 2}, {198, 3, 1.5}, {222, 3, 3}, {240, 3, 1.5}}, .Noise = 0.002, .Seed = seed};
            signal.Baseline = [hump](double s) { return hump * std::exp(-std::pow((s - 210) / 25, 2) / 2); };
            for (const int filter : {3, 5}) {
                for (const float slope : {10.0F, 30.0F}) {
                    SCOPED_TRACE(testing::Message() << "hump " << hump << ", seed " << seed << ", filter " << filter
                                                    << ", slope " << slope);
                    const PeakTables tables = Integrate(signal, {Window(0, 600, slope, filter)});
                    ASSERT_EQ(tables.Peaks.size(), 4) << Kinds(tables);
                    EXPECT_EQ(tables.Peaks[1].EndKind, 3) << Kinds(tables);
                    EXPECT_EQ(tables.Peaks[2].StartKind, 1) << Kinds(tables);
                    for (std::size_t n = 0; n < 4; ++n)
                        EXPECT_NEAR(tables.Peaks[n].Area / signal.Peaks[n].Area(), 1, 0.08) << n;
                }
            }
        }
    }
}

// An open fault. Two peaks of 30 and 20 mV 12 s apart, a ripple of 0.3 mV between them and all three on a hump of the
// baseline 1 mV high. At 200 µV/s a filter of 3 points does not find the ripple and lines each peak on its own; one of
// 5 finds it, and the ripple's flank walks, which follow the hump down, meet both neighbours' walks: the three share
// one low line with drops, and the ripple takes 7.6 times its own area. At 10 and 50 µV/s both filters find the
// ripple and give the drops, and the tall peaks' areas still differ by 4 to 6 % between them. The choice between a
// drop and a corner, and the areas, must not change with the filter. No pair there
// counts as resolved, since the ripple's walks never settle on the hump and it cuts the tall neighbour's walk short;
// taking a summit lower than its valley's lift for a ripple parted the first peak only, and parting where one walk
// settled and the other ran further down than its peak is tall mended 200 µV/s alone and broke four tests.
TEST(BaselineRules, DISABLED_APeakPairWithARippleBetweenOnAHumpIsLinedAlikeAtEveryFilter)
{
    MadeSignal signal{.Peaks = {{100, 0.6, 30}, {106, 1, 0.3}, {112, 0.6, 20}}, .Seconds = 250, .Noise = 0.01};
    signal.Baseline = [](double s) { return MadePeak{106, 6, 1}.At(s); };
    for (const float slope : {10.0F, 50.0F, 200.0F}) {
        SCOPED_TRACE(testing::Message() << "slope " << slope);
        const PeakTables narrow = Integrate(signal, {Window(0, 250, slope, 3)});
        const PeakTables wide = Integrate(signal, {Window(0, 250, slope, 5)});
        EXPECT_EQ(Kinds(narrow), Kinds(wide));
        ASSERT_GE(narrow.Peaks.size(), 2);
        ASSERT_GE(wide.Peaks.size(), 2);
        EXPECT_NEAR(wide.Peaks.front().Area / narrow.Peaks.front().Area, 1, 0.01);
        EXPECT_NEAR(wide.Peaks.back().Area / narrow.Peaks.back().Area, 1, 0.01);
    }
}

} // namespace
} // namespace dv::test
