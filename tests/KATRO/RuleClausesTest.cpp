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

} // namespace
} // namespace dv::test
