#include "KATRO/MadeSignal.h"
#include "KATRO/peaks/PeakDetector.h"

#include <gmock/gmock.h>

namespace dv::test {
namespace {

using katro::DetectionSettings;
using katro::PeakDetector;

const MadePeak Gaussian{200, 5, 100};

/// What the detector flagged, a letter each: Start, Valley, sHoulder, End.
struct Situations {
    std::string Letters;
    std::vector<int> Points;
};

Situations Detect(const MadeSignal& signal, const DetectionSettings& settings = {})
{
    constexpr std::pair<int, char> Letters[]{
        {KatroPeakStart, 'S'}, {KatroValley, 'V'}, {KatroShoulder, 'H'}, {KatroPeakEnd, 'E'}};
    PeakDetector detector(settings, signal.IntervalMs / 1000.0);
    Situations found;
    int point = 0;
    for (const float sample : signal.Samples()) {
        const int flags = detector.Next(sample);
        for (const auto& [bit, letter] : Letters) {
            if (flags & bit) {
                found.Letters += letter;
                found.Points.push_back(point);
            }
        }
        ++point;
    }
    return found;
}

TEST(OnlineDetection, StartAndEndFollowTheSlopeWithinTheFilterFactorAndThreePoints)
{
    const auto triangle = [](double s) { return std::max(100 - 2.5 * std::abs(s - 200), 0.0); };
    const MadeSignal shapes[]{{.Peaks = {Gaussian}}, {.Peaks = {{200, 4, 100, 10}}}, {.Baseline = triangle}};
    for (MadeSignal signal : shapes) {
        for (const auto& [interval, filter] : {std::pair{40, 5}, {40, 40}, {100, 1}, {100, 12}, {500, 2}, {500, 5}}) {
            for (const float slope : {20.0f, 500.0f, 2000.0f}) {
                SCOPED_TRACE(testing::Message() << interval << " ms, filter " << filter << ", slope " << slope);
                signal.IntervalMs = interval;
                const std::vector<float> samples = signal.Samples();
                int firstRise = 0;
                int firstFlat = 0;
                for (int n = 1; n < std::ssize(samples); ++n) {
                    const double microvoltsPerSecond = (samples[n] - samples[n - 1]) * 1e6 / interval;
                    if (firstRise == 0 && microvoltsPerSecond > slope)
                        firstRise = n;
                    if (microvoltsPerSecond < -slope)
                        firstFlat = n + 1;
                }

                const Situations found = Detect(signal, {slope, filter, 250});
                ASSERT_EQ(found.Letters, "SE");
                const auto inTime = testing::AllOf(testing::Ge(0), testing::Le(filter + 3));
                EXPECT_THAT(found.Points[0] - firstRise, inTime);
                EXPECT_THAT(found.Points[1] - firstFlat, inTime);
            }
        }
    }
}

TEST(OnlineDetection, TellsTheSituationsOfEachShape)
{
    const auto background = [](double) { return 20; };
    const auto autozero = [](double s) { return s < 2 ? 50 : 0; };
    const auto plateau = [](double s) { return std::clamp(60 * (60 - std::abs(s - 200)), 0.0, 300.0); };
    const struct {
        const char* Name;
        MadeSignal Signal;
        const char* Expected;
        DetectionSettings Settings;
    } cases[]{
        {"fused pair", {.Peaks = {Gaussian, {218, 5, 60}}, .Noise = 0.01}, "SVE"},
        {"resolved pair", {.Peaks = {Gaussian, {260, 5, 60}}, .Noise = 0.01}, "SESE"},
        {"narrow peak at the foot of a tall one",
         {.Peaks = {Gaussian, {214, 1, 6}}, .Noise = 0.01},
         "SESE",
         {500, 3, 250}},
        {"shoulder behind", {.Peaks = {Gaussian, {212, 5, 45}}}, "SHE"},
        {"shoulder in front", {.Peaks = {Gaussian, {188, 5, 45}}}, "SHE"},
        {"noise above the sensitivity", {.Peaks = {Gaussian}, .Noise = 0.5}, "SE"},
        {"saturated", {.Peaks = {{200, 8, 3000}}, .Noise = 0.05, .Saturation = 1000}, "SE"},
        {"flat above the maximum baseline", {.Baseline = plateau}, "SE"},
        {"counted", {.Peaks = {{200, 6, 2000, 6}}, .Baseline = background, .Counted = true}, "SE", {20000, 21, 250}},
        {"falls more gently than the sensitivity", {.Peaks = {{200, 3, 200, 30}}}, "SE", {3000, 5, 250}},
        {"baseline sinks faster than the sensitivity", {.Peaks = {Gaussian}, .Drift = -60}, "SE"},
        {"baseline above the maximum", {.Peaks = {Gaussian}, .Baseline = [](double) { return 400; }}, "SE"},
        {"step of the baseline", {.Baseline = [](double s) { return s > 200 ? 10 : 0; }}, "SE"},
        {"soon after an autozero", {.Peaks = {{40, 3, 5}}, .Baseline = autozero, .Noise = 0.005}, "SE"},
        {"spike", {.Baseline = [](double s) { return s == 200 ? 50 : 0; }}, "", {500, 15, 250}},
        {"noise", {.Seconds = 3600, .Noise = 1}, ""},
        {"loud noise", {.Seconds = 60, .Noise = 30}, ""},
        {"slow noise", {.Seconds = 3600, .Noise = 0.05, .NoiseMemory = 0.5}, ""},
        {"flickering digit", {.Seconds = 3600, .Noise = 0.03, .Resolution = 0.1}, ""},
    };
    for (auto [name, signal, expected, settings] : cases) {
        for (const int interval : {40, 100, 500}) {
            signal.IntervalMs = interval;
            EXPECT_EQ(Detect(signal, settings).Letters, expected) << name << " at " << interval << " ms";
        }
    }

    const Situations belowTheLimit = Detect({.Baseline = plateau}, {500, 5, 1000});
    ASSERT_EQ(belowTheLimit.Letters, "SE");
    EXPECT_LT(belowTheLimit.Points[1], 2000) << "a flat stretch below the maximum baseline is baseline";
}

TEST(OnlineDetection, EachPeakOfAResolvedTrainHasItsOwnStartAndEnd)
{
    // Six widths apart, and so resolved down to the baseline; the valleys are sharp, so the signal is never flat there.
    // A minute of baseline comes first, as in a run.
    MadeSignal train{.Seconds = 60 + 6 * 32, .Noise = 0.01};
    for (int n = 0; n < 30; ++n)
        train.Peaks.push_back({60 + 6.0 * n, 1, 14.0 + n * 7 % 13});
    std::string eachOnItsOwn;
    for (std::size_t n = 0; n < train.Peaks.size(); ++n)
        eachOnItsOwn += "SE";

    // Below these slopes the noise widens the detector's own filter to the width of the peaks, and the first two may
    // share a valley; none is lost.
    const std::pair<int, float> clearOfTheNoise[]{{40, 50}, {100, 50}, {500, 200}};
    for (const auto& [interval, clear] : clearOfTheNoise) {
        for (const float slope : {10.0f, 50.0f, 200.0f, 500.0f, 2000.0f}) {
            SCOPED_TRACE(testing::Message() << interval << " ms, slope " << slope);
            train.IntervalMs = interval;
            const std::string letters = Detect(train, {slope, interval == 500 ? 2 : 5, 250}).Letters;
            if (slope >= clear) {
                EXPECT_EQ(letters, eachOnItsOwn);
            }
            EXPECT_EQ(std::ranges::count(letters, 'S') + std::ranges::count(letters, 'V'), std::ssize(train.Peaks));
            EXPECT_EQ(std::ranges::count(letters, 'E'), std::ranges::count(letters, 'S'));
        }
    }
}

TEST(OnlineDetection, AZigzagOfThePointsAlongSteepFlanksHidesNoValley)
{
    // Two peaks three points wide, their valley at 0.41 or 0.13 of the smaller one's height. When every other point
    // comes late, the points zigzag about the flanks by a share of their slope; the detector tells what it tells
    // without.
    for (const int interval : {40, 120}) {
        const double sigma = 3 * interval / 1000.0;
        for (const double apart : {4.0, 5.0}) {
            const MadeSignal even{.Peaks = {{100, sigma, 170}, {100 + apart * sigma, sigma, 70}},
                                  .IntervalMs = interval,
                                  .Seconds = 200,
                                  .Noise = 0.02};
            for (const int filter : {3, 5}) {
                SCOPED_TRACE(testing::Message() << interval << " ms, " << apart << " sigma apart, filter " << filter);
                const DetectionSettings settings{500, filter, 250};
                const std::string letters = Detect(even, settings).Letters;
                if (apart == 5.0) {
                    EXPECT_EQ(letters, "SVE");
                }
                for (const double lag : {0.2, 0.4}) {
                    MadeSignal zigzag = even;
                    zigzag.OddPointLag = lag * interval / 1000.0;
                    EXPECT_EQ(Detect(zigzag, settings).Letters, letters) << "lag " << lag;
                }
            }
        }
    }
}

TEST(OnlineDetection, StartsAndEndsAlternateWhateverComes)
{
    std::mt19937 random(7);
    std::normal_distribution<float> normal;
    PeakDetector detector({}, 0.1);
    bool open = false;
    int starts = 0;
    float level = 0;
    float slope = 0;
    for (int point = 0; point < 200'000; ++point) {
        if (random() % 50 == 0)
            slope = random() % 2 ? 0 : normal(random) - level / 100;
        level += slope;
        if (random() % 3000 == 0)
            detector.Configure({1000 * std::abs(normal(random)), static_cast<int>(random() % 30), 250});
        if (random() % 3000 == 0) {
            detector.ForceEnd();
            open = false;
        }

        const int flags = detector.Next(random() % 500 == 0 ? NAN : level);
        if (flags & KatroPeakStart) {
            ASSERT_FALSE(std::exchange(open, true)) << point;
            ++starts;
        }
        if (flags & KatroPeakEnd) {
            ASSERT_TRUE(std::exchange(open, false)) << point;
        }
        ASSERT_EQ((flags & KatroInPeak) != 0, open) << point;
    }
    EXPECT_GT(starts, 100);
}

} // namespace
} // namespace dv::test
