#include "KATRO/Integrating.h"

#include <gmock/gmock.h>

namespace dv::test {
namespace {

TEST(Riders, AClearPeakBehindATallOneHoldsItsValleyUpWithItsOwnFrontAndGetsADrop)
{
    // An 11 mV peak 14 s behind a 180 mV one, both of 3 s: the tall one's tail is down to a mV or two at the valley and
    // to nothing at the small one's apex, and most of the valley is the small peak's own front. A tangent from there
    // would cut that front off and leave the small peak little more than half its area; a drop hands it only the
    // little tail beyond. At 500 ms the small peak's flanks fall by a mV from one sample to the next.
    for (const unsigned seed : {1U, 2U, 3U, 4U, 5U, 6U}) {
        const MadeSignal signal{.Peaks = {{100, 3, 180}, {114, 3, 11}}, .Seconds = 300, .Noise = 0.01, .Seed = seed};
        const double valley = ValleyOf(signal, 100, 114);
        for (const int interval : {100, 500}) {
            for (const float slope : {10.0F, 50.0F, 200.0F}) {
                for (const int filter : {3, 5}) {
                    SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << interval << " ms, slope " << slope
                                                    << ", filter " << filter);
                    const PeakTables tables =
                        Integrate(SampledEvery(signal, interval), {Window(0, 300, slope, filter)});
                    ASSERT_EQ(tables.Peaks.size(), 2) << Kinds(tables);
                    EXPECT_EQ(tables.Peaks[1].StartKind, 5) << Kinds(tables);
                    EXPECT_NEAR(tables.Peaks[1].Area / AreaAbove(signal, valley, 300), 1, 0.02);
                }
            }
        }
    }
}

TEST(Riders, ASmallPeakBetweenTallOnesThatItsOwnFlanksHoldUpIsDroppedToTheClustersLine)
{
    // A 10 mV peak between peaks of 200 and 150 mV, 11 to 13 s from each: the tall peaks' tails are down to a few mV at
    // the valleys and to nothing under the small peak's apex, and the valley behind it is held up by its own tail and
    // the next peak's front, not by the tail it was taken to ride on. A tangent from valley to valley cuts its flanks
    // off and leaves it a sixth to a third of its area; a drop to the cluster's line gives it nearly all of it. At
    // 500 ms one sample of the flat valley holds 8 % of the small peak's area, and the drop may lie on either.
    for (const double apart : {11.0, 12.0, 13.0}) {
        const MadeSignal signal{.Peaks = {{100, 3, 200}, {100 + apart, 2, 10}, {100 + 2 * apart, 3, 150}},
                                .Seconds = 300,
                                .Noise = 0.02,
                                .Seed = 2};
        const double valleys[] = {ValleyOf(signal, 100, 100 + apart), ValleyOf(signal, 100 + apart, 100 + 2 * apart)};
        for (const int interval : {100, 500}) {
            for (const float slope : {10.0F, 50.0F, 200.0F}) {
                for (const int filter : {3, 5}) {
                    SCOPED_TRACE(testing::Message() << apart << " s apart, " << interval << " ms, slope " << slope
                                                    << ", filter " << filter);
                    const PeakTables tables =
                        Integrate(SampledEvery(signal, interval), {Window(0, 300, slope, filter)});
                    ASSERT_EQ(tables.Peaks.size(), 3) << Kinds(tables);
                    EXPECT_EQ(tables.Peaks[1].StartKind, 5) << Kinds(tables);
                    EXPECT_NEAR(tables.Peaks[1].Area / AreaAbove(signal, valleys[0], valleys[1]), 1,
                                interval == 100 ? 0.03 : 0.1);
                }
            }
        }
    }
}

} // namespace
} // namespace dv::test
