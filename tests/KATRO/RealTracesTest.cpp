#include "KATRO/RealTraces.h"

#include <gmock/gmock.h>

namespace dv::test {
namespace {

const std::filesystem::path Data = KATRO_REAL_TRACES;

// scripts/peak-figures writes the expected file anew when the engine finds more.
TEST(RealTraces, EveryListedPeakMatchedBeforeIsMatchedStill)
{
    const std::vector<ExpectedMatch> expected = ReadExpected(Data / "expected.csv");
    ASSERT_FALSE(expected.empty());
    for (const ExpectedMatch& match : expected) {
        const RealTrace trace = ReadRealTrace(Data, match.Name);
        ASSERT_EQ(std::ssize(trace.Listed), match.Listed) << match.Name;
        const std::vector<std::string> found = MatchedApexes(trace, match.Setting);
        for (const std::string& apex : match.Apexes) {
            EXPECT_THAT(found, testing::Contains(apex))
                << match.Name << ": the listed peak at " << apex << " min is no longer matched at slope "
                << match.Setting.Slope << ", filter " << match.Setting.Filter;
        }
    }
}

} // namespace
} // namespace dv::test
