#include "support/SecurityRig.h"

#include <gmock/gmock.h>

namespace dv::security {
namespace {

struct UserManagementTest : testing::Test, test::SecurityRig {
    Status Add(const QString& name, Authorities rights = {})
    {
        return userManagement.AddUser({name, rights, 0, Password, Password});
    }
};

TEST_F(UserManagementTest, TheFirstAdministratorEndsTheBuiltInAccount)
{
    EXPECT_TRUE(Add("Marie", Authority::ProgramSetup));
    EXPECT_TRUE(administration.Holds(Authority::UserAdministration));
    EXPECT_TRUE(Add("Pierre", Authority::UserAdministration));
    EXPECT_FALSE(administration.Holds(Authority::ProgramSetup));
    EXPECT_FALSE(Add("Eve", AllAuthorities));

    administration.LoadAdministration();
    EXPECT_FALSE(administration.IsBuiltInActive());
}

TEST_F(UserManagementTest, AnAdministratorWhoCanLogInAlwaysRemains)
{
    LogInAs("First", AllAuthorities);
    EXPECT_FALSE(userManagement.RemoveUser("First"));
    EXPECT_FALSE(userManagement.ChangeUser({"First", Authority::ProgramSetup}));

    GiveAccount("Second", AllAuthorities);
    EXPECT_FALSE(userManagement.RemoveUser("First")) << "is logged in";
    login.ShowLogin("Signature", LoginState::Signature, nullptr, {});
    for (int tried = 0; tried < MaxFailedLogins; ++tried)
        EXPECT_FALSE(login.EnterPassword("First", "wrong"));
    EXPECT_FALSE(userManagement.RemoveUser("Second")) << "the other one is locked";

    EXPECT_TRUE(userManagement.ChangeUser({"First", AllAuthorities, 7, Password, Password}));
    EXPECT_TRUE(userManagement.RemoveUser("Second"));
    EXPECT_TRUE(AuditTexts().contains("User Second removed."));
    EXPECT_EQ(AuditTexts().filter("User First changed. New password. Validity: 7 days.").size(), 1);
}

TEST_F(UserManagementTest, ABadUserIsRefusedAndLeavesNoTrace)
{
    ASSERT_TRUE(Add("Marie"));
    for (const QString& name : QStringList{"", "  ", " MARIE", "DrovaneView", "Мария", "a\bb", QString(65, 'x')})
        EXPECT_FALSE(Add(name)) << name.toStdString();
    for (const UserDraft& draft : {UserDraft{"Pierre"},
                                   {"Pierre", {}, 0, "7 short", "7 short"},
                                   {"Pierre", {}, 0, Password, "another one"},
                                   {"Pierre", {}, -1, Password, Password}})
        EXPECT_FALSE(userManagement.AddUser(draft));
    EXPECT_THAT(AuditTexts(), testing::ElementsAre("User Marie added. Validity: unlimited. Rights: none."));

    for (int number = 2; number <= 100; ++number)
        ASSERT_TRUE(Add(QString::number(number)));
    EXPECT_FALSE(Add("One too many"));
}

} // namespace
} // namespace dv::security
