#include "KATRO/peaks/Baseline.h"

#include <gmock/gmock.h>

namespace dv::katro {
namespace {

using testing::ElementsAre;
using testing::Field;

Baseline Rider(int start, int end)
{
    return {{start, 0}, {end, 0}};
}

// A long line is cut into the parts of its peaks by looking its drops, riders and dips up, not by going over them all;
// what lies on a border of the part must come out as it did when every one was looked at.
TEST(Baseline, APartHoldsTheDropsWithinItTheRidersWhollyWithinItAndTheDipsThatReachIntoIt)
{
    Baseline line{{0, 1}, {100, 3}};
    line.Drops = {10, 20, 30, 40};
    line.Riders = {Rider(12, 18), Rider(20, 28), Rider(25, 35), Rider(40, 45)};
    line.Dips = {{5, 10}, {18, 20}, {30, 33}, {40, 50}};

    const Baseline part = line.Part(20, 40);
    EXPECT_EQ(part.Start.Point, 20);
    EXPECT_DOUBLE_EQ(part.Start.Level, 1.4);
    EXPECT_DOUBLE_EQ(part.End.Level, 1.8);
    // A drop on a border is the border.
    EXPECT_THAT(part.Drops, ElementsAre(30));
    // A rider that starts on the first point counts, one that starts on the last and ends beyond it does not.
    const auto startsAt = [](int point) { return Field(&Baseline::Start, Field(&Anchor::Point, point)); };
    EXPECT_THAT(part.Riders, ElementsAre(startsAt(20), startsAt(25)));
    EXPECT_THAT(line.Part(21, 40).Riders, ElementsAre(startsAt(25)));
    EXPECT_THAT(line.Part(20, 34).Riders, ElementsAre(startsAt(20)));
    // Dips that touch a border count with the samples within.
    EXPECT_THAT(part.Dips, ElementsAre(AllOf(Field(&Stretch::First, 20), Field(&Stretch::Last, 20)),
                                       AllOf(Field(&Stretch::First, 30), Field(&Stretch::Last, 33)),
                                       AllOf(Field(&Stretch::First, 40), Field(&Stretch::Last, 40))));

    const Baseline none = line.Part(60, 90);
    EXPECT_TRUE(none.Drops.empty());
    EXPECT_TRUE(none.Riders.empty());
    EXPECT_TRUE(none.Dips.empty());
}

} // namespace
} // namespace dv::katro
