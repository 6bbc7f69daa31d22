#include "support/SecurityRig.h"

#include <gmock/gmock.h>

namespace dv::security {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

struct LoginTest : testing::Test, test::SecurityRig {
    void Begin(LoginState state)
    {
        outcome.reset();
        login.ShowLogin("Caption", state, nullptr, [this](const LoginOutcome& reached) { outcome = reached; });
    }

    /// A whole change of user, given up if the password alone does not do it.
    bool GetsIn(const QString& name, const QString& password = Password)
    {
        Begin(LoginState::ChangeUser);
        std::ignore = login.EnterPassword(name, password);
        login.Cancel();
        return test::Held(outcome).LoginPassed;
    }

    void Fail(const QString& name, int times)
    {
        for (int done = 0; done < times; ++done)
            EXPECT_FALSE(GetsIn(name, "wrong-password"));
    }

    std::optional<LoginOutcome> outcome;
};

TEST_F(LoginTest, TheBuiltInAccountNeedsNoLoginAndCannotLockOrSign)
{
    for (const auto& [state, passes] : {std::pair{LoginState::StartUp, true},
                                        {LoginState::ChangeUser, true},
                                        {LoginState::Keylock, false},
                                        {LoginState::Signature, false}}) {
        Begin(state);
        EXPECT_EQ(test::Held(outcome).LoginPassed, passes);
        EXPECT_FALSE(login.Pending());
    }
    EXPECT_EQ(user.Texts.size(), 2);
    EXPECT_EQ(administration.CurrentUserName(), "DROVANEVIEW");
    EXPECT_TRUE(administration.CheckAuthority(Authority::ProgramSetup));
    EXPECT_TRUE(AuditTexts().isEmpty());
}

TEST_F(LoginTest, EveryRightsCheckIsRecordedAndARefusalShown)
{
    LogInAs("Marie", Authority::ProgramSetup);
    EXPECT_TRUE(administration.CheckAuthority(Authority::ProgramSetup));
    EXPECT_FALSE(administration.CheckAuthority(Authority::ManualDeviceControl));
    administration.SetCurrentUser("Admin");
    EXPECT_TRUE(administration.CheckAuthority(Authority::ManualDeviceControl));

    EXPECT_THAT(AuditTexts(), ElementsAre("Access to program setup granted.", "Access to manual device control denied!",
                                          "Access to manual device control granted."));
    EXPECT_THAT(user.Texts, ElementsAre("You have no permission to Manual Device Control !"));
    EXPECT_EQ(user.Messages.back().Icon, Severity::Warning);
}

TEST_F(LoginTest, FiveFailuresInARowLockUntilAnAdministratorSetsAPassword)
{
    GiveAccount("Marie", {});
    for (int round = 0; round < 2; ++round) {
        Fail("Marie", 4);
        EXPECT_TRUE(GetsIn("Marie"));
    }
    Fail("Marie", 5);
    administration.LoadAdministration();
    clock.Advance(24h);
    EXPECT_FALSE(GetsIn("Marie"));

    ASSERT_TRUE(GetsIn("Admin"));
    EXPECT_TRUE(userManagement.ChangeUser({"Marie", Authority::Reintegration}));
    EXPECT_FALSE(GetsIn("Marie"));
    EXPECT_TRUE(userManagement.ChangeUser({"Marie", {}, 0, "handed-out", "handed-out"}));
    Begin(LoginState::ChangeUser);
    EXPECT_TRUE(login.EnterPassword("Marie", "handed-out"));
    EXPECT_EQ(test::Held(login.Pending()).Step, LoginStep::NewPassword);
}

TEST_F(LoginTest, TheLastAdministratorWaitsInsteadOfBeingLocked)
{
    GiveAccount("First", AllAuthorities);
    GiveAccount("Last", AllAuthorities);
    Fail("First", 5);
    Fail("Last", 5);
    clock.Advance(30s);
    Fail("Last", 1);
    clock.Advance(29s);
    EXPECT_FALSE(GetsIn("Last"));

    Login restarted(administration, passwords, clock, user);
    restarted.ShowLogin("User Login", LoginState::StartUp, nullptr, {});
    EXPECT_FALSE(restarted.EnterPassword("Last", Password));

    clock.Advance(1s);
    EXPECT_TRUE(GetsIn("Last"));
    EXPECT_FALSE(GetsIn("First"));
}

TEST_F(LoginTest, ARefusalGivesNothingAwayAndNoPasswordIsStored)
{
    GiveAccount("Locked", {});
    Fail("Locked", 5);
    Begin(LoginState::ChangeUser);
    const std::string unknown = login.EnterPassword(Password, "wrong-password").Error().Description;
    EXPECT_EQ(login.EnterPassword("Admin", "wrong-password").Error().Description, unknown);
    EXPECT_EQ(login.EnterPassword("Locked", Password).Error().Description, unknown);
    EXPECT_EQ(login.EnterPassword("DROVANEVIEW", "").Error().Description, unknown);

    EXPECT_EQ(AuditTexts().filter("Login failed").size(), 9);
    const QString stored = ReadText("UserAdministration.cfg");
    EXPECT_EQ(stored.count("$argon2id$"), 2);
    EXPECT_FALSE(stored.contains(Password) || stored.contains("wrong-password"));
}

TEST_F(LoginTest, AnUnknownNameIsBlamedOnNobodyAndNotStored)
{
    LogInAs("Marie", {});
    Begin(LoginState::Keylock);
    EXPECT_FALSE(login.EnterPassword("typed-in-the-wrong-box", Password));

    const AuditEntry& entry = administration.File().Entry(administration.File().EntryCount() - 1);
    EXPECT_EQ(entry.Text.Text(), "Login failed: unknown user name.");
    EXPECT_EQ(entry.UserName.Text(), "");
    EXPECT_FALSE(ReadText("UserAdministration.cfg").contains("typed-in-the-wrong-box"));
}

TEST_F(LoginTest, AnExpiredPasswordMustBeReplacedByAnotherGoodOne)
{
    LogInAs("Admin", AllAuthorities);
    GiveAccount("Marie", {});
    ASSERT_TRUE(userManagement.ChangeUser({"Marie", {}, 30}));
    clock.Advance(30 * 24h - 1min);
    EXPECT_TRUE(GetsIn("Marie"));
    clock.Advance(2min);
    EXPECT_TRUE(GetsIn("Admin"));
    EXPECT_FALSE(GetsIn("Marie"));
    EXPECT_EQ(administration.CurrentUserName(), "Admin");

    Begin(LoginState::ChangeUser);
    EXPECT_FALSE(login.EnterNewPassword("no-login", "no-login"));
    AnswerLogin("Marie");
    EXPECT_FALSE(login.EnterNewPassword("7 short", "7 short"));
    EXPECT_FALSE(login.EnterNewPassword("polonium", "Polonium"));
    EXPECT_FALSE(login.EnterNewPassword(Password, Password));
    EXPECT_TRUE(login.EnterNewPassword("polonium", "polonium"));
    EXPECT_EQ(administration.CurrentUserName(), "Marie");
    EXPECT_FALSE(GetsIn("Marie"));
    EXPECT_TRUE(GetsIn("Marie", "polonium"));
}

TEST_F(LoginTest, ASignatureNamesTheSignerAndLeavesTheCurrentUser)
{
    GiveAccount("Pierre", {});
    LogInAs("Marie", {});
    Begin(LoginState::Signature);
    EXPECT_FALSE(login.EnterPassword("Pierre", Password, QString(93, 'x')));
    AnswerLogin("pierre", "batch released");

    EXPECT_TRUE(test::Held(outcome).LoginPassed);
    EXPECT_EQ(test::Held(outcome).Signature, "Pierre: batch released");
    EXPECT_EQ(administration.CurrentUserName(), "Marie");
    EXPECT_THAT(AuditTexts(), ElementsAre("Login for a signature: batch released"));
}

TEST_F(LoginTest, OnlyALoginEndsTheKeylockAndMakesItsUserCurrent)
{
    GiveAccount("Pierre", {});
    LogInAs("Marie", {});
    std::vector<bool> told;
    QObject::connect(&login, &Login::KeylockChanged, [&](bool active) { told.push_back(active); });
    login.ShowLogin("Keylock deactivation", LoginState::Keylock, nullptr, {});
    login.Cancel();
    Begin(LoginState::EnterServicePassword);
    EXPECT_FALSE(test::Held(outcome).LoginPassed);
    EXPECT_TRUE(login.KeylockActive());

    AnswerLogin("Pierre");
    EXPECT_THAT(told, ElementsAre(true, false));
    EXPECT_EQ(administration.CurrentUserName(), "Pierre");
}

TEST_F(LoginTest, TheServiceLoginFailsUntilAnAdministratorHasSetItsPassword)
{
    LogInAs("Admin", AllAuthorities);
    Begin(LoginState::EnterServicePassword);
    EXPECT_FALSE(login.EnterServicePassword(""));
    EXPECT_TRUE(userManagement.SetServicePassword("lamp-service", "lamp-service"));
    administration.LoadAdministration();
    EXPECT_FALSE(login.EnterServicePassword(Password));
    EXPECT_FALSE(login.EnterPassword("Admin", Password));
    EXPECT_FALSE(outcome);
    EXPECT_TRUE(login.EnterServicePassword("lamp-service"));
    EXPECT_TRUE(test::Held(outcome).LoginPassed);
}

TEST_F(LoginTest, TheOutcomeIsDroppedWhenWhoeverAskedIsGone)
{
    GiveAccount("Marie", {});
    auto window = std::make_unique<QObject>();
    login.ShowLogin("Signature", LoginState::Signature, window.get(), [](const LoginOutcome&) { ADD_FAILURE(); });
    window.reset();
    AnswerLogin("Marie");
    EXPECT_FALSE(login.Pending());
}

} // namespace
} // namespace dv::security
