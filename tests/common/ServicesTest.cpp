#include "common/ui/DialogOperator.h"
#include "common/ui/NumberEdit.h"
#include "common/ui/WindowPlacements.h"
#include "support/Rig.h"
#include "support/Windows.h"

#include <QDialog>
#include <QMessageBox>

namespace dv {
namespace {

using test::HasText;
using testing::ElementsAre;

struct Services : testing::Test, test::Rig {};

TEST_F(Services, ACommandRunsOnlyWhenItMayAndOnlyItsHandlerPressesIt)
{
    using enum Command;
    int starts = 0;
    commands.SetHandler(StartTimeControl, [&] { ++starts; });
    commands.Click(StartTimeControl);
    EXPECT_EQ(user.Beeps, 1);

    commands.SetEnabled(StartTimeControl, true);
    commands.Action(StartTimeControl).trigger();
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(commands.Action(StartTimeControl).isChecked());

    commands.SetPressed(StartTimeControl, true);
    commands.Action(StartTimeControl).trigger();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(commands.Action(StartTimeControl).isChecked());

    commands.SetPressed(HoldTimeControl, true);
    EXPECT_FALSE(commands.IsPressed(StartTimeControl));
}

TEST_F(Services, AnInterfaceErrorIsLoggedInOneLine)
{
    errors.LogError("Braxtel Error", "ASK \r\n<ERROR>");
    EXPECT_EQ(LoggedErrors(), "02.03.26 / 10:00:00 -->  BRAXTEL ERROR: ASK<ERROR>\r\r\n");
}

TEST_F(Services, ACopyOfTheProgramUnderAnotherNameSignsItsLinesInTheSharedLog)
{
    QCoreApplication::setApplicationName("Prep2");
    errors.LogError("frmMain - Form_Load", "late");
    errors.LogError("Braxtel Error", "ASK");
    QCoreApplication::setApplicationName(StandardExeName);
    errors.LogError("frmMain - Form_Load", "mine");
    EXPECT_EQ(LoggedErrors(), "02.03.26 / 10:00:00 (Prep2) -->  FUNCTION: frmMain - Form_Load , ERROR: late\r\r\n"
                              "02.03.26 / 10:00:00 (Prep2) -->  BRAXTEL ERROR: ASK\r\r\n"
                              "02.03.26 / 10:00:00 -->  FUNCTION: frmMain - Form_Load , ERROR: mine\r\r\n");
}

TEST_F(Services, RecentFilesKeepTheFourNewestThatExist)
{
    RecentFileList list;
    for (const char* name : {"a.tcf", "b.tcf", "c.tcf", "d.tcf", "e.tcf", "C.TCF"})
        UpdateRecentFiles(list, Write(name, "x"));
    QFile::remove(folder.File("d.tcf"));
    UpdateRecentFiles(list);
    EXPECT_THAT(list, ElementsAre(folder.File("c.tcf"), folder.File("e.tcf"), folder.File("b.tcf")));
}

TEST_F(Services, AJobBecomesANewPdfAndAFailedOneNothing)
{
    const PrintJob job{"../Run 1",
                       [](Page& page) {
                           page.PrintTextAt(Align::Right, 0.95, 0.9, "wide", Qt::black);
                           page.NewPage(QPageLayout::Portrait);
                           page.PrintTextAt(Align::Left, 0.1, 0.95, "tall " + QString(300, 'x'), Qt::black, 0.3);
                           return Status();
                       },
                       QPageLayout::Landscape};
    ASSERT_TRUE(printer.Print(job));
    ASSERT_TRUE(printer.Print(job));
    EXPECT_FALSE(printer.Print({"Broken", [](Page&) { return Status(Failure{"no"}); }}));

    EXPECT_EQ(Printouts().size(), 2);
    EXPECT_THAT(test::PdfPages(folder.File("Reports/_._Run 1 (2).pdf")), ElementsAre(HasText("wide"), HasText("x…")));
}

TEST_F(Services, AWindowComesBackWhereItStoodAndStaysMarkedOpenAtExit)
{
    WindowPlacements placements(config);
    config.Placement(WindowSlot::Dispenser).Geometry = QRect(40, 50, 300, 200);
    config.Placement(WindowSlot::Voltage).Geometry = QRect(9000, 50, 300, 200);
    QWidget window, lost;
    placements.Track(window, WindowSlot::Dispenser, WindowPlacements::Restore::PositionAndSize);
    placements.Track(lost, WindowSlot::Voltage, WindowPlacements::Restore::Position);
    window.show();
    lost.show();
    EXPECT_LT(lost.x(), 100);

    QTest::keyClick(&window, Qt::Key_Right, Qt::ControlModifier);
    window.close();
    EXPECT_EQ(config.Placement(WindowSlot::Dispenser), (WindowPlacement{false, QRect(41, 50, 300, 200)}));

    placements.KeepOpenFlags();
    lost.close();
    EXPECT_TRUE(config.IsOpen(WindowSlot::Voltage));
}

TEST(ExeName, IsTheExecutablesFileNameWithoutItsExtension)
{
    for (const auto& [executable, name] : {std::pair{"/opt/lab/DrovaneView", "DrovaneView"},
                                           {"/opt/lab/Prep2", "Prep2"},
                                           {"C:\\Lab\\Prep 2.EXE", "Prep 2"},
                                           {"/opt/lab.1/Prep.2.exe", "Prep.2"}})
        EXPECT_EQ(ExeNameOf(executable), name) << executable;
}

TEST(NumberEdit, KeepsTheExactValueUntilItIsEdited)
{
    NumberEdit box("0");
    box.SetValue(0.4f);
    EXPECT_EQ(box.Value(), 0.4f);
    box.setText("1,5");
    EXPECT_EQ(box.CheckedValue(), 1.5f);
    box.setText("1x");
    EXPECT_EQ(box.CheckedValue(), std::nullopt);
}

QList<QMessageBox*> OpenBoxes()
{
    QList<QMessageBox*> boxes;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
            boxes += box;
    }
    return boxes;
}

TEST(DialogOperator, ANoticeBlocksNothingAndIsNotRepeated)
{
    DialogOperator user;
    int closed = 0;
    user.Notify(ErrorMessage("No Answer !"), nullptr, [&] { ++closed; });
    user.Notify(ErrorMessage("No Answer !"), nullptr, [&] { ++closed; });
    ASSERT_EQ(OpenBoxes().size(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    OpenBoxes().first()->button(QMessageBox::Ok)->click();
    EXPECT_EQ(closed, 2);
}

TEST(DialogOperator, ANoticeWhileADialogIsModalStandsOverItAndCanBeAnswered)
{
    DialogOperator user;
    QDialog login;
    login.setWindowModality(Qt::ApplicationModal);
    login.show();
    int closed = 0;
    user.Notify(ErrorMessage("Error while saving UserAdministration.cfg"), nullptr, [&] { ++closed; });
    ASSERT_EQ(OpenBoxes().size(), 1);
    QMessageBox& box = *OpenBoxes().first();
    EXPECT_EQ(box.parentWidget(), &login);
    EXPECT_EQ(QApplication::activeModalWidget(), &box);
    box.button(QMessageBox::Ok)->click();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), &login);
}

TEST(DialogOperator, AnAnswerReachesOnlyAContextThatStillLives)
{
    DialogOperator user;
    std::vector<Answer> answers;
    auto context = std::make_unique<QObject>();
    for (const auto button : {QMessageBox::Yes, QMessageBox::Cancel, QMessageBox::No}) {
        user.Ask({"Save?"}, Buttons::YesNoCancel, context.get(), [&](Answer answer) { answers.push_back(answer); });
        if (button == QMessageBox::No)
            context.reset();
        OpenBoxes().first()->button(button)->click();
    }
    EXPECT_THAT(answers, ElementsAre(Answer::Yes, Answer::Cancel));
}

TEST(DialogOperator, TheProgramsOwnBoxIsReplacedByANewerOne)
{
    DialogOperator user;
    std::vector<BoxReply> replies;
    const auto record = [&](BoxReply reply) { replies.push_back(reply); };
    user.ShowMessageBox({"first"}, nullptr, record);
    user.ShowMessageBox({"Do you want to jump\rto the next Time Control Line ?", Severity::Question, "Yes", "No", true},
                        nullptr, record);
    QWidget& box = *test::OpenWindow("frmMessageBox");
    test::SavePicture(box, "frmMessageBox");
    test::Click(box, "Check");
    test::Click(box, "cmdButton2");

    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].Result, MessageBoxResult::Closed);
    EXPECT_EQ(replies[1].Result, MessageBoxResult::SecondButton);
    EXPECT_TRUE(replies[1].DontAskAgain);
}

} // namespace
} // namespace dv
