#include "Lintaro8/ChannelAssignment.h"
#include "support/Held.h"
#include "support/SimulatedBoard.h"

#include <gmock/gmock.h>

namespace dv::lintaro {
namespace {

TEST(Desk, DroppedTileSnapsToTheNearestSlotOrToNone)
{
    const std::pair<Place, std::optional<int>> cases[] = {
        {{0, 2199}, std::nullopt}, {{0, 2200}, 1},      {{569, 2640}, 1},
        {{570, 2640}, 2},          {{14969, 2790}, 17}, {{14970, 2640}, std::nullopt},
    };
    for (const auto& [place, channel] : cases)
        EXPECT_EQ(ChannelAt(place), channel) << place.Left << ", " << place.Top;
    EXPECT_EQ(KeepOnDesk({-5, 9000}), (Place{0, 2790}));
    EXPECT_EQ(KeepOnDesk({20000, -5}), (Place{17040, 0}));
}

TEST(Assignment, SlotHoldsOneTileAndTileHoldsOneSlot)
{
    ChannelAssignment assignment;
    assignment.MoveTile(28, 4);
    assignment.MoveTile(9, 4);
    EXPECT_EQ(assignment.InputOf(4), 9);
    EXPECT_EQ(assignment.PlaceOf(28), TileOf(28).Home);

    assignment.MoveTile(28, std::nullopt);
    assignment.MoveTile(9, 4);
    EXPECT_EQ(assignment.InputOf(4), 9);

    assignment.MoveTile(9, 6);
    EXPECT_EQ(assignment.InputOf(4), 0);
    EXPECT_EQ(assignment.InputOf(6), 9);
    EXPECT_EQ(assignment.PlaceOf(9), (Place{4620, 2640}));
}

TEST(Assignment, KeepsWhatTheFileSaysAndNoTileShows)
{
    const test::ScratchFolder folder;
    const auto file = folder / "DrovaneView.ini";
    const std::string channels = "[PhysicalChannels]\r\nChannel1=5\r\nChannel2=40\r\nChannel3=5\r\n";
    ASSERT_TRUE(formats::ReplaceFile(file, channels));

    const auto assignment = ChannelAssignment::ReadChannelAssignment(file);
    EXPECT_EQ(assignment.PlaceOf(5), SlotOf(3));
    EXPECT_EQ(assignment.FirstUndefined(), 4);
    ASSERT_TRUE(assignment.WriteChannelAssignment(file));
    EXPECT_THAT(*formats::ReadFile(file, formats::LargestTextFile), testing::StartsWith(channels + "Channel4=0\r\n"));
}

TEST(Assignment, DecidesWhichInputTheBoardLibraryDeliversOnEachChannel)
{
    const test::ScratchFolder folder;
    ChannelAssignment assignment;
    for (int channel = 1; channel <= ChannelCount; ++channel)
        assignment.MoveTile(20 - channel, channel);
    ASSERT_TRUE(assignment.WriteChannelAssignment(folder / "DrovaneView.ini"));

    test::SimulatedBoard board(folder.Path());
    board.InitData();
    board.Advance(std::chrono::seconds(2));
    board.SetSignal(19, 190);
    board.SetSignal(3, 30);
    board.InitChannel(500, 1);
    board.StartData(BoardLibrary::AllChannels);
    board.Advance(std::chrono::milliseconds(500));
    const auto points = board.GetAllPoints();
    EXPECT_FLOAT_EQ(test::Held(points).Values[1], 190);
    EXPECT_FLOAT_EQ(test::Held(points).Values[17], 30);
}

} // namespace
} // namespace dv::lintaro
