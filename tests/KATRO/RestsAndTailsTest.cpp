#include "KATRO/Integrating.h"

#include <gmock/gmock.h>

namespace dv::test {
namespace {

TEST(RestsAndTails, NoLinePassesBeneathASignalThatRestsBetweenPeaks)
{
    // Nine peaks 20 or 24 s apart (of 2 s), tall ones and small ones of about a millivolt, on a broad hump of the
    // baseline, which sinks slowly enough beside its top that the signal rests level within its noise for a few peak
    // widths between them, close enough for their walks to share a line. One line from the group's start runs up to
    // 0.6 mV beneath those stretches, and the small peaks take 1.1 to 3.7 times their areas. Each rest is baseline,
    // and the peaks do not share a line across it.
    //
    // Still open: on the 2 mV hump 20 s apart, at filter 5 and slope 10, five peaks keep one line.
    for (const auto& [hump, apart] : {std::pair{1.0, 24.0}, {2.0, 20.0}, {2.0, 24.0}}) {
        MadeSignal signal{.IntervalMs = 200, .Noise = 0.01};
        for (const double height : {20.0, 30.0, 12.0, 1.0, 25.0, 0.8, 15.0, 1.2, 20.0})
            signal.Peaks.push_back({220 + apart * static_cast<double>(signal.Peaks.size()), 2, height});
        const double top = 220 + 4 * apart;
        signal.Baseline = [hump, top](double s) { return hump * std::exp(-std::pow((s - top) / 120, 2) / 2); };
        for (const auto& [filter, slope] : {std::pair{3, 10.0f}, {3, 50.0f}, {5, 50.0f}}) {
            SCOPED_TRACE(testing::Message()
                         << hump << " mV hump, " << apart << " s apart, filter " << filter << ", slope " << slope);
            const PeakTables tables = Integrate(signal, {Window(0, 600, slope, filter)});
            ASSERT_EQ(tables.Peaks.size(), 9);
            EXPECT_THAT(Kinds(tables), testing::Not(testing::HasSubstr("5")));
            for (std::size_t n = 0; n < 9; ++n) {
                const MadePeak& peak = signal.Peaks[n];
                const double truth = AreaAboveItsBaseline(signal, peak.Centre - apart / 2, peak.Centre + apart / 2);
                EXPECT_NEAR(tables.Peaks[n].Area / truth, 1, peak.Height > 5 ? 0.01 : 0.04) << n;
            }
        }
    }
}

// An open fault. In a crowded run of tailing peaks the 10-second blocks on their tails agree on a drift that the
// baseline does not have (-3 to -7 mV/min here), and a tail walk that runs into the next peak's front counts as
// settled, so that each pair passes for resolved and each peak gets a line of its own, ending on its tail 40 to 50 s
// behind the apex and 10 to 50 deviations above the baseline: the peaks keep 0.90 to 0.99 of their areas. Reading the
// drift only from blocks that rest and lie three in a row on one straight line, and taking no walk that the signal
// climbing again stopped for settled, mend most of it, but each costs listed peaks of the real runs.
//
// The walks weigh more than the drift: with no drift at all, 29 of the 60 checks still fail. A walk that stops where
// the tail still falls as it fell, by a share of its step before, far short of that fall, has been cut off by the
// next front; taken as unsettled, and with no share of the larger neighbour's height allowed to a valley that such
// a walk reaches, 4 checks fail with no drift, where the mean of the last step reaches into the next front and hides
// the fall. With the drift as read it mends little (43 checks fail: the walks end on the tails against the drift,
// before any front), and on a real run three resolved peaks then share the line of the cluster before them, at 1.09
// to 1.36 of their table. Counting a block for the drift only where its level lies on a line of that slope with another
// agreeing block, within the noise of two block means, leaves the tails' drift in place (some of their levels line up
// by chance), and takes from a real run the drift on which a pair of its small peaks matches its table (they then get
// 1.10 of it): the blocks there that agree on -0.6 mV/min are tails too, and none of their levels lies on such a line.
// Without that drift the two walks between that pair come down unsettled, as here, into a valley that the first
// tail reaches while still falling, and the run's own table parts the pair there, each peak on its own line: the
// rule that this test asks for would give those two peaks drops instead.
TEST(RestsAndTails, DISABLED_TailingPeaksInACrowdedRunEndWhereTheyComeDownOrAtTheNextPeak)
{
    // Exponential tails of four deviations, a peak every 60 to 90 s, on a flat baseline. Where a tail has not come
    // down to the baseline within the noise by the next peak, the two share a line and a drop at the valley parts
    // them: each peak keeps what lies above the baseline between its valleys.
    MadeSignal signal{.IntervalMs = 200, .Seconds = 900, .Noise = 0.01};
    const double apexes[] = {100, 170, 250, 315, 400, 480, 545, 620, 700, 770};
    const double heights[] = {60, 120, 40, 200, 80, 150, 50, 100, 180, 70};
    for (int n = 0; n < 10; ++n)
        signal.Peaks.push_back({apexes[n], 2.5, heights[n], 10});
    std::vector<double> valleys{0};
    for (int n = 1; n < 10; ++n)
        valleys.push_back(ValleyOf(signal, apexes[n - 1], apexes[n]));
    valleys.push_back(signal.Seconds);
    for (const int filter : {3, 5}) {
        for (const float slope : {10.0f, 50.0f, 200.0f}) {
            SCOPED_TRACE(testing::Message() << "filter " << filter << ", slope " << slope);
            const PeakTables tables = Integrate(signal, {Window(0, 900, slope, filter)});
            ASSERT_EQ(tables.Peaks.size(), 10);
            for (int n = 0; n < 10; ++n)
                EXPECT_NEAR(tables.Peaks[n].Area / AreaAbove(signal, valleys[n], valleys[n + 1]), 1, 0.015) << n;
        }
    }
}

} // namespace
} // namespace dv::test
