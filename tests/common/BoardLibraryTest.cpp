#include "KATRO/MadeSignal.h"
#include "common/InstrumentRecords.h"
#include "support/FakeBoard.h"
#include "support/Held.h"
#include "support/SimulatedBoard.h"

#include <gmock/gmock.h>

namespace dv::test {
namespace {

using namespace std::chrono_literals;

TEST(SharedLibrary, ReportsWhatIsMissingOnceForEachFunction)
{
    std::vector<std::string> failures;
    const auto note = [&](const Failure& failure) { failures.push_back(failure.Description); };

    const ScratchFolder folder;
    LoadedBoardLibrary missing(QString::fromStdString(folder / "KATRO.DLL"), note);
    EXPECT_THAT(failures, testing::IsEmpty());
    EXPECT_FALSE(missing.GetAllPoints());
    EXPECT_FALSE(missing.GetAllPoints());
    EXPECT_EQ(missing.Validation(true), ValidationResult::Failed);

    SharedLibrary present(QString::fromStdString(BuiltProgramFolder() / "katro.dll"), note);
    present.Call<void()>("Unheard");
    EXPECT_EQ(present.CallOr<int()>(7, "Unheard"), 7);
    EXPECT_TRUE(present.Bind<void()>("EndPeak"));
    EXPECT_THAT(failures, testing::ElementsAre("File not found: KATRO.DLL", "File not found: KATRO.DLL",
                                               "KATRO.DLL has no function Unheard"));
}

TEST(LoadedBoardLibrary, NumbersChannelsZonesAndValvesAsTheProgramDoes)
{
    const ScratchFolder folder;
    SimulatedBoard board(folder.Path());
    const BoardChannelKinds kinds = board.InitData();
    EXPECT_EQ(kinds[6], ChannelKind::Counter);
    EXPECT_EQ(kinds[7], ChannelKind::Analogue);

    board.StartData(BoardLibrary::AllChannels);
    board.SetSignal(16, 4.5f);
    board.set_temp(90, 2);
    board.set_temp(22, 3);
    board.Advance(1s);
    const auto points = test::Held(board.GetAllPoints());
    EXPECT_EQ(points.Values[16], 4.5f);
    EXPECT_EQ(points.Waiting, 1);
    EXPECT_EQ(board.GetAllPhysPoints()[16], 4.5f);
    EXPECT_EQ(board.get_power(2), 1000);
    EXPECT_FALSE(board.heater_ready(2));
    EXPECT_TRUE(board.heater_ready(3));

    std::array<BoardDefinition, 2> modules{{{.I2CAddress = 32}, {.I2CAddress = 33}}};
    modules[1].Valves[3] = 12;
    board.DefineBoardex(modules);
    board.SetValve(12, 2);
    board.SetValve(12 + 65536, 1);
    EXPECT_EQ(board.Outputs().ValveModules[33], 0b100);

    board.SetInputs(0b10);
    board.SetEventBit(3, true);
    EXPECT_THAT(board.ReadBox(), testing::FieldsAre(0b10, 0b100));

    const QByteArray longText = QByteArray(600, 'x') + " \r\n";
    board.FeedSerial(longText);
    EXPECT_EQ(board.GetRS(), longText);
    board.SendRS("#1ASK!\r");
    EXPECT_EQ(board.TakeSerial(), "#1ASK!\r");
}

TEST(LoadedBoardLibrary, HandsListsAndTablesOver)
{
    const ScratchFolder folder;
    const MadeSignal signal{.Peaks = {{30, 2, 100}}, .Seconds = 60};
    const QString path = QString::fromStdString(
        WriteResultFile(folder / "Läufe.rfp", {.Segments = {SegmentOf(2, signal.Samples(), 100)}}));
    FakeBoard board;

    const std::array windows{PeakDetectionWindow{.Start = -1, .End = 1}};
    const IntegratedPeaks found = board.Peak(path, windows, std::array{-2.0f, 0.5f}, 2);
    ASSERT_EQ(found.Peaks.size(), 2);
    EXPECT_NEAR(found.Peaks[1].Height, 100, 0.1);
    EXPECT_EQ(found.Peaks[1].EndKind, 3);
    ASSERT_EQ(found.Events.size(), 3);
    EXPECT_EQ(found.Events[1].PointIndex, 300);
    EXPECT_EQ(found.LeftOut, 0);
    EXPECT_EQ(board.Peak(path, windows, {}, 1).Status, PeakStatus::NoSuchChannel);

    MadeSignal train{.Seconds = 3300};
    for (int n = 0; n < 310; ++n)
        train.Peaks.push_back({20.0 + 10 * n, 1, 10});
    const QString full = QString::fromStdString(
        WriteResultFile(folder / "full.rfp", {.Segments = {SegmentOf(2, train.Samples(), 100)}}));
    const std::array all{PeakDetectionWindow{.Start = 0, .End = 100, .SlopeSensitivity = 100}};
    const IntegratedPeaks crowded = board.Peak(full, all, {}, 2);
    EXPECT_EQ(crowded.Peaks.size(), KatroMaxPeaks);
    EXPECT_EQ(crowded.LeftOut, 310 - KatroMaxPeaks);

    const auto records = board.SetPeak(path, 2, 0.25f, 0.75f, std::array{0.5f});
    ASSERT_EQ(records.size(), 2);
    EXPECT_NEAR(records[0].Area / signal.Peaks[0].Area(), 0.5, 0.001);
    EXPECT_THAT(board.SetPeak(path, 1, 0.25f, 0.75f, {}), testing::IsEmpty());
}

} // namespace
} // namespace dv::test
