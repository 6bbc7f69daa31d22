#include "KATRO/Integrating.h"

#include <gmock/gmock.h>

namespace dv::test {
namespace {

const MadePeak Gaussian{200, 5, 100};
const MadePeak Tailing{200, 4, 100, 10};
const MadePeak Neighbour{218, 5, 60};

TEST(Integration, AreasDoNotDependOnSensitivitySamplingOrBaseline)
{
    const std::pair<const char*, MadeSignal> cases[]{
        {"single", {.Peaks = {Gaussian}}},
        {"narrow", {.Peaks = {{200, 1, 100}}}},
        {"broad", {.Peaks = {{300, 40, 300}}}},
        {"tailing", {.Peaks = {Tailing}}},
        {"long tail, sinking", {.Peaks = {{200, 3, 200, 30}}, .Drift = -3, .Noise = 0.02}},
        {"drift above the sensitivity", {.Peaks = {Tailing}, .Drift = 20}},
        {"bending up", {.Peaks = {Tailing}, .Baseline = [](double s) { return 2e-5 * s * s; }}},
        {"bending down", {.Peaks = {Tailing}, .Baseline = [](double s) { return -2e-5 * s * s; }}},
        {"noisy", {.Peaks = {Tailing}, .Drift = 1, .Noise = 0.1}},
        {"slow noise", {.Peaks = {Tailing}, .Noise = 0.05, .NoiseMemory = 0.5}},
        {"coarse digits", {.Peaks = {Tailing}, .Drift = 1, .Noise = 0.03, .Resolution = 0.1}},
        {"fills the recording", {.Peaks = {{20, 4, 100, 10}}, .Seconds = 120, .Drift = 3}},
        {"above the maximum baseline", {.Peaks = {Gaussian}, .Baseline = [](double) { return 400; }}},
        {"behind a step", {.Peaks = {Gaussian}, .Baseline = [](double s) { return s > 140 ? 10 : 0; }}},
        {"behind a dip",
         {.Peaks = {Gaussian},
          .Baseline =
              [](double s) {
                  return MadePeak{160, 3, -40}.At(s);
              }}},
        {"before a dip",
         {.Peaks = {Gaussian},
          .Baseline =
              [](double s) {
                  return MadePeak{235, 4, -5}.At(s);
              }}},
    };
    for (auto [name, signal] : cases) {
        for (const int interval : {40, 100, 500}) {
            for (const float slope : {20.0f, 200.0f, 2000.0f}) {
                SCOPED_TRACE(testing::Message() << name << " at " << interval << " ms, slope " << slope);
                signal.IntervalMs = interval;
                const PeakTables tables = Integrate(signal, {Window(0, 600, slope)});
                EXPECT_EQ(Kinds(tables), "13");
                EXPECT_NEAR(TotalArea(tables) / signal.Peaks[0].Area(), 1, 0.01);
            }
        }
    }
}

TEST(Integration, ALoneSmallPeakOnAFlatBaselineTakesWhatALineThroughTheRestsBesideItGives)
{
    // A peak of 0.3 mV, 10 or 40 s wide at half height, alone on a baseline that is flat on both sides, in white noise
    // or in the slow noise of a detector's time constant. An analyst's line runs through the means of the flat
    // stretches on either side, and the peak takes the samples above it. Each reading scatters with the noise about
    // the ends, by up to 8 %; over eight recordings and six settings the readings agree with that line within 1 %. A
    // walk that ended where the noise last came down, and not where the signal rests, would put both ends low and
    // hand the peak a few hundredths more at every setting.
    struct Case {
        int IntervalMs;
        double Noise;
        double NoiseMemory;
    };
    for (const Case c : {Case{40, 0.002, 0}, Case{200, 0.002, 1}, Case{1000, 0.002, 0}}) {
        for (const double halfHeightWidth : {10.0, 40.0}) {
            SCOPED_TRACE(testing::Message() << c.IntervalMs << " ms, noise " << c.Noise << " mV, memory "
                                            << c.NoiseMemory << " s, " << halfHeightWidth << " s wide");
            const double sigma = halfHeightWidth / (2 * std::sqrt(2 * std::numbers::ln2));
            const double reach = 4 * halfHeightWidth;
            double sum = 0;
            int readings = 0;
            for (unsigned seed = 1; seed <= 8; ++seed) {
                const MadeSignal signal{.Peaks = {{400, sigma, 0.3}},
                                        .IntervalMs = c.IntervalMs,
                                        .Seconds = 900,
                                        .Noise = c.Noise,
                                        .NoiseMemory = c.NoiseMemory,
                                        .Seed = seed};
                const std::vector<float> samples = signal.Samples();
                const double seconds = c.IntervalMs / 1000.0;
                const auto meanOf = [&](double from, double to) {
                    double total = 0;
                    int count = 0;
                    for (auto n = static_cast<std::size_t>(from / seconds); n < to / seconds; ++n, ++count)
                        total += samples[n];
                    return total / count;
                };
                // Through the middles of 30 s of rest on either side.
                const double before = meanOf(400 - reach - 30, 400 - reach);
                const double after = meanOf(400 + reach, 400 + reach + 30);
                double truth = 0;
                for (auto n = static_cast<std::size_t>((400 - reach) / seconds); n < (400 + reach) / seconds; ++n) {
                    const double share = (n * seconds - (385 - reach)) / (2 * reach + 30);
                    truth += (samples[n] - std::lerp(before, after, share)) * seconds;
                }
                for (const int filter : {3, 5}) {
                    for (const float slope : {10.0f, 100.0f, 500.0f}) {
                        SCOPED_TRACE(testing::Message()
                                     << "seed " << seed << ", filter " << filter << ", slope " << slope);
                        const PeakTables tables = Integrate(signal, {Window(0, 900, slope, filter)});
                        ASSERT_EQ(Kinds(tables), "13");
                        const double reading = tables.Peaks[0].Area / truth;
                        EXPECT_NEAR(reading, 1, 0.08);
                        sum += reading;
                        ++readings;
                    }
                }
            }
            EXPECT_NEAR(sum / readings, 1, 0.01);
        }
    }
}

TEST(Integration, FindsSmallPeaksAmongLargeOnesButNoneInNoise)
{
    MadeSignal crowded{.Drift = 0.5, .Noise = 0.01};
    for (int n = 0; n < 14; ++n)
        crowded.Peaks.push_back({40.0 + 40 * n, 3, 5.0 + n * 37 % 50, 2});
    const std::pair<const char*, MadeSignal> cases[]{
        {"crowded", crowded},
        {"small and broad behind narrow", {.Peaks = {{100, 1, 50}, {300, 8, 0.5}}, .Noise = 0.003}},
        {"2500 to 1", {.Peaks = {{100, 5, 500}, {300, 8, 0.2}}, .Noise = 0.001, .Resolution = 0.001}},
        {"noise", {.Seconds = 3600, .Noise = 0.5}},
        {"slow noise", {.Seconds = 3600, .Noise = 0.1, .NoiseMemory = 0.5}},
        {"stairs of one digit", {.Drift = 1, .Noise = 0.02, .Resolution = 0.1}},
    };
    for (auto [name, signal] : cases) {
        for (const int interval : {40, 100, 500}) {
            SCOPED_TRACE(testing::Message() << name << " at " << interval << " ms");
            signal.IntervalMs = interval;
            const PeakTables tables = Integrate(signal, {Window(0, 3600, 10)});
            ASSERT_EQ(tables.Peaks.size(), signal.Peaks.size());
            for (std::size_t n = 0; n < signal.Peaks.size(); ++n)
                EXPECT_NEAR(tables.Peaks[n].Area / signal.Peaks[n].Area(), 1, 0.02);
        }
    }
}

/// Clear peaks one after another, with no stretch of quiet baseline anywhere.
MadeSignal TrainOf(int count, double spacing)
{
    MadeSignal train{.Seconds = spacing * (count + 1), .Noise = 0.01};
    for (int n = 0; n < count; ++n)
        train.Peaks.push_back({spacing * (n + 1), 1, 14.0 + n * 7 % 13});
    return train;
}

TEST(Integration, FindsEveryPeakOfATrainAtAnySensitivity)
{
    // Five widths apart, the valleys stand at a twentieth of the peaks; six apart, at a hundredth, but still some forty
    // deviations of the noise above the baseline. Either way the peaks overlap there, and every one gets a drop to the
    // common line, which runs along the flat baseline however long the train.
    for (const auto& [count, spacing] : {std::pair{20, 5.0}, {50, 5.0}, {50, 6.0}, {299, 5.0}}) {
        const MadeSignal train = TrainOf(count, spacing);
        for (const float slope : {10.0f, 50.0f, 200.0f, 500.0f, 2000.0f}) {
            SCOPED_TRACE(testing::Message() << count << " peaks " << spacing << " s apart, slope " << slope);
            const PeakTables tables = Integrate(train, {Window(0, 1e5, slope)});
            ASSERT_EQ(tables.Peaks.size(), train.Peaks.size());
            for (std::size_t n = 0; n < train.Peaks.size(); ++n) {
                EXPECT_NEAR(tables.Peaks[n].ApexTime * 60, train.Peaks[n].Centre, 0.2) << n;
                EXPECT_NEAR(tables.Peaks[n].Area / train.Peaks[n].Area(), 1, 0.01) << n;
            }
        }
    }
}

TEST(Integration, ANarrowPeakThatRisesFromATallOnesFootIsFoundAtAnySensitivity)
{
    // The tall peak's tail is still falling when the narrow one rises, and less than a tenth of its height is left.
    const MadeSignal signal{.Peaks = {Gaussian, {214, 1, 6}}, .Noise = 0.01};
    // The tail under it moves the narrow peak's top a little earlier.
    double apex = ValleyOf(signal, 205, 214);
    for (double seconds = apex; seconds < 218; seconds += 0.002)
        apex = signal.Clean(seconds) > signal.Clean(apex) ? seconds : apex;
    for (const int interval : {100, 500}) {
        for (const float slope : {10.0f, 50.0f, 500.0f}) {
            SCOPED_TRACE(testing::Message() << interval << " ms, slope " << slope);
            const PeakTables tables = Integrate(SampledEvery(signal, interval), {Window(0, 600, slope, 3)});
            ASSERT_EQ(tables.Peaks.size(), 2u);
            EXPECT_NEAR(tables.Peaks[0].ApexTime * 60, 200, interval / 1000.0);
            EXPECT_NEAR(tables.Peaks[1].ApexTime * 60, apex, interval / 1000.0);
            EXPECT_NEAR(TotalArea(tables) / (Gaussian.Area() + signal.Peaks[1].Area()), 1, 0.01);
        }
    }
}

TEST(Integration, ANarrowPeakHidesNoBroadOneThatStandsOutOfSlowNoiseOnlyWhenSmoothedMore)
{
    // The narrowest peak bounds the smoothing on which summits are sought. A broad peak, forty times the noise but
    // rising gently through noise that a detector's time constant makes slow, stands out of it only at a wider
    // smoothing: it is found all the same, on its own or on the tail of a taller peak.
    const MadePeak narrow{20, 0.4, 100};
    const std::pair<const char*, MadeSignal> cases[]{
        {"on its own", {.Peaks = {narrow, {150, 4, 2}}, .Seconds = 300, .Noise = 0.05, .NoiseMemory = 0.5}},
        {"on a tail",
         {.Peaks = {narrow, {194, 3.5, 85, 5}, {218, 4, 8}}, .Seconds = 300, .Noise = 0.1, .NoiseMemory = 0.5}},
    };
    for (const auto& [name, signal] : cases) {
        double apex = signal.Peaks.back().Centre - 5;
        for (double seconds = apex; seconds < apex + 10; seconds += 0.01)
            apex = signal.Clean(seconds) > signal.Clean(apex) ? seconds : apex;
        double truth = 0;
        for (const MadePeak& peak : signal.Peaks)
            truth += peak.Area();
        for (const int interval : {40, 80, 200}) {
            for (const int filter : {3, 5}) {
                SCOPED_TRACE(testing::Message() << name << " at " << interval << " ms, filter " << filter);
                const PeakTables tables = Integrate(SampledEvery(signal, interval), {Window(0, 300, 10, filter)});
                ASSERT_EQ(tables.Peaks.size(), signal.Peaks.size());
                EXPECT_NEAR(tables.Peaks.back().ApexTime * 60, apex, 1);
                EXPECT_NEAR(TotalArea(tables) / truth, 1, 0.01);
            }
        }
    }
}

TEST(Integration, ABroadPeakOnATallOnesFrontIsFoundAtAnySensitivity)
{
    // In noise that a low sensitivity cannot ignore, summits are sought on means of several points, which lean the top
    // of the broad peak onto the tall one's front, as far as the end of its stretch: it still falls into the valley
    // there, and stays a peak of its own.
    const MadePeak broad{196, 3, 60};
    const MadePeak tall{200, 1, 100};
    const MadeSignal signal{.Peaks = {broad, tall}, .Noise = 0.01};
    const double valley = ValleyOf(signal, broad.Centre, tall.Centre);
    for (const float slope : {10.0f, 20.0f, 200.0f}) {
        SCOPED_TRACE(testing::Message() << "slope " << slope);
        const PeakTables tables = Integrate(signal, {Window(0, 600, slope, 3)});
        ASSERT_EQ(Kinds(tables), "153");
        EXPECT_NEAR(tables.Peaks[0].Area / AreaAbove(signal, 100, valley), 1, 0.01);
        EXPECT_NEAR(tables.Peaks[1].Area / AreaAbove(signal, valley, 300), 1, 0.01);
    }
}

TEST(Integration, ABroadLowPeakClearOfTheNoiseIsFoundAtEverySensitivity)
{
    // A peak 0.36 mV high and 40 s wide at half height, 180 times the noise of a sample, rises more gently than 13
    // µV/s: it is gentle for its width, not for its height. It stands between two stretches where the signal rests, on
    // a flat baseline or on a plateau that the signal steps up to a minute before it, and a narrow peak elsewhere in
    // the run is clear of the noise too. Held back by the sensitivity, it was found at 10 µV/s alone; it is found at
    // every sensitivity, and its line rests on the signal where the signal rests.
    const MadePeak narrow{150, 2, 5};
    const MadePeak broad{400, 17, 0.36};
    const std::pair<const char*, std::function<double(double)>> baselines[]{
        {"flat", [](double) { return 0.0; }},
        {"a plateau before it", [](double s) { return 0.05 * (1 + std::tanh((s - 330) / 1.5)); }},
    };
    for (const auto& [name, baseline] : baselines) {
        for (const double memory : {0.0, 1.0}) {
            for (const int interval : {100, 500}) {
                const MadeSignal signal{.Peaks = {narrow, broad},
                                        .IntervalMs = interval,
                                        .Seconds = 800,
                                        .Baseline = baseline,
                                        .Noise = 0.002,
                                        .NoiseMemory = memory,
                                        .Seed = 4};
                for (const int filter : {3, 5}) {
                    for (const float slope : {10.0f, 20.0f, 50.0f, 100.0f, 200.0f, 500.0f}) {
                        SCOPED_TRACE(testing::Message() << name << ", noise memory " << memory << " s, " << interval
                                                        << " ms, filter " << filter << ", slope " << slope);
                        const PeakTables tables = Integrate(signal, {Window(300, 800, slope, filter)});
                        ASSERT_EQ(Kinds(tables), "13");
                        EXPECT_NEAR(tables.Peaks[0].ApexTime * 60, broad.Centre, 2);
                        EXPECT_NEAR(tables.Peaks[0].Area / broad.Area(), 1, 0.02);
                        for (const PeakEventEntry& end : tables.Events)
                            EXPECT_NEAR(end.Value, end.BaselineValue, 5 * signal.Noise);
                    }
                }
            }
        }
    }
}

TEST(Integration, HumpsOfAWanderingBaselineAreNoPeaksForTheSensitivity)
{
    // A baseline that wanders by a few tenths of a millivolt, a hundred times the noise, makes humps as wide as the
    // broad peak above, but the signal rests nowhere beside them: at a sensitivity that they do not reach, the one peak
    // of the run is all there is.
    MadeSignal signal{.Peaks = {{300, 3, 5}}, .Seconds = 800, .Noise = 0.002, .Seed = 4};
    signal.Baseline = [](double s) {
        return 0.1 * (std::sin(s / 9) + 0.7 * std::sin(s / 14 + 1) + 0.5 * std::sin(s / 23 + 2));
    };
    for (const int interval : {100, 500}) {
        for (const int filter : {3, 5}) {
            for (const float slope : {20.0f, 100.0f, 500.0f}) {
                SCOPED_TRACE(testing::Message() << interval << " ms, filter " << filter << ", slope " << slope);
                const PeakTables tables = Integrate(SampledEvery(signal, interval), {Window(0, 800, slope, filter)});
                ASSERT_EQ(tables.Peaks.size(), 1);
                EXPECT_NEAR(tables.Peaks[0].ApexTime * 60, 300, 1);
            }
        }
    }
}

TEST(Integration, SaturatedAndCountedPeaksAreOnePeak)
{
    for (const int interval : {40, 100, 500}) {
        const PeakTables flat = Integrate(
            {.Peaks = {{200, 8, 3000}}, .IntervalMs = interval, .Drift = 1, .Noise = 0.05, .Saturation = 1000});
        ASSERT_EQ(Kinds(flat), "13");
        EXPECT_NEAR(flat.Peaks[0].ApexTime * 60, 200, 0.5);
        EXPECT_NEAR(flat.Peaks[0].Height, 1000 - 200 / 60.0, 0.5);

        const MadePeak activity{200, 6, 2000, 6};
        const PeakTables counted = Integrate(
            {.Peaks = {activity}, .IntervalMs = interval, .Baseline = [](double) { return 20; }, .Counted = true},
            {Window(0, 600, 20000, 21)});
        EXPECT_EQ(Kinds(counted), "13");
        EXPECT_NEAR(TotalArea(counted) / activity.Area(), 1, 0.02);
    }
}

TEST(Integration, FusedPeaksShareABaselineWithADropAtTheValley)
{
    const MadeSignal signal{.Peaks = {Gaussian, Neighbour}, .Drift = 3};
    const std::vector<float> samples = signal.Samples();
    const auto valley = static_cast<int>(std::min_element(&samples[2000], &samples[2180]) - samples.data());

    // A window for each peak, with settings of its own, gives the same picture as one for both.
    for (const auto& windows : {std::vector{Window(0, 600)}, {Window(100, 209, 50), Window(209, 300, 900, 9)}}) {
        const PeakTables tables = Integrate(signal, windows);
        ASSERT_EQ(Kinds(tables), "153");
        EXPECT_NEAR(TotalArea(tables) / (Gaussian.Area() + Neighbour.Area()), 1, 0.01);

        const PeakEventEntry& drop = tables.Events[1];
        EXPECT_NEAR(drop.PointIndex, valley, 1);
        EXPECT_EQ(drop.SecondValue, samples[drop.PointIndex]);
        for (const PeakEventEntry& event : tables.Events)
            EXPECT_NEAR(event.BaselineValue, 3 * event.PointIndex / 600.0, 0.1);
        EXPECT_EQ(tables.Events[0].SecondValue, tables.Events[0].BaselineValue);

        const PeakResultEntry& first = tables.Peaks[0];
        const PeakResultEntry& second = tables.Peaks[1];
        EXPECT_THAT((std::array{first.StartKind, first.EndKind, second.StartKind, second.EndKind}),
                    testing::ElementsAre(1, 5, 5, 3));
        EXPECT_FLOAT_EQ(first.EndTime, drop.PointIndex / 600.0f);
        EXPECT_EQ(second.StartTime, first.EndTime);
        EXPECT_NEAR(first.ApexTime * 60, 200, 0.11);
        EXPECT_NEAR(first.Height, 100, 0.2);
    }

    EXPECT_EQ(Kinds(Integrate({.Peaks = {Gaussian, {245, 5, 60}}, .Drift = 3})), "1313");
}

TEST(Integration, FusedPeaksAreSplitAtTheValleyAboveTheirCommonLine)
{
    // Two peaks 4 sigma apart are resolved 1; the drop gives each the sum above the line on its side of the valley.
    // It goes down from the signal's own lowest point, also where a steep baseline tilts the line: above the line the
    // valley would lie later.
    for (const double resolution : {0.8, 1.0, 1.25}) {
        for (const double drift : {0.0, 3.0, 24.0}) {
            const MadeSignal signal{
                .Peaks = {{200, 4, 100, 3}, {200 + resolution * 20, 4, 40, 3}}, .Drift = drift, .Noise = 0.01};
            const double valley = ValleyOf(signal, 200, 200 + resolution * 20);
            const std::array truth{AreaAbove(signal, 100, valley), AreaAbove(signal, valley, 400)};
            for (const int filter : {5, 9}) {
                for (const float slope : {20.0f, 500.0f}) {
                    SCOPED_TRACE(testing::Message() << "resolution " << resolution << ", drift " << drift << ", filter "
                                                    << filter << ", slope " << slope);
                    const PeakTables tables = Integrate(signal, {Window(0, 600, slope, filter)});
                    ASSERT_EQ(Kinds(tables), "153");
                    EXPECT_NEAR(tables.Peaks[0].Area / truth[0], 1, 0.01);
                    EXPECT_NEAR(tables.Peaks[1].Area / truth[1], 1, 0.01);
                }
            }
        }
    }
}

TEST(Integration, NarrowFusedPeaksKeepTheirSplitWhereTheNoiseBunchesTheSignal)
{
    // At a slope that the noise limits, summits are sought on means of several points. That smoothing leans the top of
    // the smaller of two narrow peaks onto their valley; the drop stays at the valley whatever the filter.
    for (const double resolution : {0.8, 0.9, 1.0}) {
        for (const double height : {20.0, 35.0}) {
            const MadeSignal signal{
                .Peaks = {{200, 1.2, 100}, {200 + resolution * 4.8, 1.2, height}}, .IntervalMs = 40, .Noise = 0.002};
            const double valley = ValleyOf(signal, 200, 200 + resolution * 4.8);
            const std::array truth{AreaAbove(signal, 150, valley), AreaAbove(signal, valley, 250)};
            for (const int filter : {5, 9}) {
                SCOPED_TRACE(testing::Message()
                             << "resolution " << resolution << ", height " << height << ", filter " << filter);
                const PeakTables tables = Integrate(signal, {Window(0, 600, 20, filter)});
                ASSERT_EQ(Kinds(tables), "153");
                EXPECT_NEAR(tables.Peaks[0].Area / truth[0], 1, 0.005);
                EXPECT_NEAR(tables.Peaks[1].Area / truth[1], 1, 0.01);
            }
        }
    }
}

TEST(Integration, TheDropOnAFlatValleyDoesNotMoveWithTheFilter)
{
    // Few samples to a peak: each sample the drop moves hands one or two hundredths of the area from one peak to the
    // other. The valley's floor is flat within the noise over a few samples, and which single sample is lowest is the
    // noise's choice; a narrower filter measures the smaller peak's flank narrower and would let it choose. The drop
    // stays at the valley whatever the filter.
    struct Case {
        int IntervalMs;
        double Sigma;
        double Ratio;
        /// In four sigma.
        double Resolution;
        double Noise;
    };
    for (const Case c :
         {Case{500, 3, 0.32, 0.85, 0.01}, Case{500, 5.2, 0.31, 0.82, 0.01}, Case{200, 3.3, 0.98, 0.84, 0.03}}) {
        for (const unsigned seed : {1u, 2u, 3u}) {
            const double second = 100 + 4 * c.Resolution * c.Sigma;
            const MadeSignal signal{.Peaks = {{100, c.Sigma, 10}, {second, c.Sigma, 10 * c.Ratio}},
                                    .IntervalMs = c.IntervalMs,
                                    .Seconds = 250,
                                    .Noise = c.Noise,
                                    .Resolution = 0.01,
                                    .Seed = seed};
            // A drop stands on a sample: at best on the one nearest the valley.
            const double interval = c.IntervalMs / 1000.0;
            const double valley = std::round(ValleyOf(signal, 100, second) / interval) * interval;
            const std::array truth{AreaAbove(signal, 0, valley), AreaAbove(signal, valley, 250)};
            for (const int filter : {5, 9}) {
                SCOPED_TRACE(testing::Message()
                             << c.IntervalMs << " ms, sigma " << c.Sigma << ", seed " << seed << ", filter " << filter);
                const PeakTables tables = Integrate(signal, {Window(0, 250, 20, filter)});
                ASSERT_EQ(Kinds(tables), "153");
                EXPECT_NEAR(tables.Peaks[0].Area / truth[0], 1, 0.01);
                EXPECT_NEAR(tables.Peaks[1].Area / truth[1], 1, 0.01);
            }
        }
    }
}

TEST(Integration, TheDropBetweenNarrowFusedPeaksStaysOnTheValleysLowestSampleAtEveryFilter)
{
    // Peaks three samples wide, the second smaller and close. A wide filter leaned the second top towards the valley,
    // as far as its lowest sample, and the valley was sought short of it: the drop moved a sample off the valley and
    // handed one peak a sample of the other, a few hundredths of its area.
    struct Case {
        int IntervalMs;
        MadePeak Second;
        std::vector<int> Filters;
    };
    for (const Case& c : {Case{500, {105, 1.5, 60}, {3, 5, 7, 9}}, Case{500, {105.5, 1.5, 30}, {1, 3, 5, 7}}}) {
        const MadeSignal signal{.Peaks = {{100, 1.5, 100}, c.Second}, .IntervalMs = c.IntervalMs, .Seconds = 200};
        const std::vector<float> samples = signal.Samples();
        const auto first = static_cast<std::ptrdiff_t>(100 * 1000 / c.IntervalMs);
        const auto last = static_cast<std::ptrdiff_t>(c.Second.Centre * 1000 / c.IntervalMs);
        const auto lowest = std::min_element(samples.begin() + first, samples.begin() + last) - samples.begin();
        const double valley = static_cast<double>(lowest) * c.IntervalMs / 1000;
        for (const int filter : c.Filters) {
            for (const float slope : {10.0f, 200.0f}) {
                SCOPED_TRACE(testing::Message() << c.IntervalMs << " ms, second at " << c.Second.Centre << " s, filter "
                                                << filter << ", slope " << slope);
                const PeakTables tables = Integrate(signal, {Window(0, 200, slope, filter)});
                ASSERT_EQ(Kinds(tables), "153");
                EXPECT_EQ(tables.Events[1].PointIndex, lowest);
                EXPECT_NEAR(tables.Peaks[1].Area / AreaAbove(signal, valley, 200), 1, 0.01);
            }
        }
    }
}

/// Two tailing peaks three points wide, 120 ms a point, twelve points apart.
constexpr int NarrowPairInterval = 120;
MadeSignal NarrowTailingPair(double noise, double oddPointLag = 0)
{
    constexpr double Sigma = 3 * NarrowPairInterval / 1000.0;
    return {.Peaks = {{100, Sigma, 180, Sigma}, {100 + 4 * Sigma, Sigma, 75, Sigma}},
            .IntervalMs = NarrowPairInterval,
            .Seconds = 200,
            .Noise = noise,
            .OddPointLag = oddPointLag};
}

/// The sample of the lowest point between the two apices of `NarrowTailingPair`.
std::ptrdiff_t LowestBetweenTheNarrowPair(const std::vector<float>& samples)
{
    const int first = 100'000 / NarrowPairInterval;
    return std::min_element(&samples[first], &samples[first + 12]) - samples.data();
}

TEST(Integration, SteepFusedPeaksAreSplitAtTheirValleyWhereThePointsZigzag)
{
    // On a converter whose every other point comes late, the points zigzag about the flanks by a share of their
    // slope. The drop lies on the lowest point of the valley, and the points on either side were taken, on average,
    // half the lag later than their place.
    constexpr int Interval = NarrowPairInterval;
    const MadeSignal signal = NarrowTailingPair(0.002, 0.4 * Interval / 1000.0);
    const auto lowest = LowestBetweenTheNarrowPair(signal.Samples());
    const double valley = static_cast<double>(lowest) * Interval / 1000.0 + signal.OddPointLag / 2;
    const std::array truth{AreaAbove(signal, 50, valley), AreaAbove(signal, valley, 150)};
    for (const int filter : {3, 5}) {
        SCOPED_TRACE(testing::Message() << "filter " << filter);
        const PeakTables tables = Integrate(signal, {Window(0, 600, 500, filter)});
        ASSERT_EQ(Kinds(tables), "153");
        EXPECT_EQ(tables.Events[1].PointIndex, lowest);
        EXPECT_NEAR(tables.Peaks[0].Area / truth[0], 1, 0.01);
        EXPECT_NEAR(tables.Peaks[1].Area / truth[1], 1, 0.01);
    }
}

TEST(Integration, BunchingKeepsTheValleyBetweenTwoClearNarrowPeaks)
{
    // In noise that the sensitivity cannot ignore, summits are sought on means of two points, over which the filter
    // reaches across the smaller peak's whole front.
    constexpr int Interval = NarrowPairInterval;
    const MadeSignal signal = NarrowTailingPair(0.05);
    const auto lowest = LowestBetweenTheNarrowPair(signal.Samples());
    const double valley = static_cast<double>(lowest) * Interval / 1000.0;
    const std::array truth{AreaAbove(signal, 50, valley), AreaAbove(signal, valley, 150)};
    for (const int filter : {3, 5}) {
        for (const float slope : {10.0f, 500.0f}) {
            SCOPED_TRACE(testing::Message() << "filter " << filter << ", slope " << slope);
            const PeakTables tables = Integrate(signal, {Window(0, 600, slope, filter)});
            ASSERT_EQ(Kinds(tables), "153");
            EXPECT_NEAR(tables.Events[1].PointIndex, lowest, 1);
            EXPECT_NEAR(tables.Peaks[0].Area / truth[0], 1, 0.01);
            EXPECT_NEAR(tables.Peaks[1].Area / truth[1], 1, 0.01);
        }
    }
}

TEST(Integration, ADropLiesInTheSignalsValleyWhereATiltedLineHidesIt)
{
    // The baseline climbs under the front of a pair and tilts its line so much that above the line the second shows
    // no top of its own. The drop goes to the signal's lowest point between the two tops, and never to a top.
    MadeSignal signal{.Peaks = {{190, 2, 0.35}, {196, 2, 0.2}}, .Noise = 0.002};
    signal.Baseline = [](double s) { return 0.6 * (1 + std::tanh((s - 183) / 4)); };
    const double valley = ValleyOf(signal, 190, 196);
    double top = valley;
    for (double seconds = valley; seconds < 200; seconds += 0.002)
        top = signal.Clean(seconds) > signal.Clean(top) ? seconds : top;
    for (const int filter : {5, 9}) {
        for (const float slope : {10.0f, 20.0f}) {
            SCOPED_TRACE(testing::Message() << "filter " << filter << ", slope " << slope);
            const PeakTables tables = Integrate(signal, {Window(0, 600, slope, filter)});
            ASSERT_EQ(tables.Peaks.size(), 2);
            EXPECT_NEAR(tables.Peaks[0].EndTime * 60, valley, 0.3);
            EXPECT_NEAR(tables.Peaks[1].ApexTime * 60, top, 0.5);
        }
    }
}

TEST(Integration, TheApexAndHeightAreThoseOfABaselineLaidByHandOverTheSameEnds)
{
    // On a sloping baseline the top of the signal lies beside the point highest above the line. The apex is the top,
    // as a baseline laid by hand takes it, and the height is the top's above the line.
    const MadeSignal signal{.Peaks = {{200, 5, 2}}, .Drift = 3, .Noise = 0.002};
    for (const float slope : {20.0f, 100.0f}) {
        SCOPED_TRACE(slope);
        const PeakTables tables = Integrate(signal, {Window(0, 600, slope)});
        ASSERT_EQ(tables.Peaks.size(), 1);
        const PeakResultEntry& peak = tables.Peaks[0];
        const float halfSample = static_cast<float>(signal.IntervalMs) / 120000.0f;
        const auto byHand =
            katro::MeasureByHand(signal.Trace(), peak.StartTime + halfSample, peak.EndTime + halfSample, {});
        ASSERT_EQ(byHand.size(), 1);
        EXPECT_FLOAT_EQ(peak.ApexTime, byHand[0].ManualApexTime);
        EXPECT_NEAR(peak.Height, byHand[0].Height, 1e-3);
    }
}

TEST(Integration, ALineThatClimbsUnderAClusterStartsOnTheSignal)
{
    // A small peak stands on a flat baseline before a cluster that a climb of the baseline carries up. The line climbs
    // steeply under the cluster, and the walk down the small peak's front takes steps as wide as the cluster's broadest
    // flank, so its last step reaches over the corner where the signal leaves the flat. The line starts on the signal
    // all the same: from the mean over that corner it would start inside the small peak and take a third of it.
    const auto climb = [](double from, double to, double rise) {
        return [=](double seconds) {
            const double x = std::clamp((seconds - from) / (to - from), 0.0, 1.0);
            return rise * x * x * (3 - 2 * x);
        };
    };
    const MadeSignal signal{.Peaks = {{100, 1, 0.25}, {115, 2, 0.6}, {135, 4, 2.5}, {150, 2, 0.8}},
                            .IntervalMs = 40,
                            .Seconds = 300,
                            .Baseline = climb(102, 160, 1.5),
                            .Noise = 0.0003,
                            .Resolution = 0.001};
    const PeakTables tables = Integrate(signal, {Window(0, 300, 20, 3)});
    ASSERT_EQ(tables.Peaks.size(), signal.Peaks.size());
    const PeakEventEntry& start = tables.Events.front();
    EXPECT_NEAR(start.BaselineValue, start.Value, 0.005);
    // A line laid by hand from the sample there measures the same.
    const PeakResultEntry& small = tables.Peaks.front();
    const float halfSample = static_cast<float>(signal.IntervalMs) / 120000.0f;
    const auto byHand =
        katro::MeasureByHand(signal.Trace(), small.StartTime + halfSample, small.EndTime + halfSample, {});
    ASSERT_EQ(byHand.size(), 1);
    EXPECT_NEAR(small.Area / byHand[0].Area, 1, 0.02);
}

TEST(Integration, AClusterSharesOneLineAcrossHumpsAndDips)
{
    // A low hump between two peaks is no baseline: the flanks settle on it, but the line runs under it.
    const MadeSignal humped{.Peaks = {{200, 4, 100}, {226, 8, 3}, {252, 4, 80}}, .Drift = 1, .Noise = 0.005};
    // A dip of the baseline below the valley of two fused peaks: the line runs on at the baseline's level, and what
    // lies below it belongs to no peak.
    const MadeSignal dipped{.Peaks = {{200, 4, 100}, {209, 1, -15}, {218, 4, 60}}, .Drift = 1, .Noise = 0.005};
    for (const auto& [signal, valley] : {std::pair{humped, 0.0}, {dipped, 209.0}}) {
        for (const int interval : {40, 100, 500}) {
            for (const float slope : {20.0f, 200.0f}) {
                SCOPED_TRACE(testing::Message() << valley << " at " << interval << " ms, slope " << slope);
                const MadeSignal sampled = SampledEvery(signal, interval);
                const PeakTables tables = Integrate(sampled, {Window(0, 600, slope)});
                ASSERT_THAT(Kinds(tables), testing::MatchesRegex(valley > 0 ? "(15*3)+" : "155*3"));
                for (const PeakEventEntry& event : tables.Events)
                    EXPECT_NEAR(event.BaselineValue, event.PointIndex * interval / 60000.0, 0.05);
                EXPECT_NEAR(TotalArea(tables) / AreaAbove(signal, 100, 400), 1, 0.01);
                if (valley > 0) {
                    ASSERT_EQ(tables.Peaks.size(), 2);
                    EXPECT_NEAR(tables.Peaks[0].Area / AreaAbove(signal, 100, valley), 1, 0.01);
                }
            }
        }
    }
}

TEST(Integration, ValleysOnASinkingCurvedBaselineAreCornersAndNoDips)
{
    // The tail of a solvent front sinks and flattens: between peaks that come down to it the line through the
    // group's ends stands above the valleys, which are baseline and no dip.
    MadeSignal signal{.Peaks = {{200, 4, 5}, {232, 4, 3}, {264, 4, 4}}, .Noise = 0.002};
    signal.Baseline = [](double s) { return 20 * std::exp(-s / 60); };
    const auto above = [&](double from, double to) { return AreaAboveItsBaseline(signal, from, to); };
    for (const float slope : {20.0f, 100.0f}) {
        SCOPED_TRACE(slope);
        const PeakTables tables = Integrate(signal, {Window(0, 600, slope)});
        ASSERT_EQ(tables.Peaks.size(), 3);
        const double valleys[] = {150, ValleyOf(signal, 200, 232), ValleyOf(signal, 232, 264), 330};
        for (int n = 0; n < 3; ++n)
            EXPECT_NEAR(tables.Peaks[n].Area / above(valleys[n], valleys[n + 1]), 1, 0.02) << n;
    }
}

TEST(Integration, AValleyAtTheFootOfTheLargerPeakIsACornerAlsoOnAHump)
{
    // A broad hump of the baseline lifts the valley behind a large peak above the line through the group's ends. The
    // large peak has come down to its foot there, so the valley is baseline: a drop would hand the small peak the arch
    // of the hump as well.
    for (const double between : {26.0, 32.0}) {
        MadeSignal signal{.Peaks = {{200, 4, 100}, {200 + between, 3, 1}}, .Noise = 0.002};
        signal.Baseline = [](double s) { return 0.4 * std::exp(-std::pow((s - 215) / 40, 2) / 2); };
        const auto above = [&](double from, double to) { return AreaAboveItsBaseline(signal, from, to); };
        const double valley = ValleyOf(signal, 200, 200 + between);
        for (const float slope : {20.0f, 100.0f}) {
            SCOPED_TRACE(testing::Message() << between << " s apart, slope " << slope);
            const PeakTables tables = Integrate(signal, {Window(0, 600, slope)});
            ASSERT_EQ(tables.Peaks.size(), 2);
            EXPECT_NEAR(tables.Peaks[0].Area / above(150, valley), 1, 0.01);
            // What a straight line from the valley leaves below the arch.
            EXPECT_NEAR(tables.Peaks[1].Area / above(valley, 280), 1, 0.05);
        }
    }
}

TEST(Integration, ResolvedPeaksOnAHumpedBaselineEachStandOnTheirOwnLine)
{
    // Peaks eight deviations apart come down to the baseline between them, but the baseline humps, so that a line
    // under the valleys would pass below all of them.
    MadeSignal signal{.Peaks = {{180, 3, 2}, {204, 3, 1.5}, {228, 3, 2}, {252, 3, 1}}, .Noise = 0.002};
    signal.Baseline = [](double s) { return 0.6 * std::exp(-std::pow((s - 215) / 50, 2) / 2); };
    const auto above = [&](double from, double to) { return AreaAboveItsBaseline(signal, from, to); };
    for (const int filter : {5, 9}) {
        for (const float slope : {20.0f, 100.0f}) {
            SCOPED_TRACE(testing::Message() << "filter " << filter << ", slope " << slope);
            const PeakTables tables = Integrate(signal, {Window(0, 600, slope, filter)});
            ASSERT_EQ(tables.Peaks.size(), 4);
            for (int n = 0; n < 4; ++n) {
                const double apex = 180 + 24 * n;
                EXPECT_NEAR(tables.Peaks[n].Area / above(apex - 12, apex + 12), 1, 0.03) << n;
            }
        }
    }

    // A fused pair on the falling side of the hump: their valley stands high because the two overlap, and no tail runs
    // on under the peak behind them, which still stands on its own line.
    MadeSignal paired = signal;
    paired.Peaks = {{180, 3, 2}, {204, 3, 1.5}, {228, 3, 2}, {237, 3, 1.5}, {261, 3, 1}};
    const double behind = ValleyOf(paired, 237, 261);
    for (const int filter : {5, 9}) {
        for (const float slope : {20.0f, 100.0f}) {
            SCOPED_TRACE(testing::Message() << "a pair, filter " << filter << ", slope " << slope);
            const PeakTables tables = Integrate(paired, {Window(0, 600, slope, filter)});
            ASSERT_EQ(tables.Peaks.size(), 5);
            EXPECT_NEAR(tables.Peaks[4].Area / AreaAboveItsBaseline(paired, behind, 285), 1, 0.03);
        }
    }
}

TEST(Integration, ResolvedPeaksOnTheTailOfAnEarlierOneKeepTheClustersLine)
{
    // The pairs behind a tailing peak come down between them, and with some noise both flanks come to rest at their
    // valley; but the tail still runs under them and holds the valley above the baseline. The cluster keeps its one
    // line, with a drop at each valley.
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        for (const int interval : {40, 100}) {
            const MadeSignal signal{
                .Peaks = {{200, 1.2, 10, 8}, {221, 1.2, 0.3}, {227, 1.1, 1.2}, {236, 1.3, 0.25}, {245, 1.2, 1.5}},
                .IntervalMs = interval,
                .Noise = 0.002,
                .Seed = seed};
            const double valleys[] = {ValleyOf(signal, 221, 227), ValleyOf(signal, 227, 236),
                                      ValleyOf(signal, 236, 245), 300};
            SCOPED_TRACE(testing::Message() << interval << " ms, seed " << seed);
            const PeakTables tables = Integrate(signal, {Window(0, 600, 20)});
            ASSERT_EQ(Kinds(tables), "155553");
            for (const PeakEventEntry& event : tables.Events)
                EXPECT_NEAR(event.BaselineValue, 0, 0.005);
            for (int n = 0; n < 3; ++n)
                EXPECT_NEAR(tables.Peaks[n + 2].Area / AreaAbove(signal, valleys[n], valleys[n + 1]), 1, 0.03) << n;
        }
    }
}

TEST(Integration, AValleyHeldUpByAPeakTooGentleToBeFoundPartsNoGroup)
{
    // A low, broad peak between two large ones is not found, and holds their valley up in a stretch so flat that both
    // flank walks may come to rest on it, as between resolved peaks. But it stands a fifth of the smaller peak above
    // the baseline on either side: the three share one line, with a drop at the valley.
    for (const unsigned seed : {1u, 2u}) {
        for (const double centre : {211.75, 212.0}) {
            for (const double height : {8.0, 9.0, 10.0}) {
                const MadeSignal signal{
                    .Peaks = {{200, 4, 100}, {centre, 3, height}, {222, 4, 50}}, .Noise = 0.002, .Seed = seed};
                const double valley = ValleyOf(signal, 200, 222);
                SCOPED_TRACE(testing::Message() << height << " at " << centre << " s, seed " << seed);
                const PeakTables tables = Integrate(signal, {Window(0, 600, 20)});
                EXPECT_EQ(Kinds(tables), "153");
                if (tables.Peaks.size() != 2)
                    continue;
                for (const PeakEventEntry& event : tables.Events)
                    EXPECT_NEAR(event.BaselineValue, 0, 0.05);
                EXPECT_NEAR(tables.Peaks[0].Area / AreaAbove(signal, 100, valley), 1, 0.01);
                EXPECT_NEAR(tables.Peaks[1].Area / AreaAbove(signal, valley, 400), 1, 0.01);
            }
        }
    }
}

TEST(Integration, TheSaddleOfADoubleTopIsADropAndNoEndOfTheLine)
{
    // Both flanks flatten out at the saddle between two close tops, as they do between resolved peaks; but the saddle
    // stands high, and the pair shares the line under it. Whether a flank flattens there depends on the noise.
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        for (const double apart : {5.2, 5.4}) {
            MadeSignal signal{.Peaks = {{150, 3, 2}, {200, 2, 1.5}, {200 + apart, 2, 1.6}, {250, 3, 2}},
                              .Drift = -0.15,
                              .Noise = 0.002,
                              .Seed = seed};
            signal.Baseline = [](double) { return 1.5; };
            const auto above = [&](double from, double to) { return AreaAboveItsBaseline(signal, from, to); };
            const double saddle = ValleyOf(signal, 200, 200 + apart);
            SCOPED_TRACE(testing::Message() << apart << " s apart, seed " << seed);
            const PeakTables tables = Integrate(signal, {Window(0, 600, 20)});
            ASSERT_EQ(tables.Peaks.size(), 4);
            for (const PeakEventEntry& event : tables.Events)
                EXPECT_NEAR(event.BaselineValue, 1.5 - 0.15 * event.PointIndex / 600.0, 0.01);
            EXPECT_NEAR(tables.Peaks[1].Area / above(180, saddle), 1, 0.02);
            EXPECT_NEAR(tables.Peaks[2].Area / above(saddle, 225), 1, 0.02);
        }
    }
}

TEST(Integration, ABaselineThatSagsBetweenTwoPeaksIsACornerAndNoDip)
{
    // The baseline sags between two peaks, below the line through the ends of their group. Both flanks have run out
    // in the sag: the signal there is baseline, and the line comes down to it. A dip of the baseline is a valley the
    // signal falls into and climbs out of again, as into a negative peak.
    for (const unsigned seed : {1u, 2u, 3u}) {
        for (const int interval : {40, 100}) {
            MadeSignal signal{
                .Peaks = {{200, 2, 5}, {214, 2, 1}}, .IntervalMs = interval, .Noise = 0.002, .Seed = seed};
            signal.Baseline = [](double s) { return -0.1 * std::exp(-std::pow((s - 207) / 6, 2) / 2); };
            const auto above = [&](double from, double to) { return AreaAboveItsBaseline(signal, from, to); };
            const double sag = ValleyOf(signal, 200, 214);
            for (const float slope : {20.0f, 100.0f}) {
                SCOPED_TRACE(testing::Message() << interval << " ms, seed " << seed << ", slope " << slope);
                const PeakTables tables = Integrate(signal, {Window(0, 600, slope)});
                ASSERT_EQ(tables.Peaks.size(), 2);
                EXPECT_NEAR(tables.Peaks[0].Area / above(180, sag), 1, 0.01);
                EXPECT_NEAR(tables.Peaks[1].Area / above(sag, 240), 1, 0.02);
            }
        }
    }
}

TEST(Integration, APeakThatRisesOutOfADipStandsOnTheBaselineAndNotOnTheDipsFloor)
{
    // The baseline dips, as at a solvent front, and climbs back; a small peak follows once it has, and a tall one close
    // behind that. The detector's rise out of the dip starts the small peak's stretch, but the floor of the dip is no
    // level the peak rises from: its line lies on the baseline, and it gets none of the dip's climb back.
    const MadePeak small{200, 2, 1.5};
    const MadePeak tall{224, 3, 270};
    const MadeSignal signal{.Peaks = {{170, 2, -2}, small, tall}, .Noise = 0.005, .Resolution = 0.01};
    const double valley = ValleyOf(signal, small.Centre, tall.Centre);
    for (const int interval : {100, 500}) {
        for (const float slope : {10.0f, 50.0f}) {
            SCOPED_TRACE(testing::Message() << interval << " ms, slope " << slope);
            const PeakTables tables = Integrate(SampledEvery(signal, interval), {Window(0, 600, slope, 3)});
            ASSERT_EQ(Kinds(tables), "1313");
            EXPECT_NEAR(tables.Events[0].BaselineValue, 0, 0.02);
            EXPECT_NEAR(tables.Peaks[0].Area / AreaAbove(signal, 100, valley), 1, 0.02);
        }
    }

    // A fronting peak whose front pauses on the way up has no dip before it: the pause is no rest, and the peak rises
    // from the baseline.
    MadeSignal fronting{.Noise = 0.01};
    fronting.Baseline = [](double s) {
        const double behind = s - 200;
        return 100 * (behind > 0 ? std::exp(-behind * behind / 2) : std::exp(std::min(behind + 2, -1.0) / 8));
    };
    for (const float slope : {20.0f, 200.0f}) {
        SCOPED_TRACE(testing::Message() << "fronting, slope " << slope);
        const PeakTables tables = Integrate(fronting, {Window(0, 600, slope, 3)});
        ASSERT_EQ(Kinds(tables), "13");
        EXPECT_NEAR(tables.Peaks[0].Area / AreaAbove(fronting, 0, 300), 1, 0.01);
    }
}

TEST(Integration, APeakOnAStepOfTheBaselineEndsWhereTheStepLevelsOut)
{
    // The baseline climbs under the peak and levels out behind it: the line ends there, and does not run on under the
    // level stretch to the next peak because the line through the peak's two feet climbs.
    MadeSignal signal{.Peaks = {{195, 3, 1}, {330, 3, 1}}, .Noise = 0.002};
    signal.Baseline = [](double s) { return 0.5 * (1 + std::tanh((s - 195) / 8)); };
    const auto above = [&](double from, double to) { return AreaAboveItsBaseline(signal, from, to); };
    for (const int filter : {5, 9}) {
        for (const float slope : {20.0f, 100.0f}) {
            SCOPED_TRACE(testing::Message() << "filter " << filter << ", slope " << slope);
            const PeakTables tables = Integrate(signal, {Window(0, 600, slope, filter)});
            ASSERT_EQ(tables.Peaks.size(), 2);
            EXPECT_LT(tables.Peaks[0].EndTime * 60, 240);
            EXPECT_NEAR(tables.Peaks[0].Area / above(170, 230), 1, 0.1);
        }
    }
}

TEST(Integration, AFlankThatComesToRestAtTheOtherEndsLevelEndsThere)
{
    // A small peak comes down to the level it rose from and rests there for a while; then the baseline steps down.
    // The step is no part of the peak: its end is where it came to rest, whichever side the step lies on.
    constexpr double Apex = 300;
    constexpr double Sigma = 7.5;
    for (const int side : {1, -1}) {
        for (const double rest : {4.5, 6.0}) {
            MadeSignal signal{.Peaks = {{Apex, Sigma, 0.17}}, .IntervalMs = 500, .Noise = 0.0012, .Seed = 3};
            const double step = Apex + side * rest * Sigma;
            signal.Baseline = [=](double s) { return 0.02 * (1 - std::tanh(side * (s - step) / 4)); };
            for (const int filter : {3, 5}) {
                for (const float slope : {5.0f, 10.0f}) {
                    SCOPED_TRACE(testing::Message() << "side " << side << ", rest " << rest << " sigma, filter "
                                                    << filter << ", slope " << slope);
                    const PeakTables tables = Integrate(signal, {Window(0, 600, slope, filter)});
                    ASSERT_EQ(tables.Peaks.size(), 1);
                    EXPECT_NEAR(tables.Peaks[0].Area / signal.Peaks[0].Area(), 1, 0.03);
                }
            }
        }
    }
}

TEST(Integration, APeakWhoseTailComesDownOntoAShortLevelEndsWhereItComesToRest)
{
    // The trace drifts upwards; under a pair the baseline climbs steeply and levels out at 218 s, on a floor that a
    // small peak follows closely. The floor leaves no room to see where the baseline goes: the line ends where the
    // tail has come to rest on it, at 219 s, where it stands a five-hundredth of its height above the floor, and does
    // not climb across the floor to the small peak's front, which would count the floor as peak.
    constexpr double Rest = 219;
    for (const unsigned seed : {1u, 2u, 3u}) {
        MadeSignal signal{
            .Peaks = {{200, 3, 2}, {212, 2, 1.5}, {229, 1.5, 0.3}}, .Drift = 0.3, .Noise = 0.002, .Seed = seed};
        signal.Baseline = [](double s) {
            return 2.0 * std::clamp((s - 180) / 38, 0.0, 1.0) - 0.005 * std::clamp(s - 218, 0.0, 30.0);
        };
        const double valley = ValleyOf(signal, 200, 212);
        for (const int interval : {40, 100}) {
            for (const float slope : {20.0f, 100.0f}) {
                SCOPED_TRACE(testing::Message() << interval << " ms, seed " << seed << ", slope " << slope);
                const PeakTables tables = Integrate(SampledEvery(signal, interval), {Window(0, 600, slope)});
                ASSERT_EQ(tables.Peaks.size(), 3);
                // What a line from the same start to `end` leaves above it: the pair's whole area is that up to where
                // the tail has come to rest, and the drop parts that of the line the table lays.
                const double start = tables.Peaks[0].StartTime * 60;
                const auto aboveLine = [&](double from, double to, double end) {
                    double area = 0;
                    for (double seconds = from; seconds < to; seconds += 0.002) {
                        const double line =
                            std::lerp(signal.Clean(start), signal.Clean(end), (seconds - start) / (end - start));
                        area += (signal.Clean(seconds) - line) * 0.002;
                    }
                    return area;
                };
                const double end = tables.Peaks[1].EndTime * 60;
                EXPECT_NEAR(end, Rest, 1);
                EXPECT_NEAR((tables.Peaks[0].Area + tables.Peaks[1].Area) / aboveLine(start, Rest, Rest), 1, 0.03);
                EXPECT_NEAR(tables.Peaks[0].Area / aboveLine(start, valley, end), 1, 0.01);
                EXPECT_NEAR(tables.Peaks[1].Area / aboveLine(valley, end, end), 1, 0.01);
                EXPECT_NEAR(tables.Peaks[2].Area / AreaAboveItsBaseline(signal, Rest, 245), 1, 0.02);
            }
        }
    }
}

TEST(Integration, PeaksBeyondAClimbOfTheBaselineStandOnTheLevelItClimbsTo)
{
    // The baseline climbs under a fused pair and levels out; a few seconds on, two more peaks stand on the level. The
    // flanks run out on the short flat stretch between, far above the line that would run under all four: the train
    // parts there, and the later pair is measured above the level, not above a line that begins below the climb.
    for (const double behind : {230.0, 231.0}) {
        for (const unsigned seed : {1u, 2u, 3u}) {
            MadeSignal signal{.Peaks = {{200, 3, 2}, {212, 3, 1.5}, {behind, 2, 0.6}, {behind + 9, 2, 0.5}},
                              .Noise = 0.002,
                              .Seed = seed};
            signal.Baseline = [](double s) { return 0.75 * (1 + std::tanh((s - 205) / 5)); };
            const auto above = [&](double from, double to) { return AreaAboveItsBaseline(signal, from, to); };
            const double valley = ValleyOf(signal, behind, behind + 9);
            for (const int filter : {5, 9}) {
                for (const float slope : {20.0f, 100.0f}) {
                    SCOPED_TRACE(testing::Message() << "at " << behind << " s, seed " << seed << ", filter " << filter
                                                    << ", slope " << slope);
                    const PeakTables tables = Integrate(signal, {Window(0, 600, slope, filter)});
                    ASSERT_EQ(tables.Peaks.size(), 4);
                    EXPECT_NEAR(tables.Peaks[2].Area / above(behind - 8, valley), 1, 0.02);
                    EXPECT_NEAR(tables.Peaks[3].Area / above(valley, behind + 17), 1, 0.02);
                }
            }
        }
    }
}

TEST(Integration, ASmallRiderOnATailIsSkimmedByATangent)
{
    const MadePeak parent{200, 4, 100, 20};
    // It stands a twentieth of the parent's height above the line; one that stands a tenth gets a drop, below.
    const MadePeak rider{280, 2, 1};
    const MadeSignal signal{.Peaks = {parent, rider}, .Seconds = 900, .Drift = 1, .Noise = 0.002};
    const double skimmed = AreaAboveTangent(signal, ValleyOf(signal, 260, 280), 280);
    const std::array truth{AreaAbove(signal, 100, 900) - skimmed, skimmed};
    for (const int interval : {40, 100, 500}) {
        for (const float slope : {20.0f, 100.0f}) {
            SCOPED_TRACE(testing::Message() << interval << " ms, slope " << slope);
            const MadeSignal sampled = SampledEvery(signal, interval);
            const PeakTables tables = Integrate(sampled, {Window(0, 900, slope)});
            // The common line ends where the rider's tangent begins, and goes on from where the tangent ends.
            ASSERT_EQ(Kinds(tables), "131313");
            ASSERT_EQ(tables.Peaks.size(), 2);
            const PeakResultEntry& first = tables.Peaks[0];
            const PeakResultEntry& second = tables.Peaks[1];
            EXPECT_NEAR(first.Area / truth[0], 1, 0.01);
            EXPECT_NEAR(second.Area / truth[1], 1, 0.03);
            EXPECT_NEAR(second.ApexTime * 60, 280, 0.6);
            EXPECT_THAT((std::array{first.StartKind, first.EndKind, second.StartKind, second.EndKind}),
                        testing::ElementsAre(1, 3, 1, 3));
            EXPECT_TRUE(first.StartTime < second.StartTime && second.EndTime <= first.EndTime);

            // The tangent stands on the curve at both of its ends, so a baseline laid by hand between them measures
            // the same.
            const std::vector<float> samples = sampled.Samples();
            for (const PeakEventEntry& event : std::span(tables.Events).subspan(2, 2))
                EXPECT_EQ(event.SecondValue, samples[event.PointIndex]);
            const float halfSample = static_cast<float>(interval) / 120000.0f;
            const auto byHand =
                katro::MeasureByHand(sampled.Trace(), second.StartTime + halfSample, second.EndTime + halfSample, {});
            ASSERT_EQ(byHand.size(), 1);
            EXPECT_FLOAT_EQ(byHand[0].Area, second.Area);
        }
    }

    // A rider that stands a tenth of its neighbour's height or more, or in a valley that comes down to the line, gets
    // a drop.
    EXPECT_EQ(Kinds(Integrate({.Peaks = {parent, {280, 2, 2.5}}, .Noise = 0.002}, {Window(0, 900, 20)})), "153");
    EXPECT_EQ(Kinds(Integrate({.Peaks = {parent, {270, 2, 20}}, .Noise = 0.002}, {Window(0, 900, 20)})), "153");
    EXPECT_EQ(Kinds(Integrate({.Peaks = {{200, 4, 100}, {218, 2, 4}}, .Noise = 0.002}, {Window(0, 900, 20)})), "153");
}

TEST(Integration, RidersInARowOnATailAreEachSkimmed)
{
    // The valley between two riders stands high on the tail, held up by the front of the second, which rides on the
    // same tail: each gets a tangent of its own, the first one into that valley.
    const MadePeak parent{200, 12, 30};
    const MadeSignal signal{.Peaks = {parent, {236, 1.5, 0.8}, {243, 1.5, 0.8}}, .Noise = 0.002};
    const double between = ValleyOf(signal, 236, 243);
    const std::array skimmed{AreaAboveTangent(signal, ValleyOf(signal, 215, 236), 236, between),
                             AreaAboveTangent(signal, between, 243)};
    for (const int interval : {40, 100, 500}) {
        for (const float slope : {20.0f, 100.0f}) {
            SCOPED_TRACE(testing::Message() << interval << " ms, slope " << slope);
            const MadeSignal sampled = SampledEvery(signal, interval);
            const PeakTables tables = Integrate(sampled, {Window(0, 600, slope)});
            ASSERT_EQ(Kinds(tables), "1313131313");
            ASSERT_EQ(tables.Peaks.size(), 3);
            EXPECT_NEAR(tables.Peaks[0].Area / (AreaAbove(signal, 100, 600) - skimmed[0] - skimmed[1]), 1, 0.01);
            EXPECT_NEAR(tables.Peaks[1].Area / skimmed[0], 1, 0.05);
            EXPECT_NEAR(tables.Peaks[2].Area / skimmed[1], 1, 0.05);
            EXPECT_NEAR(tables.Peaks[1].EndTime * 60, between, 0.6);
            EXPECT_LE(tables.Peaks[1].EndTime, tables.Peaks[2].StartTime);
        }
    }
}

TEST(Integration, RipplesOnATailAreSkimmedUpToTheFrontOfTheNextPeak)
{
    // Small ripples on a tail that stands higher above the line than they stand above their valleys, the last one
    // running into the front of the next peak: a drop would hand each more of the tail than it has of its own. Each
    // gets a tangent into the valley behind it, and the next peak begins at the last valley with a drop. The tail
    // lifts the middle one a little above 0.07 of the parent's height above the line, short of a tenth.
    const MadePeak ripples[]{{240, 0.6, 0.3}, {242.4, 0.6, 0.72}, {244.8, 0.6, 0.6}};
    const MadePeak next{249.5, 1, 6};
    for (const unsigned seed : {1u, 2u, 3u}) {
        const MadeSignal signal{
            .Peaks = {{200, 1, 100, 12}, ripples[0], ripples[1], ripples[2], next}, .Noise = 0.002, .Seed = seed};
        const std::array valleys{ValleyOf(signal, 230, 240), ValleyOf(signal, 240, 242.4),
                                 ValleyOf(signal, 242.4, 244.8), ValleyOf(signal, 244.8, 249.5)};
        std::array<double, 3> skimmed{};
        for (int n = 0; n < 3; ++n)
            skimmed[n] = AreaAboveTangent(signal, valleys[n], ripples[n].Centre, valleys[n + 1]);
        const double parent = AreaAbove(signal, 100, valleys[3]) - skimmed[0] - skimmed[1] - skimmed[2];
        for (const int interval : {40, 100}) {
            SCOPED_TRACE(testing::Message() << interval << " ms, seed " << seed);
            const PeakTables tables = Integrate(SampledEvery(signal, interval), {Window(0, 600, 20)});
            ASSERT_EQ(Kinds(tables), "131313131313153");
            ASSERT_EQ(tables.Peaks.size(), 5);
            EXPECT_NEAR(tables.Peaks[0].Area / parent, 1, 0.01);
            for (int n = 0; n < 3; ++n)
                EXPECT_NEAR(tables.Peaks[n + 1].Area / skimmed[n], 1, 0.05) << n;
            // The next peak's line ends on the parent's long tail, which it leaves off.
            EXPECT_NEAR(tables.Peaks[4].Area / AreaAbove(signal, valleys[3], 600), 1, 0.02);
            EXPECT_NEAR(tables.Peaks[4].StartTime * 60, valleys[3], 0.3);
            EXPECT_LE(tables.Peaks[3].EndTime, tables.Peaks[4].StartTime);
        }
    }
}

TEST(Integration, BumpsFarOutOnALongTailAreSkimmedAndTakeInNoneOfIt)
{
    // Small bumps on the long exponential tail of a peak: the tail lifts the first above a tenth of the parent's height
    // over the line, yet the bump itself is a fifteenth of the parent, and a drop would hand it the forty seconds of
    // tail behind it, some ten times its own area. Each is measured against the tail it rides on, by a tangent, and the
    // parent keeps its tail. The tangent misses only the foot of a bump's front, which the falling tail hides.
    const MadePeak parent{200, 3, 100, 25};
    const std::array bumps{MadePeak{260, 2, 1.5}, MadePeak{300, 2, 0.8}};
    const MadeSignal signal{.Peaks = {parent, bumps[0], bumps[1]}, .Noise = 0.002};
    const std::array valleys{ValleyOf(signal, 230, 260), ValleyOf(signal, 260, 300)};
    const std::array skimmed{AreaAboveTangent(signal, valleys[0], 260, valleys[1]),
                             AreaAboveTangent(signal, valleys[1], 300)};
    for (const int interval : {40, 100}) {
        for (const float slope : {20.0f, 50.0f}) {
            SCOPED_TRACE(testing::Message() << interval << " ms, slope " << slope);
            const PeakTables tables = Integrate(SampledEvery(signal, interval), {Window(0, 600, slope)});
            // The common line ends where each tangent begins, and goes on from where it ends.
            ASSERT_EQ(Kinds(tables), "1313131313");
            ASSERT_EQ(tables.Peaks.size(), 3);
            EXPECT_NEAR(tables.Peaks[0].Area / (AreaAbove(signal, 100, 600) - skimmed[0] - skimmed[1]), 1, 0.01);
            for (int n = 0; n < 2; ++n) {
                EXPECT_NEAR(tables.Peaks[n + 1].Area / skimmed[n], 1, 0.05) << n;
                EXPECT_NEAR(tables.Peaks[n + 1].Area / bumps[n].Area(), 0.9, 0.1) << n;
            }
        }
    }
}

TEST(Integration, ABroadPeakOnATailHoldsItsValleyUpItselfAndGetsADrop)
{
    // A low peak, broader than the tail it stands on, holds the valley before it up with its own front: no tangent
    // from that valley, which would hand the tall peak most of it.
    for (const auto& [broad, next] : {std::pair{MadePeak{211, 5, 6}, 228.0}, {MadePeak{212, 6, 4}, 232.0}}) {
        const MadeSignal signal{.Peaks = {{200, 2, 100}, broad, {next, 2, 50}}, .IntervalMs = 40, .Noise = 0.002};
        const double valleys[] = {150, ValleyOf(signal, 200, broad.Centre), ValleyOf(signal, broad.Centre, next), 300};
        for (const float slope : {20.0f, 100.0f}) {
            SCOPED_TRACE(testing::Message() << broad.Sigma << " s broad, slope " << slope);
            const PeakTables tables = Integrate(signal, {Window(0, 600, slope)});
            ASSERT_EQ(Kinds(tables), "1553");
            for (int n = 0; n < 3; ++n)
                EXPECT_NEAR(tables.Peaks[n].Area / AreaAbove(signal, valleys[n], valleys[n + 1]), 1, 0.01) << n;
        }
    }
}

TEST(Integration, ARiderAsBroadAsTheTailHoldsItsValleyUpWithItsOwnFrontAndGetsADrop)
{
    // Close behind a tall peak and about as broad as its tail, a small peak holds the valley before it up mostly with
    // its own front: a tangent from there would cut that front off, a drop hands it only a little of the tail. One that
    // is narrow and sits high on the steep tail is skimmed.
    const MadePeak parent{200, 2, 100};
    const MadePeak next{228, 2, 50};
    for (const unsigned seed : {1u, 2u, 3u}) {
        for (const MadePeak& rider : {MadePeak{209, 2, 4}, MadePeak{210, 3, 5}, MadePeak{207, 1, 4}}) {
            const MadeSignal signal{.Peaks = {parent, rider, next}, .Noise = 0.002, .Seed = seed};
            const double valleys[] = {150, ValleyOf(signal, 200, rider.Centre), ValleyOf(signal, rider.Centre, 228),
                                      300};
            const bool skimmed = rider.Sigma < parent.Sigma;
            const double tangent = AreaAboveTangent(signal, valleys[1], rider.Centre, valleys[2]);
            for (const int interval : {40, 100}) {
                SCOPED_TRACE(testing::Message() << rider.Centre << " s rider, " << interval << " ms, seed " << seed);
                const PeakTables tables = Integrate(SampledEvery(signal, interval), {Window(0, 600, 20)});
                ASSERT_EQ(tables.Peaks.size(), 3);
                // The rider's own record: a tangent is a baseline of its own (1), a drop divides the parent's (5).
                EXPECT_EQ(tables.Peaks[1].StartKind, skimmed ? 1 : 5) << Kinds(tables);
                if (skimmed) {
                    EXPECT_NEAR(tables.Peaks[1].Area / tangent, 1, 0.05);
                    EXPECT_NEAR(tables.Peaks[0].Area / (AreaAbove(signal, 150, valleys[2]) - tangent), 1, 0.01);
                } else {
                    // The rider's line ends on its own tail, short of the valley before the next peak.
                    EXPECT_NEAR(tables.Peaks[0].Area / AreaAbove(signal, valleys[0], valleys[1]), 1, 0.01);
                    EXPECT_NEAR(tables.Peaks[1].Area / AreaAbove(signal, valleys[1], valleys[2]), 1, 0.02);
                }
                EXPECT_NEAR(tables.Peaks[2].Area / AreaAbove(signal, valleys[2], valleys[3]), 1, 0.01);
            }
        }
    }
}

TEST(Integration, ABroadRiderLowOnAnExponentialTailGetsADrop)
{
    // A tailing peak with a broad rider a sixth of its height on the tail: the tail holds up two thirds of the valley,
    // and the rider rises only a quarter above it. The tail curves down under the rider, far below a straight tangent
    // from the valley, so the tangent would give the tall peak more than half of the rider: a drop, which gives the
    // rider the tail beyond the valley, errs by far less, for both peaks.
    const MadePeak parent{194, 3.5, 85, 5};
    const MadePeak rider{218, 4, 8};
    const MadeSignal signal{.Peaks = {parent, rider}, .Seconds = 300, .Noise = 0.01};
    const double valley = ValleyOf(signal, 200, rider.Centre);
    const double tangent = AreaAboveTangent(signal, valley, rider.Centre);
    for (const int interval : {40, 100, 200}) {
        for (const float slope : {10.0f, 100.0f}) {
            SCOPED_TRACE(testing::Message() << interval << " ms, slope " << slope);
            const PeakTables tables = Integrate(SampledEvery(signal, interval), {Window(0, 300, slope)});
            ASSERT_EQ(Kinds(tables), "153");
            // Less than half the tangent's error, and what the rider gains the parent loses.
            const double error = tables.Peaks[1].Area / rider.Area() - 1;
            EXPECT_LT(std::abs(error), (1 - tangent / rider.Area()) / 2);
            EXPECT_NEAR(tables.Peaks[0].Area / parent.Area(), 1 - error * rider.Area() / parent.Area(), 0.005);
        }
    }
}

TEST(Integration, TheBaselineStaysTrueWhereAPeakCannotBeFollowedToIt)
{
    const MadeSignal withRider{.Peaks = {Gaussian, {228, 6, 4}}};
    const PeakTables riderUnseen = Integrate(withRider, {Window(0, 600, 1000)});
    ASSERT_EQ(Kinds(riderUnseen), "13");
    EXPECT_NEAR(TotalArea(riderUnseen) / Gaussian.Area(), 1, 0.01);
    EXPECT_EQ(Kinds(Integrate(withRider, {Window(0, 600, 50)})), "153");

    // 84.1 % of a Gaussian lie before one sigma behind its apex.
    const MadeSignal stoppedEarly{.Peaks = {Gaussian}, .Seconds = 205.05, .Drift = 2};
    EXPECT_NEAR(TotalArea(Integrate(stoppedEarly)) / Gaussian.Area(), 0.841, 0.01);
    const PeakTables windowEnded = Integrate({.Peaks = {Gaussian}, .Drift = 2}, {Window(0, 205)});
    ASSERT_EQ(Kinds(windowEnded), "13");
    EXPECT_FLOAT_EQ(windowEnded.Peaks[0].EndTime * 60, 205);
    EXPECT_NEAR(TotalArea(windowEnded) / Gaussian.Area(), 0.841, 0.01);
}

TEST(Integration, AClustersLineEndsNotOnTheFrontOfARiderTooGentleToBeFound)
{
    // Four fused peaks on a baseline that climbed before them and has levelled out, so that the drift says it climbs
    // on. Behind the last one a gentle rider, below the sensitivity, holds the signal far above the baseline: the line
    // ends in the valley before it, or on the shoulder it makes, at the level where the signal comes to rest behind it.
    const std::vector<MadePeak> cluster{{430, 5, 40}, {450, 5, 40}, {470, 5, 60}};
    const struct {
        MadePeak Last;
        MadePeak Rider;
    } cases[] = {{{492, 5, 100, 12}, {540, 10, 7}}, {{492, 5, 100, 10}, {535, 9, 6}}, {{492, 5, 100, 8}, {545, 9, 7}}};
    for (const auto& [last, rider] : cases) {
        SCOPED_TRACE(testing::Message() << "rider at " << rider.Centre << " s");
        MadeSignal signal{
            .Peaks = cluster, .Baseline = [](double s) { return std::min(s, 410.0) / 60; }, .Noise = 0.01};
        signal.Peaks.insert(signal.Peaks.end(), {last, rider});
        const PeakTables tables = Integrate(signal, {Window(0, 600)});
        ASSERT_EQ(Kinds(tables), "15553");
        for (std::size_t n = 0; n < cluster.size(); ++n)
            EXPECT_NEAR(tables.Peaks[n].Area / cluster[n].Area(), 1, 0.02) << n;
        const double start = tables.Peaks.front().StartTime * 60;
        const double end = tables.Peaks.back().EndTime * 60;
        EXPECT_NEAR(TotalArea(tables) / AreaAboveItsBaseline(signal, start, end), 1, 0.01);
        // Within half a percent of the last peak's height; on the rider's front it stood 4 to 10 % higher.
        EXPECT_NEAR(tables.Events.back().BaselineValue, signal.Baseline(end), 0.5);
    }
}

TEST(Integration, APeakBesideAGentleOneOnAClimbingBaselineIsDroppedOntoTheLineBeneathBoth)
{
    // A baseline that climbs under two fused peaks, and levels out later: the drift of the run is none. The second peak
    // rises more gently than the sensitivity and is not found; it holds the valley a tenth of the first one's height
    // above the baseline, and the signal behind it never comes back down to the valley. The line runs on beneath it to
    // where its tail ends, and the first peak's end is a drop onto that line, as an analyst lays it under both. Ending
    // on the valley, the first peak lost 13 % of its area.
    const MadeSignal signal{.Peaks = {{200, 5, 20}, {228, 8, 8}},
                            .Baseline = [](double s) { return std::clamp((s - 150) / 10, 0.0, 15.0); },
                            .Noise = 0.005};
    const double valley = ValleyOf(signal, 200, 228);
    for (const int filter : {3, 5}) {
        SCOPED_TRACE(testing::Message() << "filter " << filter);
        const PeakTables tables = Integrate(signal, {Window(0, 600, 1000, filter)});
        ASSERT_EQ(Kinds(tables), "13");
        EXPECT_NEAR(tables.Peaks[0].EndTime * 60, valley, 1);
        EXPECT_NEAR(tables.Peaks[0].Area / AreaAboveItsBaseline(signal, 150, valley), 1, 0.02);
    }
}

TEST(Integration, ALineStartsOnThePlateauItRisesFrom)
{
    // The signal rests on a raised level for several widths of the peak before it, and steps down under the peak. The
    // level stays flat behind the start for far more than a half width: it is baseline, and no peak too gentle to be
    // found holds the start up. Lowered onto the level behind the plateau, the line started a tenth of a millivolt
    // below its sample and handed the peak the plateau's slab, 1.1 to 1.4 times its area.
    struct Case {
        double From;
        double To;
        double Step;
        double Sigma;
    };
    for (const Case c : {Case{20, 92, 0.11, 6}, Case{40, 95, 0.11, 6}, Case{40, 95, 0.3, 6}, Case{60, 97, 0.11, 3}}) {
        MadeSignal signal{.Peaks = {{100, c.Sigma, 1}}, .Seconds = 200, .Noise = 0.003, .Seed = 4};
        signal.Baseline = [=](double s) {
            return c.Step / 2 * (std::tanh((s - c.From) / 1.5) - std::tanh((s - c.To) / 1.5));
        };
        for (const float slope : {10.0f, 50.0f}) {
            for (const int filter : {3, 5}) {
                SCOPED_TRACE(testing::Message() << "plateau from " << c.From << " s, " << c.Step << " mV, sigma "
                                                << c.Sigma << ", slope " << slope << ", filter " << filter);
                const PeakTables tables = Integrate(signal, {Window(0, 200, slope, filter)});
                ASSERT_EQ(Kinds(tables), "13");
                EXPECT_NEAR(tables.Events[0].Value, tables.Events[0].BaselineValue, 5 * signal.Noise);
                EXPECT_NEAR(tables.Peaks[0].Area / signal.Peaks[0].Area(), 1, 0.05);
            }
        }
    }
}

TEST(Integration, AWaveOfTheBaselineBehindAPeakHoldsUpNoEnd)
{
    // Neither a wave smaller than the end stands above the line to the wave's valley, where a climbing baseline levels
    // out behind the peak, nor a hump after the signal has rested at the end, is a peak that holds the end up: the end
    // stays on the baseline. Taken for one, they gave the peak 11 % and 9 % more than its area.
    const struct {
        const char* Name;
        std::vector<MadePeak> Peaks;
        std::function<double(double)> Baseline;
    } cases[] = {
        {"a wave where the baseline levels out",
         {{200, 3, 4}, {214, 2, 0.1}},
         [](double s) { return s < 185   ? 0
                               : s < 209 ? (s - 185) * 0.05
                                         : 1.2 + (s - 209) * 0.005; }},
        {"a hump after a rest",
         {{200, 3, 4}},
         [](double s) { return 0.5 * std::exp(-std::pow((s - 235) / 8, 2)) - 1 / (1 + std::exp((260 - s) / 5)); }},
    };
    for (const auto& [name, peaks, baseline] : cases) {
        SCOPED_TRACE(name);
        const MadeSignal signal{.Peaks = peaks, .Baseline = baseline, .Noise = 0.002};
        const PeakTables tables = Integrate(signal, {Window(0, 600, 500, 5)});
        ASSERT_EQ(Kinds(tables), "13");
        EXPECT_NEAR(tables.Peaks[0].Area / peaks[0].Area(), 1, 0.02);
    }
}

TEST(Integration, APeakEndsWhereItRestsBeforeTheBaselineStepsDown)
{
    // Behind the peak the baseline steps down by 40 % of its height, soon or late. The signal comes to rest at the
    // peak's end before it falls, and it does not come back to the level before the peak: the end stays.
    for (const double delay : {45.0, 90.0}) {
        SCOPED_TRACE(testing::Message() << "step " << delay << " s behind the apex");
        const MadeSignal signal{.Peaks = {{200, 5, 20}},
                                .Baseline = [&](double s) { return -8 / (1 + std::exp((200 + delay - s) / 3)); },
                                .Noise = 0.01};
        const PeakTables tables = Integrate(signal, {Window(0, 600, 50)});
        ASSERT_EQ(Kinds(tables), "13");
        EXPECT_NEAR(tables.Peaks[0].Area / signal.Peaks[0].Area(), 1, 0.01);
    }
}

TEST(Integration, AClustersLineEndsBeforeASmallPeakUnderWhichTheBaselineSteps)
{
    // A fused pair and a tall peak on a flat baseline; the tall one comes down to that level, and a small peak rises
    // from it, under which the baseline steps down by 0.8 % of the tall one's height, behind the cluster or before it.
    // The cluster's line ends where the tall peak came down, on the level that the cluster stands on, and not beyond
    // the small peak: a line laid beneath the cluster's valleys to there gave the pair's smaller peak 15 % more and
    // the others 2 %.
    for (const int side : {1, -1}) {
        const auto at = [&](double seconds) { return 114 + side * (seconds - 114); };
        MadeSignal signal{.Peaks = {{at(100), 1.5, 1.2}, {at(107), 1.5, 0.2}, {114, 1.5, 10}, {at(133), 3, 0.15}},
                          .IntervalMs = 40,
                          .Seconds = 300,
                          .Noise = 0.0003,
                          .Seed = 5};
        signal.Baseline = [&](double s) { return -0.04 * (1 + std::tanh(side * (s - at(134)) / 3)); };
        const auto valley = [&](double from, double to) {
            return ValleyOf(signal, std::min(at(from), at(to)), std::max(at(from), at(to)));
        };
        // The area above the made baseline between two times, in either order.
        const auto area = [&](double from, double to) {
            return AreaAboveItsBaseline(signal, std::min(from, to), std::max(from, to));
        };
        const double pair = valley(100, 107);
        const double end = valley(114, 133);
        for (const int filter : {3, 5}) {
            for (const float slope : {10.0f, 20.0f}) {
                SCOPED_TRACE(testing::Message() << "side " << side << ", filter " << filter << ", slope " << slope);
                const PeakTables tables = Integrate(signal, {Window(0, 300, slope, filter)});
                ASSERT_EQ(tables.Peaks.size(), 4);
                const auto peak = [&](int n) { return tables.Peaks[side > 0 ? n : 3 - n]; };
                EXPECT_NEAR(peak(0).Area / area(at(90), pair), 1, 0.01);
                EXPECT_NEAR((peak(1).Area + peak(2).Area) / area(pair, end), 1, 0.005);
                // Behind the tall peak the small one of the pair rides on its tail and is skimmed; before it, a drop
                // parts the two.
                if (side > 0) {
                    EXPECT_NEAR(peak(1).Area / area(pair, valley(107, 114)), 1, 0.01);
                }
                EXPECT_NEAR((side > 0 ? peak(2).EndTime : peak(2).StartTime) * 60, end, 2);
            }
        }
    }
}

TEST(Integration, WindowsChooseThePeaksAndTheirSettings)
{
    const MadeSignal signal{.Peaks = {{100, 5, 100}, {300, 5, 2}, {500, 5, 2}}};
    const auto apexes = [&](std::vector<PeakDetectionWindow> windows) {
        std::vector<long> seconds;
        for (const PeakResultEntry& peak : Integrate(signal, std::move(windows)).Peaks)
            seconds.push_back(std::lround(peak.ApexTime * 60));
        return seconds;
    };
    using Seconds = std::vector<long>;
    EXPECT_EQ(apexes({}), Seconds{});
    EXPECT_EQ(apexes({Window(105, 400, 10)}), Seconds{300});
    EXPECT_EQ(apexes({Window(0, 600, 500), Window(450, 550, 10)}), (Seconds{100, 500}));
    EXPECT_EQ(apexes({Window(0, 100, 500), Window(100, 200, 10)}), Seconds{100});
    EXPECT_EQ(apexes({Window(200, 50), Window(700, 900)}), Seconds{});
    EXPECT_EQ(apexes({Window(0, 600, -5, -3)}), (Seconds{100, 300, 500}));
    EXPECT_EQ(apexes({Window(0, 600, NAN, 100000)}), Seconds{100});
}

TEST(Integration, ALimiterTimeWithinAPeakIsADrop)
{
    const PeakTables tables = Integrate({.Peaks = {Gaussian}}, {Window(0, 600)}, {1, 200 / 60.0f, 200 / 60.0f, 9});
    ASSERT_EQ(Kinds(tables), "153");
    EXPECT_EQ(tables.Events[1].PointIndex, 2000);
    EXPECT_NEAR(tables.Peaks[0].Area / Gaussian.Area(), 0.5, 0.002);
    EXPECT_NEAR(tables.Peaks[1].Area / Gaussian.Area(), 0.5, 0.002);
}

TEST(Integration, AFullTableKeepsTheLargestPeaks)
{
    MadeSignal signal{.IntervalMs = 500, .Seconds = 12000};
    signal.Baseline = [](double s) { return MadePeak{15, 1.5, s < 11970 ? 5.0 : 90}.At(std::fmod(s, 30)); };
    const PeakTables tables = Integrate(signal);
    ASSERT_EQ(tables.Peaks.size(), KatroMaxPeaks);
    EXPECT_LE(tables.Events.size(), KatroMaxPeakEvents);
    EXPECT_NEAR(tables.Peaks.back().Height, 90, 0.1);
}

TEST(Integration, AFullTableLeavesItsSmallestPeaksOutWhole)
{
    // A parent with a rider, two clear peaks, and then a long train of small peaks of many heights on one line, whose
    // area together is larger than any other line's. The smallest peaks are left out, the rider among them, and each
    // peak that stays keeps its own area: none takes in a neighbour that went.
    MadeSignal signal{
        .Peaks = {{200, 4, 100, 20}, {280, 2, 1}, {1000, 2, 50}, {1100, 2, 50}}, .Seconds = 3300, .Noise = 0.002};
    const PeakTables roomy = Integrate(signal, {Window(0, 1e5, 20)});
    ASSERT_EQ(Kinds(roomy).substr(0, 7), "1313131");
    const std::size_t clear = signal.Peaks.size();
    for (int n = 0; n < 400; ++n)
        signal.Peaks.push_back({1200.0 + 5 * n, 1, 2.0 + n * 7 % 10});
    const PeakTables tables = Integrate(signal, {Window(0, 1e5, 20)});
    ASSERT_EQ(tables.Peaks.size(), KatroMaxPeaks);
    EXPECT_LE(tables.Events.size(), KatroMaxPeakEvents);
    EXPECT_EQ(tables.LeftOut, signal.Peaks.size() - KatroMaxPeaks);
    EXPECT_EQ(Kinds(tables).substr(0, 6), "131313");
    for (const std::size_t n : {0, 1, 2})
        EXPECT_NEAR(tables.Peaks[n].Area / roomy.Peaks[n == 0 ? 0 : n + 1].Area, 1, 0.001) << n;
    double leastKept = HUGE_VAL;
    for (std::size_t n = 3; n < tables.Peaks.size(); ++n) {
        const auto own = static_cast<std::size_t>(std::lround((tables.Peaks[n].ApexTime * 60 - 1200) / 5)) + clear;
        ASSERT_LT(own, signal.Peaks.size());
        EXPECT_NEAR(tables.Peaks[n].Area / signal.Peaks[own].Area(), 1, 0.01) << tables.Peaks[n].ApexTime;
        leastKept = std::min(leastKept, signal.Peaks[own].Height);
    }
    // The rider went, and 105 of the train: the 80 of the two lowest heights, and 25 of the third.
    EXPECT_EQ(leastKept, 4);
}

TEST(Integration, RidersBeyondAStepOfTheBaselineStandOnTheLevelItStepsTo)
{
    // A cluster on a level, then riders under which the baseline steps down and sinks on. The first rider stands on
    // the step; from the level of the cluster's foot the line steps down under it, and then runs under the others as
    // a string pulled tight beneath their valleys: the straight from the level's corner to the far end passed above
    // them and handed the second rider half its area.
    const std::array riders{MadePeak{133, 3, 0.15}, MadePeak{152, 3, 0.15}, MadePeak{170, 3, 0.15}};
    for (const double depth : {0.06, 0.1}) {
        MadeSignal signal{.Peaks = {{100, 1.5, 1.2}, {107, 1.5, 0.2}, {114, 1.5, 10}, riders[0], riders[1], riders[2]},
                          .IntervalMs = 40,
                          .Seconds = 300,
                          .Noise = 0.0003,
                          .Seed = 5};
        signal.Baseline = [=](double s) {
            return -depth / 2 * (1 + std::tanh((s - 138) / 3)) - 0.002 * std::clamp(s - 138, 0.0, 52.0);
        };
        for (const float slope : {10.0f, 20.0f}) {
            SCOPED_TRACE(testing::Message() << "step " << depth << ", slope " << slope);
            const PeakTables tables = Integrate(signal, {Window(0, 300, slope, 3)});
            ASSERT_EQ(tables.Peaks.size(), 6);
            for (const int n : {1, 2})
                EXPECT_NEAR(tables.Peaks[3 + n].Area / riders[n].Area(), 1, 0.08) << n;
        }
    }
}

TEST(Integration, AnyTraceGivesOrderlyTables)
{
    std::mt19937 random(3);
    const auto upTo = [&](double most) { return std::uniform_real_distribution(0.0, most)(random); };
    for (unsigned round = 0; round < 400; ++round) {
        MadeSignal signal{
            .IntervalMs = 500, .Seconds = upTo(round % 4 ? 400 : 6), .Noise = upTo(1) * upTo(1), .Seed = round};
        for (unsigned n = round % 12; n > 0; --n)
            signal.Peaks.push_back({upTo(400), 0.2 + upTo(8), upTo(round % 50 ? 500 : 1e37) - 100});
        const auto window = [&] {
            return Window(float(upTo(100)), float(upTo(600)), float(upTo(2000)), int(1 + random() % 40));
        };
        const PeakTables tables = Integrate(signal, {window(), window(), window()}, {float(upTo(6))});

        SCOPED_TRACE(round);
        ASSERT_THAT(Kinds(tables), testing::MatchesRegex("(15*3)*"));
        const PeakResultEntry* parent = nullptr;
        for (const PeakResultEntry& peak : tables.Peaks) {
            ASSERT_TRUE(std::ranges::is_sorted(std::array{peak.StartTime, peak.ApexTime, peak.EndTime}));
            ASSERT_LT(peak.StartTime, peak.EndTime);
            // A skimmed rider lies within the peak before it, on a baseline of its own.
            if (parent && peak.StartTime < parent->EndTime) {
                ASSERT_TRUE(parent->ApexTime < peak.StartTime && peak.EndTime <= parent->EndTime);
                ASSERT_EQ(peak.StartKind, 1);
                ASSERT_EQ(peak.EndKind, 3);
            } else {
                parent = &peak;
            }
        }
    }
}

TEST(ManualIntegration, MeasuresAboveTheLineFromSampleToSample)
{
    // Above the line from 1 to 7: 0, 4, 8, 2, 6, 2, 0.
    const katro::StoredTrace trace{.Samples = {9, 1, 6, 11, 6, 11, 8, 7, 9}, .SliceWidth = 600, .StartTime = 2};
    const auto records = MeasureByHand(trace, 2.07f, 2.01f, std::array{2.04f});
    ASSERT_EQ(records.size(), 2);
    using testing::FloatEq;
    EXPECT_THAT(records[0], testing::FieldsAre(1, 5, 1, 1, 4, 6, 8, FloatEq(0.03f), FloatEq(13 * 0.6f)));
    EXPECT_THAT(records[1], testing::FieldsAre(5, 3, 4, 6, 7, 7, 6, FloatEq(0.05f), FloatEq(9 * 0.6f)));

    const auto outside = MeasureByHand(trace, 0, 99, std::array{1.0f, 50.0f});
    ASSERT_EQ(outside.size(), 3);
    EXPECT_THAT((std::array{outside[0].EndPoint, outside[1].EndPoint, outside[2].EndPoint}),
                testing::ElementsAre(0, 8, 8));
    EXPECT_THAT(katro::MeasureByHand({}, 0, 1, {}), testing::IsEmpty());
}

TEST(Integration, ATailThatFallsOnPastAShoulderIntoAValleyEndsInTheValley)
{
    // A shoulder too small to be found makes a knee on the tail; past it the signal falls on into the valley before a
    // small peak, and climbs out of that valley by a third of its fall or more. That is no dip of the baseline, which
    // the signal would climb back out of to where it fell from: the tail and the shoulder end in the valley.
    for (const unsigned seed : {1u, 2u}) {
        for (const double next : {0.25, 0.3}) {
            MadeSignal signal{.Peaks = {{300, 2.5, 5}, {308, 2, 0.4}, {321, 2.5, next}},
                              .IntervalMs = 200,
                              .Noise = 0.002,
                              .Seed = seed};
            signal.Baseline = [](double) { return 0.0; };
            const double valley = ValleyOf(signal, 308, 321);
            for (const float slope : {100.0f, 200.0f}) {
                SCOPED_TRACE(testing::Message() << "seed " << seed << ", next peak " << next << ", slope " << slope);
                const PeakTables tables = Integrate(signal, {Window(0, 600, slope, 3)});
                ASSERT_EQ(tables.Peaks.size(), 1);
                EXPECT_NEAR(tables.Peaks[0].EndTime * 60, valley, 1.5);
                EXPECT_NEAR(tables.Peaks[0].Area / AreaAboveItsBaseline(signal, 270, valley), 1, 0.02);
            }
        }
    }
}

} // namespace
} // namespace dv::test
