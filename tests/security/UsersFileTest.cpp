#include "support/MemoryCeiling.h"
#include "support/SecurityRig.h"

#include <gmock/gmock.h>

#include <fstream>

namespace dv::security {
namespace {

using test::HasText;
using testing::ElementsAre;

constexpr int EntrySize = 360;
const QString FileName = "UserAdministration.cfg";

/// A file with two users, two sealed entries and two that were only appended.
struct UsersFileTest : testing::Test, test::SecurityRig {
    UsersFileTest()
    {
        administration.AppendAuditTrail("first");
        LogInAs("Zoë", Authority::Reintegration);
        administration.AppendAuditTrail("third");
        administration.AppendAuditTrail("fourth");
        firstAuditEntry = 0;
        sound = ReadBytes(FileName);
    }

    bool Loads(const QByteArray& bytes) const
    {
        QFile copy(folder.File("copy.cfg"));
        EXPECT_TRUE(copy.open(QIODevice::WriteOnly) && copy.write(bytes) == bytes.size() && copy.flush());
        return static_cast<bool>(UsersFile(ToPath(copy.fileName())).Load());
    }

    QByteArray sound;
};

TEST_F(UsersFileTest, EverythingIsThereAfterARestartWithoutAShutDown)
{
    administration.LoadAdministration();

    EXPECT_THAT(AuditTexts(), ElementsAre("first", "Accounts of the rig", "third", "fourth"));
    EXPECT_EQ(administration.File().Entry(3).UserName.Text(), "Zoë");
    EXPECT_EQ(administration.File().Entry(3).Time, clock.Now());
    EXPECT_FALSE(administration.Holds(Authority::Reintegration));
    login.ShowLogin("User Login", LoginState::StartUp, nullptr, {});
    AnswerLogin("ZOË");
    EXPECT_TRUE(administration.Holds(Authority::Reintegration));
    EXPECT_FALSE(administration.Holds(Authority::ProgramSetup));
    EXPECT_TRUE(user.Texts.isEmpty());
}

TEST_F(UsersFileTest, AnEntryOnlyAddsItsOwnBytes)
{
    clock.Advance(std::chrono::minutes(1));
    administration.AppendAuditTrail(QString(300, 'x'));

    EXPECT_EQ(ReadBytes(FileName).chopped(EntrySize), sound);
    EXPECT_EQ(AuditTexts().last(), QString(256, 'x'));
}

TEST_F(UsersFileTest, AChangedByteAnywhereBeforeTheLastEntryIsDetected)
{
    ASSERT_TRUE(Loads(sound));
    for (qsizetype at = 0; at < sound.size() - EntrySize; ++at) {
        QByteArray changed = sound;
        changed[at] = static_cast<char>(changed[at] ^ 1);
        ASSERT_FALSE(Loads(changed)) << at;
    }
}

TEST_F(UsersFileTest, MovedAndMissingEntriesAreDetected)
{
    const QByteArray head = sound.chopped(qsizetype{4} * EntrySize);
    const auto entry = [&](int index) { return sound.mid(head.size() + qsizetype{index} * EntrySize, EntrySize); };
    EXPECT_FALSE(Loads(head + entry(1) + entry(0) + entry(2) + entry(3)));
    EXPECT_FALSE(Loads(head + entry(0) + entry(1) + entry(3) + entry(2)));
    EXPECT_FALSE(Loads(head + entry(0) + entry(2) + entry(3)));
    EXPECT_FALSE(Loads(head + entry(0)));
    EXPECT_FALSE(Loads({}));

    administration.SaveAdministration();
    QByteArray sealed = ReadBytes(FileName);
    EXPECT_FALSE(Loads(sealed.chopped(EntrySize)));
    EXPECT_FALSE(Loads(sealed.chopped(1)));
    EXPECT_FALSE(Loads(sealed.replace("fourth", "forged")));
}

TEST_F(UsersFileTest, ATornLastEntryIsDroppedAndLogged)
{
    const QByteArray before = sound.chopped(EntrySize);
    for (const QByteArray& torn : {sound.chopped(100), before + QByteArray(EntrySize, '\0')}) {
        Write(FileName, torn);
        administration.LoadAdministration();
        administration.AppendAuditTrail("after the cut");
        administration.LoadAdministration();

        EXPECT_THAT(
            AuditTexts().mid(2),
            ElementsAre("third", "The last audit trail entry was incomplete and has been dropped.", "after the cut"));
    }
    EXPECT_EQ(LoggedErrors().count("was incomplete"), 2);
    EXPECT_TRUE(user.Texts.isEmpty());
}

TEST_F(UsersFileTest, ADamagedFileIsLeftAloneAndLetsNobodyIn)
{
    const QByteArray damaged = QByteArray(sound).replace("third", "3rd  ");
    Write(FileName, damaged);
    administration.LoadAdministration();
    EXPECT_TRUE(user.LastText().endsWith("(Checksum error in audit trail entry 3)"));

    login.ShowLogin("User Login", LoginState::StartUp, nullptr, {});
    EXPECT_FALSE(login.EnterPassword("Admin", Password));
    EXPECT_TRUE(login.Pending());
    EXPECT_FALSE(administration.CheckAuthority(Authority::UserAdministration));
    EXPECT_FALSE(userManagement.AddUser({"Eve", AllAuthorities, 0, Password, Password}));
    protocol.AddToProtocol("Manual Autozero");
    administration.SaveAdministration();
    EXPECT_EQ(ReadBytes(FileName), damaged);
}

TEST_F(UsersFileTest, WhileTheFileCannotBeWrittenEntriesWaitAndUserChangesFail)
{
    administration.SetCurrentUser("Admin");
    QFile::remove(folder.File(FileName));
    QDir().mkpath(folder.File(FileName));
    administration.AppendAuditTrail("waiting");
    EXPECT_TRUE(user.LastText().startsWith("Error while saving UserAdministration.cfg"));
    EXPECT_FALSE(userManagement.RemoveUser("Zoë"));

    QDir().rmdir(folder.File(FileName));
    administration.AppendAuditTrail("written");
    administration.LoadAdministration();
    EXPECT_THAT(AuditTexts().mid(3), ElementsAre("fourth", "waiting", "written"));
    EXPECT_TRUE(administration.File().Users().Find("Zoë"));
}

TEST_F(UsersFileTest, AnEntryThatTheFileCannotTakeIsBesideItBeforeACrash)
{
    QFile::remove(folder.File(FileName));
    QDir().mkpath(folder.File(FileName));
    administration.AppendAuditTrail("waiting");

    // The program ends without a shut-down, and the file is back as it was.
    QDir().rmdir(folder.File(FileName));
    Write(FileName, sound);
    administration.LoadAdministration();
    EXPECT_THAT(AuditTexts().mid(3), ElementsAre("fourth", "waiting", HasText("taken back")));
}

TEST_F(UsersFileTest, ALongerFileBesideWhoseTrailPartsFromTheFilesIsNotTaken)
{
    const QString beside = FileName + ".unsaved";
    Write(FileName, sound.chopped(EntrySize));
    administration.LoadAdministration();
    administration.AppendAuditTrail("another fourth");
    administration.AppendAuditTrail("fifth");
    const QByteArray parted = ReadBytes(FileName);
    Write(FileName, sound);
    Write(beside, parted);

    administration.LoadAdministration();
    EXPECT_FALSE(administration.File().IsLoaded());
    EXPECT_THAT(user.LastText(), HasText("its audit trail does not continue that of " + FileName));
    administration.SaveAdministration();
    EXPECT_EQ(ReadBytes(FileName), sound);
    EXPECT_EQ(ReadBytes(beside), parted);
}

TEST_F(UsersFileTest, WhatTheFileCannotTakeWaitsBesideItUntilItCan)
{
    const QString beside = FileName + ".unsaved";
    const auto failLogins = [&](int times) {
        login.ShowLogin("User Login", LoginState::ChangeUser, nullptr, {});
        for (int done = 0; done < times; ++done)
            EXPECT_FALSE(login.EnterPassword("Zoë", "wrong-password"));
        login.Cancel();
    };
    QFile::setPermissions(folder.File(FileName), QFileDevice::ReadOwner);
    failLogins(2);
    administration.LoadAdministration(); // as after a crash
    EXPECT_EQ(administration.File().Users().Find("Zoë")->FailedLogins, 2);

    failLogins(1);
    administration.SaveAdministration();
    EXPECT_THAT(user.LastText(), HasText("kept in UserAdministration.cfg.unsaved"));
    administration.LoadAdministration();
    EXPECT_EQ(administration.File().Users().Find("Zoë")->FailedLogins, 3);
    EXPECT_THAT(AuditTexts().mid(4),
                ElementsAre("Login failed: wrong password.", "Login failed: wrong password.", HasText("taken back"),
                            "Login failed: wrong password.", HasText("taken back")));

    const QByteArray older = ReadBytes(beside);
    QFile::setPermissions(folder.File(FileName), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    administration.AppendAuditTrail("written");
    EXPECT_FALSE(FileExists(folder.File(beside)));
    Write(beside, older);
    administration.LoadAdministration();
    EXPECT_FALSE(FileExists(folder.File(beside))) << "one that the file has taken since goes";
    EXPECT_EQ(administration.File().Users().Find("Zoë")->FailedLogins, 3);
    EXPECT_EQ(AuditTexts().last(), "written");
}

TEST_F(UsersFileTest, AFileBesideThatDoesNotContinueTheTrailLetsNobodyIn)
{
    const QString beside = FileName + ".unsaved";
    administration.AppendAuditTrail("fifth");
    const QByteArray longer = ReadBytes(FileName);
    Write(FileName, sound.chopped(EntrySize));
    administration.LoadAdministration();
    administration.AppendAuditTrail("another fourth");
    const QByteArray main = ReadBytes(FileName);
    for (const QByteArray& kept : {sound, longer}) {
        Write(beside, kept);
        administration.LoadAdministration();
        EXPECT_FALSE(administration.File().IsLoaded());
        EXPECT_THAT(user.LastText(), HasText("UserAdministration.cfg.unsaved"));
        administration.SaveAdministration();
        EXPECT_EQ(ReadBytes(FileName), main);
        EXPECT_EQ(ReadBytes(beside), kept);
    }
}

TEST_F(UsersFileTest, ALinkPlantedBesideTheFileReceivesNothing)
{
    namespace fs = std::filesystem;
    const QString beside = FileName + ".unsaved";
    Write("elsewhere", "not for the users file");
    fs::create_symlink("elsewhere", ToPath(folder.File(beside)));
    QFile::setPermissions(folder.File(FileName), QFileDevice::ReadOwner | QFileDevice::ReadGroup);

    login.ShowLogin("User Login", LoginState::ChangeUser, nullptr, {});
    EXPECT_FALSE(login.EnterPassword("Zoë", "wrong-password"));
    login.Cancel();
    EXPECT_EQ(ReadBytes("elsewhere"), "not for the users file");
    EXPECT_FALSE(fs::is_symlink(ToPath(folder.File(beside))));
    EXPECT_EQ(fs::status(ToPath(folder.File(beside))).permissions(), fs::perms(0440));
    administration.LoadAdministration();
    EXPECT_EQ(administration.File().Users().Find("Zoë")->FailedLogins, 1);
}

TEST_F(UsersFileTest, ADamagedFileBesideIsSetAsideAndTheUsersFileStaysInForce)
{
    const QString beside = FileName + ".unsaved";
    struct Case {
        QByteArray Kept;
        QString Damage;
    };
    const Case cases[] = {
        {sound.chopped(2 * EntrySize + 100), "Checksum error in audit trail entry 2"},
        {sound.chopped(100), "the last audit trail entry is incomplete"},
        {"junk", "This is not a users file"},
    };
    for (int number = 1; const Case& given : cases) {
        Write(beside, given.Kept);
        user.Texts.clear();
        administration.LoadAdministration();
        ASSERT_TRUE(administration.File().IsLoaded()) << given.Damage;
        const QString aside = beside + ".damaged" + (number == 1 ? "" : " " + QString::number(number));
        EXPECT_EQ(ReadBytes(aside), given.Kept);
        EXPECT_FALSE(FileExists(folder.File(beside)));
        ASSERT_EQ(user.Texts.size(), 1);
        EXPECT_EQ(user.LastText(), beside + " is damaged and has been set aside as " + aside + ".\r" + FileName +
                                       " is in force as it stands.\r(" + given.Damage + ")");
        EXPECT_THAT(LoggedErrors(), HasText(given.Damage));
        EXPECT_THAT(AuditTexts().mid(2, 2), ElementsAre("third", "fourth"));
        ++number;
    }
    login.ShowLogin("User Login", LoginState::StartUp, nullptr, {});
    EXPECT_TRUE(login.EnterPassword("Admin", Password));
}

TEST_F(UsersFileTest, HoweverManyFilesHaveBeenSetAsideTheNextIsToo)
{
    const QString beside = FileName + ".unsaved";
    for (int number = 1; number <= 999; ++number)
        std::ofstream(ToPath(folder.File(beside + ".damaged" + (number == 1 ? "" : " " + QString::number(number)))));
    Write(beside, "junk");
    administration.LoadAdministration();
    ASSERT_TRUE(administration.File().IsLoaded());
    EXPECT_EQ(ReadBytes(beside + ".damaged 1000"), "junk");
    EXPECT_THAT(user.LastText(), HasText("has been set aside as " + beside + ".damaged 1000"));
    login.ShowLogin("User Login", LoginState::StartUp, nullptr, {});
    EXPECT_TRUE(login.EnterPassword("Admin", Password));
}

TEST_F(UsersFileTest, AFileOfGigabytesIsJudgedByItsUsersBeforeItsTrailIsRead)
{
    const QString path = folder.File(FileName);
    for (const auto& [head, refusal] : {std::pair{QByteArray(12, '\0'), "This is not a users file"},
                                        std::pair{sound.left(12), "Checksum error in the users"}}) {
        Write(FileName, head);
        std::filesystem::resize_file(ToPath(path), std::uintmax_t(3500) << 20);
        const test::MemoryCeiling ceiling(std::uintmax_t(64) << 20);
        EXPECT_EQ(UsersFile(ToPath(path)).Load().Error().Description, refusal);
    }
}

} // namespace
} // namespace dv::security
