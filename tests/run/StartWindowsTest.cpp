#include "run/ui/StartWindows.h"

#include "support/RunRig.h"
#include "support/Windows.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

namespace dv::run {
namespace {

using namespace std::chrono_literals;
using namespace test;
using enum formats::ChecklistItemType;

struct StartWindowsTest : testing::Test, RunRig {
    StartWindowsTest() { prompts.Windows = &windows; }

    void StartWith(std::vector<formats::ChecklistItem> items)
    {
        using enum method::TimeTableFunction;
        auto made =
            MethodOf({method::MakeLine(0, StartChromatogram, method::StartChromatogramLine{{1}, 200}), {5, StopAll}});
        made.Checklist = std::move(items);
        LoadAndStart(made);
    }

    bool IsMarked(int item) const
    {
        return Find<QLabel>(checklist, QString("lblRequirement(%1)").arg(item)).autoFillBackground();
    }

    StartWindows windows{user};
    frmChecklist& checklist = windows.checklist;
    frmSampleId& sampleId = windows.sampleId;
};

TEST_F(StartWindowsTest, TheRunStartsOnlyWithEveryItemDoneAndItsResultHoldsTheAnswers)
{
    config.ManualSampleIdEnabled = true;
    StartWith({{CheckBox, "Product vial in place"}, {UserInput, "pH of the eluent"}, {CheckBox, "Waste emptied"}});
    Click(checklist, "chkOK(1)");
    QTest::keyClick(&checklist, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    Click(checklist, "cmdOK");
    SavePicture(checklist, "frmChecklist");
    EXPECT_EQ((std::array{IsMarked(1), IsMarked(2), IsMarked(3)}), (std::array{false, true, true}));

    QTest::keyClick(&Find(checklist, "txtUserInput(2)"), Qt::Key_O, Qt::ControlModifier);
    EXPECT_FALSE(IsMarked(3));
    Click(checklist, "cmdOK");
    EXPECT_EQ(user.Beeps, 2);
    EXPECT_TRUE(checklist.isVisible());

    Type(checklist, "txtUserInput(2)", "7.4");
    EXPECT_FALSE(IsMarked(2));
    Click(checklist, "cmdOK");
    EXPECT_FALSE(checklist.isVisible());
    ASSERT_TRUE(sampleId.isVisible());
    EXPECT_FALSE(runState.RunActive);

    Type(sampleId, "txtSampleId", "S-17");
    Find<QPlainTextEdit>(sampleId, "txtSampleInformation").setPlainText("Batch 4\nsecond try");
    SavePicture(sampleId, "frmSampleId");
    Click(sampleId, "cmdOK");
    Advance(10s);
    ASSERT_TRUE(runState.RunActive);
    commands.Click(Command::StopAll);

    const QString result = ReadText("Data/" + Results().value(0));
    for (const char* text : {"S-17", "Batch 4\r\nsecond try", "Checklist \"pH of the eluent\" -> 7.4",
                             "Checklist \"Waste emptied\" -> Ok"})
        EXPECT_TRUE(result.contains(text)) << text;
}

TEST_F(StartWindowsTest, EveryWayOutReleasesStartAndTheNextTryBeginsEmpty)
{
    config.ManualSampleIdEnabled = true;
    StartWith({{CheckBox, "Product vial in place"}});
    const std::function<void(QDialog&)> waysOut[] = {
        [](QDialog& window) { Click(window, "cmdCancel"); },
        [](QDialog& window) { window.close(); },
        [this](QDialog&) { commands.Click(Command::StopAll); },
    };
    const auto leave = [this](QDialog& window, const auto& wayOut) {
        ASSERT_TRUE(window.isVisible());
        wayOut(window);
        Advance(3s);
        EXPECT_FALSE(checklist.isVisible() || sampleId.isVisible());
        EXPECT_FALSE(runState.RunActive || commands.IsPressed(Command::StartTimeControl));
        Start();
    };
    for (const auto& wayOut : waysOut) {
        Click(checklist, "chkOK(1)");
        leave(checklist, wayOut);
        Click(checklist, "chkOK(1)");
        Click(checklist, "cmdOK");
        EXPECT_EQ(TextOf(sampleId, "txtSampleId"), "");
        Type(sampleId, "txtSampleId", "S-17");
        leave(sampleId, wayOut);
    }
}

TEST_F(StartWindowsTest, ALongChecklistFitsTheScreen)
{
    const std::string requirement(200, 'x');
    windows.ShowChecklist(std::vector<formats::ChecklistItem>(120, {CheckBox, requirement}), [](const auto&) {});
    EXPECT_LT(checklist.height(), checklist.screen()->availableGeometry().height());
    EXPECT_TRUE(TextOf(checklist, "lblRequirement(120)").endsWith("x ..."));
    EXPECT_TRUE(Find(checklist, "lblRequirement(120)").toolTip().contains(ToQString(requirement)));
}

TEST(SampleInformationWindow, ShowsTheSampleAndTellsWhenItIsClosed)
{
    frmSampleInformation window;
    int closed = 0;
    QObject::connect(&window, &frmSampleInformation::Closed, [&closed] { ++closed; });
    window.ShowInformation("S-17", "<b>Batch 4\r\nsecond try");
    SavePicture(window, "frmSampleInformation");
    EXPECT_EQ(TextOf(window, "lblSampleID"), "S-17");
    EXPECT_EQ(Find<QPlainTextEdit>(window, "lblSampleInformation").toPlainText(), "<b>Batch 4\nsecond try");
    window.close();
    EXPECT_EQ(closed, 1);
}

} // namespace
} // namespace dv::run
