#include "support/Windows.h"
#include "security/ui/frmLogin.h"
#include "security/ui/frmUserAdmin.h"
#include "support/SecurityRig.h"

#include <QDateEdit>
#include <QTabWidget>
#include <gmock/gmock.h>

namespace dv::security {
namespace {

using namespace test;
using testing::ElementsAre;

struct SecurityWindows : testing::Test, SecurityRig {
    static QWidget& Shown(const QString& name)
    {
        QWidget* window = OpenWindow(name);
        if (!window)
            throw std::runtime_error("not open: " + name.toStdString());
        return *window;
    }

    static void FillAndConfirm(QWidget& dialog, const std::vector<std::pair<QString, QString>>& boxes)
    {
        for (const auto& [name, text] : boxes)
            Type(dialog, name, text);
        Click(dialog, "cmdOK");
    }

    void AddUser(const QString& name, Authority right)
    {
        Click(admin, "cmdAddUser");
        QWidget& dialog = Shown("frmUser");
        Click(dialog, QString("chkAuthority(%1)").arg(static_cast<int>(right)));
        SavePicture(dialog, "frmUser");
        FillAndConfirm(dialog,
                       {{"txtUserName", name}, {"txtPassword", "handed-out"}, {"txtRepeatPassword", "handed-out"}});
    }

    void FirstLogin(const QString& name)
    {
        FillAndConfirm(Shown("frmLogin"), {{"txtUserName", name}, {"txtPassword", "handed-out"}});
        SavePicture(dialog, "frmLogin-new-password");
        FillAndConfirm(Shown("frmLogin"), {{"txtNewPassword", Password}, {"txtRepeatPassword", Password}});
    }

    void OpenAuditTrail()
    {
        admin.show();
        Find<QTabWidget>(admin, "tabAdministration").setCurrentIndex(1);
    }

    QString Exported()
    {
        Click(admin, "cmdExport");
        user.Pick(folder.File("trail.csv"));
        return ReadText("trail.csv");
    }

    frmLogin dialog{login};
    frmUserAdmin admin{administration, userManagement, login, settings, config, folder, clock, user, printer, errors};
};

TEST_F(SecurityWindows, FromTheBuiltInAccountToARefusalOnScreenPaperAndFile)
{
    admin.show();
    SavePicture(admin, "frmUserAdmin-built-in");
    EXPECT_TRUE(Find(admin, "lblBuiltIn").isVisible());
    EXPECT_THAT(TextOf(admin, "lblBuiltIn"), HasText(EveryRightIsOpen));
    AddUser("Pierre", Authority::UserAdministration);
    EXPECT_FALSE(admin.isVisible());
    FirstLogin("Pierre");
    ASSERT_TRUE(admin.isVisible());
    EXPECT_FALSE(Find(admin, "lblBuiltIn").isVisible());
    AddUser("Marie", Authority::ManualDeviceControl);
    EXPECT_THAT(RowsOf(admin, "grdUsers"),
                ElementsAre("Pierre|Valid|90 days|31.05.2026|02.03.2026 10:00|User Administration",
                            "Marie|Must be changed|90 days|31.05.2026|-|Manual Device Control"));
    SavePicture(admin, "frmUserAdmin-users");

    login.ShowLogin("User Login", LoginState::ChangeUser, nullptr, {});
    FirstLogin("Marie");
    EXPECT_FALSE(admin.isVisible());
    EXPECT_TRUE(administration.CheckAuthority(Authority::ManualDeviceControl));
    EXPECT_FALSE(administration.CheckAuthority(Authority::ProgramSetup));
    EXPECT_THAT(user.Texts, ElementsAre("You have no permission to enter Setup !"));

    login.ShowLogin("User Login", LoginState::ChangeUser, nullptr, {});
    FillAndConfirm(Shown("frmLogin"), {{"txtUserName", "Pierre"}, {"txtPassword", Password}});
    OpenAuditTrail();
    SavePicture(admin, "frmUserAdmin-audit-trail");
    Click(admin, "cmdPrint");
    const QString printed = PdfPages(Printouts().value(0)).join(' ').simplified();
    const QString exported = Exported();
    for (QString row : {"8|02.03.2026|10:00:00|Marie|Access to manual device control granted.",
                        "9|02.03.2026|10:00:00|Marie|Access to program setup denied!"}) {
        EXPECT_THAT(RowsOf(admin, "grdAuditTrail"), testing::Contains(row));
        EXPECT_TRUE(printed.contains(QString(row).replace('|', ' '))) << printed.toStdString();
        EXPECT_TRUE(exported.contains("\r\n" + row.replace('|', ',') + "\r\n"));
    }
}

TEST_F(SecurityWindows, UsersAreChangedAndRemovedAndTheServicePasswordIsSet)
{
    LogInAs("Admin", AllAuthorities);
    GiveAccount("Marie", Authority::ProgramSetup | Authority::Reintegration);
    admin.show();
    EXPECT_FALSE(Find(admin, "cmdRemoveUser").isEnabled());
    Choose(admin, "grdUsers", 1);
    Click(admin, "cmdChangeUser");
    Click(Shown("frmUser"), "chkAuthority(2)");
    FillAndConfirm(Shown("frmUser"), {{"updValidity", "10"}, {"txtPassword", "short"}});
    EXPECT_EQ(TextOf(Shown("frmUser"), "lblRefusal"), "A password must have at least 8 characters.");
    FillAndConfirm(Shown("frmUser"), {{"txtPassword", ""}});
    EXPECT_EQ(RowsOf(admin, "grdUsers").last(), "Marie|Valid|10 days|12.03.2026|-|Reintegration");

    for (const int row : {1, 0}) {
        Choose(admin, "grdUsers", row);
        Click(admin, "cmdRemoveUser");
        user.Reply(Answer::Yes);
    }
    EXPECT_EQ(user.LastText(), "The last administrator cannot be removed.");
    EXPECT_THAT(RowsOf(admin, "grdUsers"), ElementsAre("Admin|Valid|Unlimited|-|-|all"));

    Click(admin, "cmdServicePassword");
    SavePicture(Shown("frmServicePassword"), "frmServicePassword");
    FillAndConfirm(Shown("frmServicePassword"), {{"txtPassword", "lamp-key"}, {"txtRepeatPassword", "lamp-key"}});
    bool passed = false;
    login.ShowLogin("Reset UV parameters", LoginState::EnterServicePassword, nullptr,
                    [&](const LoginOutcome& outcome) { passed = outcome.LoginPassed; });
    FillAndConfirm(Shown("frmLogin"), {{"txtPassword", "lamp-key"}});
    EXPECT_TRUE(passed);
}

TEST_F(SecurityWindows, TheKeylockDialogWaitsMinimisedAndCannotBeClosed)
{
    LogInAs("Marie", {});
    login.ShowLogin("Keylock deactivation", LoginState::Keylock, nullptr, {});
    EXPECT_TRUE(dialog.isMinimized() && !dialog.isModal());
    dialog.showNormal();
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    Click(dialog, "cmdCancel");
    EXPECT_TRUE(dialog.isMinimized() && login.KeylockActive());

    dialog.showNormal();
    FillAndConfirm(dialog, {{"txtUserName", "Marie"}});
    EXPECT_TRUE(AuditTexts().filter("failed").isEmpty());
    FillAndConfirm(dialog, {{"txtPassword", "wrong"}});
    EXPECT_TRUE(TextOf(dialog, "lblRefusal").startsWith("Login refused."));
    EXPECT_EQ(TextOf(dialog, "txtPassword"), "");
    SavePicture(dialog, "frmLogin-refused");
    FillAndConfirm(dialog, {{"txtPassword", Password}});
    EXPECT_FALSE(dialog.isVisible() || login.KeylockActive());
}

TEST_F(SecurityWindows, ASignatureTakesACommentAndCanBeGivenUp)
{
    LogInAs("Marie", {});
    QStringList outcomes;
    const auto begin = [&] {
        login.ShowLogin("Signature", LoginState::Signature, nullptr, [&](const LoginOutcome& outcome) {
            outcomes += outcome.LoginPassed ? outcome.Signature : "not passed";
        });
    };
    begin();
    EXPECT_TRUE(dialog.isModal());
    SavePicture(dialog, "frmLogin-signature");
    FillAndConfirm(dialog, {{"txtUserName", "Marie"}, {"txtPassword", Password}, {"txtComment", "released"}});
    begin();
    Click(dialog, "cmdOK");
    Click(dialog, "cmdCancel");
    begin();
    dialog.close();
    EXPECT_THAT(outcomes, ElementsAre("Marie: released", "not passed", "not passed"));
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(SecurityWindows, TheExportHoldsTheDaysShownAndIsSafeToOpen)
{
    settings.DefaultCsvSeparator = ";";
    administration.AppendAuditTrail("the day before");
    OpenAuditTrail();
    Click(admin, "chkPeriod");
    Find<QDateEdit>(admin, "txtFirstDay").setDate({2026, 3, 3});
    Find<QDateEdit>(admin, "txtLastDay").setDate({2026, 3, 3});
    clock.SetNow({2026, 3, 3, 23, 59, 59});
    administration.AppendAuditTrail("=cmd|' /C calc'!A0");
    administration.AppendAuditTrail("a; \"b\"");
    clock.Advance(std::chrono::seconds(2));
    administration.AppendAuditTrail("the day after");

    EXPECT_EQ(Exported(), "No;Date;Time;User;Event\r\n"
                          "2;03.03.2026;23:59:59;DROVANEVIEW;'=cmd|' /C calc'!A0\r\n"
                          "3;03.03.2026;23:59:59;DROVANEVIEW;\"a; \"\"b\"\"\"\r\n");

    Click(admin, "cmdExport");
    user.Pick(folder.File("missing/trail.csv"));
    EXPECT_TRUE(user.LastText().startsWith("Error while exporting the audit trail"));
}

TEST_F(SecurityWindows, ALongPrintoutLosesNoEntryAndNoWord)
{
    for (int number = 0; number < 40; ++number)
        administration.AppendAuditTrail("Begin" + QString(" valve set by hand").repeated(13) + " End");
    OpenAuditTrail();
    Click(admin, "cmdPrint");

    const QStringList pages = PdfPages(Printouts().value(0));
    ASSERT_GT(pages.size(), 1);
    const QString text = pages.join(' ');
    EXPECT_EQ(text.count("Begin"), 40);
    EXPECT_TRUE(pages.back().contains("( End of Document )"));
    EXPECT_EQ(text.count("End") - text.count("End of Document"), 40);
    EXPECT_EQ(pages.filter("Audit Trail").size(), pages.size());
}

} // namespace
} // namespace dv::security
