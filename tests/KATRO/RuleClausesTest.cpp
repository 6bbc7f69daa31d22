#include "KATRO/Integrating.h"
#include "KATRO/peaks/Background.h"
#include "KATRO/peaks/NoiseMeter.h"

#include <gmock/gmock.h>

namespace dv::test {
namespace {

TEST(Background, ADriftIsReadOnlyWhereSomeBlocksRestOnTheBaseline)
{
    // A train of peaks that grow along the run, one every 6 s, fills every 10-second block: none rests on the
    // baseline, and the blocks' means climb with the peaks. That climb is no drift of the flat baseline beneath, and
    // the slope on which the blocks agree, half a millivolt a minute, would tilt every line of the train. Under a few
    // peaks with baseline between them the drift is read.
    MadeSignal crowded{.Noise = 0.002};
    for (double at = 5; at < 600; at += 6)
        crowded.Peaks.push_back({at, 1.5, 1 + at / 60});
    const MadeSignal sparse{.Peaks = {{100, 3, 20}, {300, 3, 30}, {500, 3, 40}}, .Drift = 3, .Noise = 0.002};
    for (const auto& [name, signal] : {std::pair{"crowded", crowded}, {"sparse", sparse}}) {
        SCOPED_TRACE(name);
        const std::vector<float> samples = signal.Samples();
        const katro::Background background(samples, signal.IntervalMs / 1000.0);
        const double perMinute = 60000.0 / signal.IntervalMs;
        for (const int point : {0, 3000, 5999})
            EXPECT_NEAR(background.Drift(point) * perMinute, signal.Drift, 0.05) << point;
    }
}

TEST(NoiseMeter, WhiteNoiseInsideAPeakReadsItsVariance)
{
    // On a steep flank whose points zigzag by three deviations, as a converter that takes its even and odd points
    // apart in time makes them, the reading from the sums of neighbours holds, and it is the noise's own variance.
    for (const double deviation : {0.01, 1.0}) {
        SCOPED_TRACE(testing::Message() << "deviation " << deviation);
        std::mt19937 random(1);
        std::normal_distribution<double> normal(0, deviation);
        katro::NoiseMeter meter;
        for (int n = 0; n < 1000; ++n)
            meter.Add<katro::NoiseMeter::BaselineMemory>(normal(random));
        double mean = 0;
        constexpr int Points = 20000;
        for (int n = 0; n < Points; ++n) {
            meter.Add<katro::NoiseMeter::PeakMemory>(0.5 * n + (n % 2 ? 3 : -3) * deviation + normal(random));
            mean += meter.Variance() / Points;
        }
        EXPECT_NEAR(mean / (deviation * deviation), 1, 0.1);
    }
}

TEST(BaselineRules, TheBaselineGoesOnUnderAPeakThatTheRecordingStartsIn)
{
    // The recording starts a sigma before the apex, on a drifting baseline: the line runs back under the front as the
    // drift came, and the peak keeps the 84.1 % of its area that lie after the start. A line from the first sample
    // would cut it off at that sample's level.
    const MadePeak cut{4.95, 5, 100};
    const MadeSignal signal{.Peaks = {cut}, .Seconds = 400, .Drift = 2};
    for (const float slope : {20.0f, 200.0f}) {
        SCOPED_TRACE(testing::Message() << "slope " << slope);
        const PeakTables tables = Integrate(signal, {Window(0, 400, slope)});
        ASSERT_EQ(Kinds(tables), "13");
        EXPECT_NEAR(tables.Peaks[0].Area / cut.Area(), 0.841, 0.01);
    }
}

TEST(BaselineRules, ResolvedPeaksBehindOverlappingRidersOnATailKeepTheClustersLine)
{
    // Two small riders on a tall peak's tail overlap, so that their valley does not come down by half; the tail holds
    // it higher above the line than the smaller of them is tall. A third peak, resolved from the second, follows
    // where the tail has nearly gone: the valley before this pair stands higher only because the tail runs under
    // them, and the pair keeps the cluster's line, with a drop between.
    for (const unsigned seed : {1u, 2u, 3u}) {
        for (const int interval : {40, 100}) {
            const MadeSignal signal{.Peaks = {{200, 1.2, 10, 6}, {218, 1, 0.2}, {221, 1, 0.3}, {236, 1.1, 1.2}},
                                    .IntervalMs = interval,
                                    .Seconds = 400,
                                    .Noise = 0.002,
                                    .Seed = seed};
            for (const float slope : {10.0f, 50.0f}) {
                SCOPED_TRACE(testing::Message() << interval << " ms, seed " << seed << ", slope " << slope);
                const PeakTables tables = Integrate(signal, {Window(0, 400, slope)});
                ASSERT_EQ(Kinds(tables), "15553");
                for (const PeakEventEntry& event : tables.Events)
                    EXPECT_NEAR(event.BaselineValue, 0, 0.005);
            }
        }
    }
}

TEST(BaselineRules, AValleyIsADipOnlyWhereItLiesManyDeviationsBelowTheLine)
{
    // Two fused peaks, and between them a flat-bottomed trough of the baseline, from 205 to 213 s. Where it takes the
    // valley some 10 deviations below the line, on the means the valley is measured on, that is as far as a valley's
    // mean strays on a baseline that sags, and the valley is a corner: each peak gets a line of its own. At 30
    // deviations it is a dip: the line runs on across it, and what lies below the line belongs to no peak.
    const MadeSignal fused{.Peaks = {{200, 4, 10}, {218, 4, 6}}, .Noise = 0.005};
    const double valley = ValleyOf(fused, 200, 218);
    const double deviation = fused.Noise;
    for (const auto& [below, kinds] : {std::pair{18.0, "1313"}, {40.0, "153"}}) {
        MadeSignal signal = fused;
        const double depth = fused.Clean(valley) + below * deviation;
        signal.Baseline = [depth](double s) {
            return -depth * (1 / (1 + std::exp(-(s - 205) / 0.3)) - 1 / (1 + std::exp(-(s - 213) / 0.3)));
        };
        for (const unsigned seed : {1u, 2u, 3u}) {
            for (const int interval : {100, 200}) {
                signal.Seed = seed;
                signal.IntervalMs = interval;
                for (const float slope : {20.0f, 100.0f}) {
                    SCOPED_TRACE(testing::Message() << "trough " << below << " deviations below the valley, "
                                                    << interval << " ms, seed " << seed << ", slope " << slope);
                    const PeakTables tables = Integrate(signal, {Window(0, 600, slope)});
                    ASSERT_EQ(Kinds(tables), kinds);
                    if (kinds == std::string("153")) {
                        EXPECT_NEAR(tables.Peaks[0].Area / AreaAbove(signal, 100, valley), 1, 0.01);
                        EXPECT_NEAR(tables.Peaks[1].Area / AreaAbove(signal, valley, 300), 1, 0.01);
                    }
                }
            }
        }
    }
}

TEST(BaselineRules, ARippleIsSkimmedOnlyWhereTheTailRunsLongBeforeIt)
{
    // A ripple a seventieth of a tailing peak's height, which the tail lifts far above the line. Some 35 s behind the
    // apex the tail still curves down under it, and it keeps its drop; 10 s further out the tail runs on before it and
    // behind for more than three of its widths, and it is skimmed by a tangent that leaves the tail to the parent.
    const MadePeak parent{200, 3, 100, 25};
    for (const auto& [at, kinds] : {std::pair{238.0, "153"}, {248.0, "131313"}}) {
        const MadePeak ripple{at, 2, 1.5};
        const MadeSignal signal{.Peaks = {parent, ripple}, .Noise = 0.002};
        const double valley = ValleyOf(signal, at - 10, at);
        for (const int interval : {40, 100}) {
            for (const float slope : {20.0f, 50.0f}) {
                SCOPED_TRACE(testing::Message() << "ripple at " << at << " s, " << interval << " ms, slope " << slope);
                const PeakTables tables = Integrate(SampledEvery(signal, interval), {Window(0, 600, slope)});
                ASSERT_EQ(Kinds(tables), kinds);
                if (kinds == std::string("131313")) {
                    EXPECT_NEAR(tables.Peaks[1].Area / AreaAboveTangent(signal, valley, at), 1, 0.05);
                }
            }
        }
    }
}

TEST(BaselineRules, AnEndHeldUpByAGentlePeakBehindComesDownWhereItStandsAFewThousandthsTooHigh)
{
    // Behind a peak a gentle one, a hundredth to a fiftieth of its height and too gentle for the sensitivity, holds
    // the valley where the tail's walk ends four to eight thousandths of the height above the baseline. That is more
    // than a rider would stand: the end comes down to where the signal behind makes up the difference, within a
    // thousandth of the height of the baseline.
    const MadePeak peak{200, 5, 100};
    for (const double gentle : {1.0, 1.5, 2.0}) {
        const MadeSignal signal{.Peaks = {peak, {228, 6, gentle}}, .Noise = 0.002};
        for (const float slope : {1000.0f, 2000.0f}) {
            SCOPED_TRACE(testing::Message() << "gentle peak " << gentle << " high, slope " << slope);
            const PeakTables tables = Integrate(signal, {Window(0, 600, slope)});
            ASSERT_EQ(Kinds(tables), "13");
            EXPECT_NEAR(tables.Events.back().BaselineValue, 0, 0.1);
            EXPECT_NEAR(tables.Peaks[0].Area / peak.Area(), 1, 0.004);
        }
    }
}

TEST(BaselineRules, ALineThatClimbsUnderAClusterStartsOnTheSignalEvenWhereItsWalkStandsLittleAbove)
{
    // A small peak on a flat baseline before a cluster that a climb of the baseline carries up, as a noisier detector
    // records it. The walk down the small peak's front ends on a wide mean that reaches over the corner where the
    // signal leaves the flat, and stands one and a half to two times as high above the signal there as the noise of
    // a mean of three samples allows for: the line starts on the signal all the same.
    const auto climb = [](double seconds) {
        const double x = std::clamp((seconds - 102) / 58, 0.0, 1.0);
        return 1.5 * x * x * (3 - 2 * x);
    };
    for (const double noise : {0.004, 0.005}) {
        for (const unsigned seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << "noise " << noise << ", seed " << seed);
            const MadeSignal signal{.Peaks = {{100, 1, 0.25}, {115, 2, 0.6}, {135, 4, 2.5}, {150, 2, 0.8}},
                                    .IntervalMs = 40,
                                    .Seconds = 300,
                                    .Baseline = climb,
                                    .Noise = noise,
                                    .Resolution = 0.001,
                                    .Seed = seed};
            const PeakTables tables = Integrate(signal, {Window(0, 300, 20, 3)});
            ASSERT_FALSE(tables.Events.empty());
            const PeakEventEntry& start = tables.Events.front();
            EXPECT_NEAR(start.BaselineValue, start.Value, 3 * noise);
        }
    }
}

TEST(BaselineRules, AValleyAFewDeviationsOfItsMeanAboveTheLineGetsADrop)
{
    // Two broad peaks whose tails overlap a little: their valley stands one to two deviations of a sample above the
    // baseline, but the valley is measured on a mean of a third of a half width, a dozen samples and more, and of that
    // mean it stands four to seven deviations high. The peaks hold it up, and it gets a drop; a corner there would cut
    // both peaks off at the valley's level.
    for (const double apart : {18.0, 19.0}) {
        for (const int interval : {40, 100}) {
            for (const unsigned seed : {1u, 2u, 3u}) {
                const MadeSignal signal{
                    .Peaks = {{200, 3, 1}, {200 + apart, 3, 0.8}}, .IntervalMs = interval, .Noise = 0.01, .Seed = seed};
                for (const float slope : {5.0f, 20.0f}) {
                    SCOPED_TRACE(testing::Message()
                                 << apart << " s apart, " << interval << " ms, seed " << seed << ", slope " << slope);
                    const PeakTables tables = Integrate(signal, {Window(0, 600, slope)});
                    ASSERT_EQ(Kinds(tables), "153");
                    EXPECT_NEAR(tables.Peaks[0].Area / signal.Peaks[0].Area(), 1, 0.02);
                    EXPECT_NEAR(tables.Peaks[1].Area / signal.Peaks[1].Area(), 1, 0.02);
                }
            }
        }
    }
}

TEST(BaselineRules, ANarrowDipIsMeasuredAtItsFloor)
{
    // A narrow dip, a sigma of 0.4 s, in the valley of two fused peaks on a drifting baseline. The means over a third
    // of the half width that find the valley smooth it to two thirds of its depth, which lies below the line but not
    // below its lower end; its floor, the lowest mean of a few samples, does. It is a dip: the line runs on across it,
    // and each peak keeps its own area. Taken for a corner, it handed the peaks 9 to 23 % more.
    for (const double depth : {3.5, 4.0}) {
        for (const double drift : {-3.0, 3.0}) {
            const MadeSignal signal{
                .Peaks = {{200, 4, 10}, {209, 0.4, -depth}, {218, 4, 6}}, .Drift = drift, .Noise = 0.005};
            for (const int interval : {40, 100}) {
                for (const float slope : {20.0f, 100.0f}) {
                    SCOPED_TRACE(testing::Message() << "depth " << depth << ", drift " << drift << ", " << interval
                                                    << " ms, slope " << slope);
                    const MadeSignal sampled = SampledEvery(signal, interval);
                    const PeakTables tables = Integrate(sampled, {Window(0, 600, slope)});
                    ASSERT_EQ(Kinds(tables), "153");
                    EXPECT_NEAR(tables.Peaks[0].Area / AreaAbove(sampled, 100, 209), 1, 0.005);
                    EXPECT_NEAR(tables.Peaks[1].Area / AreaAbove(sampled, 209, 400), 1, 0.005);
                }
            }
        }
    }
}

TEST(BaselineRules, ABaselineStretchBetweenTwoDipsThatTheNoiseLiftsAboveTheLineIsNoPeak)
{
    // Between two peaks the baseline dips twice, and between the dips it rests for a few seconds a deviation and a half
    // below the line. The noise lifts some of its samples above the line, but the stretch holds no area above it: it
    // is part of the dips and no peak, and the two peaks keep their areas with one drop between them.
    const auto box = [](double s, double from, double to) {
        return 1 / (1 + std::exp(-(s - from) / 0.2)) - 1 / (1 + std::exp(-(s - to) / 0.2));
    };
    for (const double rest : {3.0, 5.0}) {
        for (const unsigned seed : {1u, 2u, 3u, 4u}) {
            constexpr double Noise = 0.05;
            MadeSignal signal{.Peaks = {{190, 3, 100}, {221 + rest, 3, 60}}, .Noise = Noise, .Seed = seed};
            signal.Baseline = [=](double s) {
                return -5 * box(s, 204, 207) - 5 * box(s, 207 + rest, 210 + rest) -
                       1.5 * Noise * box(s, 207, 207 + rest);
            };
            for (const int interval : {50, 100}) {
                signal.IntervalMs = interval;
                for (const float slope : {20.0f, 200.0f}) {
                    SCOPED_TRACE(testing::Message() << "rest of " << rest << " s, seed " << seed << ", " << interval
                                                    << " ms, slope " << slope);
                    const PeakTables tables = Integrate(signal, {Window(0, 600, slope)});
                    ASSERT_EQ(Kinds(tables), "153");
                    EXPECT_NEAR(tables.Peaks[0].Area / signal.Peaks[0].Area(), 1, 0.01);
                    EXPECT_NEAR(tables.Peaks[1].Area / signal.Peaks[1].Area(), 1, 0.01);
                }
            }
        }
    }
}

TEST(BaselineRules, AFlankThatComesToRestEndsThereWhateverTheBaselineDoesBeyond)
{
    // A small peak comes down to the level it rose from and rests there. Beyond the rest the baseline dips 0.02 mV
    // and climbs back out, or goes down a slope of 0.02 mV over 30 s on which it waves. Either lies beyond the peak,
    // whichever side it lies on: the peak ends where it came to rest, and a line into the dip or down the slope would
    // hand it a wedge of the baseline, a seventh of its area or more. So does a step down of 0.006 mV, five deviations
    // of a sample: that is more than a rider would stand at the end. Where only a step four times as deep counted,
    // the line ran down this one and handed the peak some 5 % more.
    constexpr double Apex = 300;
    constexpr double Sigma = 7.5;
    const auto edge = [](double s) { return 1 / (1 + std::exp(-s / 1.5)); };
    const auto dip = [&](double width) { return [=](double s) { return -0.02 * (edge(s) - edge(s - width)); }; };
    const auto waves = [](double height, double period) {
        return [=](double s) {
            const double x = std::clamp(s / 30, 0.0, 1.0);
            const double wave = x > 0 && x < 1 ? height * std::sin(2 * std::numbers::pi * s / period) : 0;
            return -0.02 * x * x * (3 - 2 * x) + wave;
        };
    };
    const std::vector<std::pair<std::string, std::function<double(double)>>> beyond{
        {"a dip 15 s wide", dip(15)},
        {"a slope with waves 0.002 mV high, 6 s long", waves(0.002, 6)},
        {"a slope with waves 0.004 mV high, 10 s long", waves(0.004, 10)},
        {"a step 0.006 mV down", [&](double s) { return -0.006 * edge(s); }}};
    for (const auto& [name, baseline] : beyond) {
        for (const int side : {1, -1}) {
            for (const double rest : {4.5, 6.0}) {
                MadeSignal signal{.Peaks = {{Apex, Sigma, 0.17}}, .IntervalMs = 500, .Noise = 0.0012, .Seed = 3};
                const double from = Apex + side * rest * Sigma;
                signal.Baseline = [=, &baseline](double s) { return baseline(side * (s - from)); };
                for (const int filter : {3, 5}) {
                    for (const float slope : {5.0f, 10.0f}) {
                        SCOPED_TRACE(testing::Message() << name << ", side " << side << ", rest " << rest
                                                        << " sigma, filter " << filter << ", slope " << slope);
                        const PeakTables tables = Integrate(signal, {Window(0, 600, slope, filter)});
                        ASSERT_EQ(tables.Peaks.size(), 1);
                        EXPECT_NEAR(tables.Peaks[0].Area / signal.Peaks[0].Area(), 1, 0.03);
                    }
                }
            }
        }
    }
}

TEST(BaselineRules, ALineWhoseEndsSwingBetweenRoundsRestsBeneathTheSignalWhereverItsWalksCameToRest)
{
    // A small peak 30 or 40 s behind a tall one on a sinking drift: the line's slope sends the tail walk to one end,
    // and the line to that end sends it back to the other, from round to round. Which end a fixed count of rounds kept
    // depended on which way the swing started, and so on the recording's direction: the small peak lost 5 to 10 % of
    // its area one way and kept it the other. The line beneath both ends gives it within 1.5 % either way.
    struct Case {
        double Apart;
        double Height;
        int IntervalMs;
        unsigned Seed;
        float Slope;
        int Filter;
        bool Mirrored;
    };
    for (const Case& c :
         {Case{40, 0.3, 100, 3, 10, 5, false}, Case{30, 0.3, 100, 1, 50, 5, true}, Case{30, 1, 500, 2, 50, 3, true}}) {
        SCOPED_TRACE(testing::Message() << c.Apart << " s apart, " << c.Height << " mV, at " << c.IntervalMs
                                        << " ms, slope " << c.Slope << ", filter " << c.Filter
                                        << (c.Mirrored ? ", mirrored" : ""));
        const auto at = [&](double s) { return c.Mirrored ? 400 - s : s; };
        const MadePeak tall{at(100), 3, 60};
        const MadePeak small{at(100 + c.Apart), 2.5, c.Height};
        const MadeSignal signal{.Peaks = {tall, small},
                                .IntervalMs = c.IntervalMs,
                                .Seconds = 400,
                                .Drift = c.Mirrored ? 1.0 : -1.0,
                                .Noise = 0.004,
                                .Seed = c.Seed};
        const PeakTables tables = Integrate(signal, {Window(0, 400, c.Slope, c.Filter)});
        ASSERT_EQ(Kinds(tables), "1313");
        const auto& [first, second] = std::pair{tables.Peaks[0], tables.Peaks[1]};
        EXPECT_NEAR((c.Mirrored ? second : first).Area / tall.Area(), 1, 0.005);
        EXPECT_NEAR((c.Mirrored ? first : second).Area / small.Area(), 1, 0.015);
    }
}

TEST(BaselineRules, ALineSwingingAcrossAFloorBeforeTheNextPeakEndsWhereItsWalkCameOffTheFlank)
{
    // A peak of 3 mV in the tail of a tall one, on a baseline that has climbed 1 mV under the tall one, with a bump of
    // 0.1 mV too gentle to be found behind it and the next peak 30 s on. The tail walk swings between the end off the
    // flank and one on the floor before the next peak, where there is no room to see what the baseline does: a line
    // climbing to that end counts the floor as peak, and hands the small peak 3.7 to 4 % more than its own area. It may
    // take in the bump (2.7 % of its area) and no more.
    const MadePeak tall{100, 6, 200};
    const MadePeak small{135, 2.5, 3};
    const MadePeak bump{141, 2, 0.1};
    for (const auto& [next, filter] : {std::pair{3.0, 3}, {3.0, 5}, {10.0, 3}}) {
        SCOPED_TRACE(testing::Message() << "the next peak " << next << " mV, filter " << filter);
        MadeSignal signal{.Peaks = {tall, small, {165, 2.5, next}, bump},
                          .IntervalMs = 500,
                          .Seconds = 400,
                          .Noise = 0.003,
                          .Seed = next < 5 ? 1u : 3u};
        signal.Baseline = [](double s) { return 1 / (1 + std::exp(-(s - 110) / 8)); };
        const PeakTables tables = Integrate(signal, {Window(0, 400, 50, filter)});
        ASSERT_EQ(Kinds(tables), "131313");
        const double area = tables.Peaks[1].Area / small.Area();
        EXPECT_GT(area, 1);
        EXPECT_LT(area, 1 + bump.Area() / small.Area() + 0.003);
    }
}

TEST(BaselineRules, AValleyThatTheStraightBetweenTwoCornersPassesThroughGetsNoStepUnderRiders)
{
    // A peak of 0.2 mV 12 s before one of 7.5 mV, and riders and a cluster behind. The valley between the first two
    // lies on the level of the line's start with the drift, and riders follow, but the straight between the corners
    // beside it already passes through it: the baseline takes no step there, and the small peak keeps its drop, within
    // 5 % of its area. A step would make that valley a corner and cut the small peak off at 0.83 to 0.86.
    for (const auto& [side, filter] : {std::pair{1, 3}, {-1, 3}, {-1, 5}}) {
        SCOPED_TRACE(testing::Message() << (side < 0 ? "mirrored" : "as it is") << ", filter " << filter);
        const auto at = [side](double s) { return 150 + side * (s - 150); };
        const MadePeak small{at(80), 2.1, 0.2};
        const MadePeak large{at(92), 1.9, 7.5};
        const MadeSignal signal{
            .Peaks = {small, large, {at(108.7), 2.8, 1.43}, {at(120.5), 1.68, 0.62}, {at(126), 1.67, 7.6}},
            .Seconds = 300,
            .Drift = 0.37,
            .Noise = 0.0027};
        const PeakTables tables = Integrate(signal, {Window(0, 300, 10, filter)});
        ASSERT_EQ(tables.Peaks.size(), 4);
        const std::size_t first = side > 0 ? 0 : 3;
        const std::size_t second = side > 0 ? 1 : 2;
        EXPECT_NEAR(tables.Peaks[first].Area / small.Area(), 1, 0.05);
        EXPECT_NEAR(tables.Peaks[second].Area / large.Area(), 1, 0.02);
    }
}

} // namespace
} // namespace dv::test
