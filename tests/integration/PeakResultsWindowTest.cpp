#include "integration/ui/frmPeakResults.h"
#include "support/Rig.h"
#include "support/SampleRuns.h"
#include "support/Windows.h"

#include <QScrollBar>

namespace dv::integration {
namespace {

using Showing = frmPeakResults::Showing;
using Source = frmPeakResults::Source;

struct PeakResultsWindow : test::Rig, testing::Test {
    results::StoredRun run = test::SampleRun::Purification().Load(folder.File("Run0001.rfp"));
    frmPeakResults window;
    QTableView& grid = test::Find<QTableView>(window, "grdPeakResults");
};

TEST_F(PeakResultsWindow, OpensOnlyOnRequestAndThenFollowsTheView)
{
    window.ShowPeakResults(Showing::OnlyIfOpen, Source::Integration, run, {1});
    EXPECT_FALSE(window.isVisible());

    window.ShowPeakResults(Showing::Always, Source::Reconstruction, run, {1});
    EXPECT_EQ(test::RowsOf(window, "grdPeakResults").size(), 2);
    window.ShowPeakResults(Showing::OnlyIfOpen, Source::Integration, run, {1, 2});
    EXPECT_TRUE(test::RowsOf(window, "grdPeakResults").value(3).startsWith("|2|Product|6.10|900.00|"));
    EXPECT_EQ(test::TextOf(window, "lblView"), "Integration");
    EXPECT_EQ(test::TextOf(window, "lblPath"), run.Path);

    QCoreApplication::processEvents();
    EXPECT_FALSE(grid.verticalScrollBar()->isVisible());
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
    test::SavePicture(window, "frmPeakResults");
}

TEST_F(PeakResultsWindow, CtrlWithAnArrowMovesTheWindowAndLeavesTheGridUsable)
{
    window.ShowPeakResults(Showing::Always, Source::Reconstruction, run, {1, 2});
    grid.selectRow(0);
    const QPoint before = window.pos();
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(window.pos(), before + QPoint(0, 1));
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.currentIndex().row(), 1);
}

} // namespace
} // namespace dv::integration
