#include "editor/ui/frmTTEditor.h"
#include "support/RunRig.h"
#include "support/Windows.h"

namespace dv::editor {
namespace {

using namespace std::chrono_literals;

constexpr int FractionValve = 2;
constexpr int TransferValve = 3;

struct EditorAndRunTest : testing::Test, test::RunRig {
    void Click(const QString& name) { test::Click(window, name); }
    void Type(const QString& name, const QString& text) { test::Type(window, name, text); }

    /// `kind` is "Threshold" or "Sampling"; the valves are the last entries of either list.
    void SwitchOn(const QString& lamp, const QString& kind, int valve, int position)
    {
        Click(lamp);
        const QString devices = "cbo" + kind + "Device";
        test::Choose(window, devices, test::Find<QComboBox>(window, devices).count() - config.ValveCount + valve - 1);
        test::Choose(window, "cbo" + kind + "Operation", position);
        Click("cmdInsert" + kind + "Event");
    }

    frmTTEditor window{config, settings, folder, clock, user, errors, commands, administration};
};

TEST_F(EditorAndRunTest, AThresholdAndAPeakWindowSwitchTheirValvesWhateverIsEditedMeanwhile)
{
    window.Open();
    Click("FunctionOpt(5)");
    Click("StartDataChannel(1)");
    Click("cmdInsertFunction(0)");
    Click("FunctionOpt(15)");
    Type("txtTime(0)", "3");
    Click("cmdInsertFunction(0)");

    Type("txtTime(1)", "0.1");
    Type("txtThresholdEnd", "2.5");
    Type("txtThresholdValue", FormatInvariant(config.ChannelTable[1].Scaled(100)));
    SwitchOn("imgOverEventLED", "Threshold", TransferValve, 2);
    SwitchOn("imgUnderEventLED", "Threshold", TransferValve, 1);
    Click("cmdInsertFunction(1)");

    Type("txtPeakWindowEndTime", "2.5");
    Type("txtPeakWindowStartTime", "0.2");
    SwitchOn("imgSituationLED(1)", "Sampling", FractionValve, 2);
    SwitchOn("imgSituationLED(4)", "Sampling", FractionValve, 1);
    const QString path = Write("Data/Made.tcf", {});
    Click("SaveTimeControlFile");
    user.Pick(path);

    Load(path);
    Start();
    board.Signal[1] = [apex = board.Seconds() + 60](double seconds) {
        return 500 * std::exp(-std::pow((seconds - apex) / 6, 2) / 2);
    };
    Advance(20s);
    Click("cmdDeleteFunction(1)");
    Click("MDeletePWin");
    Click("SaveTimeControlFile");
    ASSERT_EQ(window.Document().Lines().size() + window.Document().PeakWindows().size(), 2u);

    const auto positions = [this] { return std::pair(board.Valves[FractionValve], board.Valves[TransferValve]); };
    EXPECT_NE(positions().first, 2);
    EXPECT_NE(positions().second, 2);
    Advance(40s);
    EXPECT_EQ(positions(), std::pair(2, 2));
    Advance(60s);
    EXPECT_EQ(positions(), std::pair(1, 1));
    EXPECT_TRUE(runState.RunActive);
}

} // namespace
} // namespace dv::editor
