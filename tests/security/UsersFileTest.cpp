#include "support/MemoryCeiling.h"
#include "support/SecurityRig.h"

#include <gmock/gmock.h>

#include <sodium.h>

#include <atomic>
#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

/// Runs `work` in a process of its own, which ends without any shut-down, as after a crash.
pid_t InAnotherProgram(const std::function<bool()>& work)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(work() ? EXIT_SUCCESS : EXIT_FAILURE);
    return child;
}

bool Succeeded(pid_t child)
{
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == EXIT_SUCCESS;
}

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
    ASSERT_TRUE(administration.File().IsLoaded());
    EXPECT_EQ(administration.File().Users().Find("Zoë")->FailedLogins, 1);

    // One planted while nothing is kept there is not read through, nor taken for a damaged file.
    QFile::setPermissions(folder.File(FileName), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    administration.AppendAuditTrail("written");
    fs::create_symlink("elsewhere", ToPath(folder.File(beside)));
    user.Texts.clear();
    administration.LoadAdministration();
    ASSERT_TRUE(administration.File().IsLoaded());
    EXPECT_TRUE(user.Texts.isEmpty());
    EXPECT_EQ(AuditTexts().last(), "written");
    EXPECT_EQ(ReadBytes("elsewhere"), "not for the users file");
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
    for (const auto& [head, refusal] :
         {std::pair{QByteArray(12, '\0'), "This is not a users file"},
          std::pair{sound.left(12), "Checksum error in the users"},
          std::pair{sound, "Checksum error: the audit trail is longer than the head of the file allows"}}) {
        Write(FileName, head);
        std::filesystem::resize_file(ToPath(path), std::uintmax_t(3500) << 20);
        const test::MemoryCeiling ceiling(std::uintmax_t(64) << 20);
        EXPECT_EQ(UsersFile(ToPath(path)).Load().Error().Description, refusal);
    }
}

TEST_F(UsersFileTest, AppendedEntriesAreSealedBeforeTheHeadNoLongerAllowsThem)
{
    // The file seals two of its four entries, and at most 100,000 may follow unsealed: these make up the rest.
    constexpr int MostUnsealed = 100'000;
    std::string bytes = sound.toStdString();
    std::array<unsigned char, 32> link{};
    std::memcpy(link.data(), bytes.data() + bytes.size() - link.size(), link.size());
    const std::string entry = formats::Encode(AuditEntry{"Zoë", clock.Now(), "appended"});
    for (int unsealed = 2; unsealed < MostUnsealed; ++unsealed) {
        crypto_generichash_state state;
        crypto_generichash_init(&state, nullptr, 0, link.size());
        crypto_generichash_update(&state, link.data(), link.size());
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(entry.data()), entry.size());
        crypto_generichash_final(&state, link.data(), link.size());
        bytes += entry;
        bytes.append(reinterpret_cast<const char*>(link.data()), link.size());
    }
    Write(FileName, QByteArray::fromStdString(bytes));
    administration.LoadAdministration();
    ASSERT_TRUE(administration.File().IsLoaded());

    administration.AppendAuditTrail("one more");
    administration.LoadAdministration();
    ASSERT_TRUE(administration.File().IsLoaded());
    EXPECT_EQ(administration.File().EntryCount(), 2 + MostUnsealed + 1);
    EXPECT_EQ(AuditTexts().last(), "one more");
}

TEST_F(UsersFileTest, TwoProgramsOfTheFolderKeepEveryEntryAndUserOfTheOther)
{
    // A third program, this one, has read the file before the two began, and writes after them.
    constexpr int Entries = 500, EveryUser = 20;
    const formats::Path path = ToPath(folder.File(FileName));
    auto& ready =
        *new (::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0))
            std::atomic<int>(0);
    const auto program = [&](const std::string& name) {
        return InAnotherProgram([&, name] {
            UsersFile file(path);
            if (!file.Load())
                return false;
            for (++ready; ready < 2;)
                std::this_thread::yield();
            for (int entry = 0; entry < Entries; ++entry) {
                const AuditEntry audit{name, clock.Now(), name + " " + std::to_string(entry)};
                Accounts changed = file.Users();
                changed.UserTable.push_back({.Name = ToQString(name + " " + std::to_string(entry))});
                if (!(entry % EveryUser ? file.Append(audit) : file.Commit(changed, audit, UsersFile::OnFailure::Undo)))
                    return false;
            }
            return static_cast<bool>(file.Save(clock.Now()));
        });
    };
    const pid_t first = program("A"), second = program("B");
    EXPECT_TRUE(Succeeded(first));
    EXPECT_TRUE(Succeeded(second));
    ::munmap(&ready, sizeof ready);
    administration.AppendAuditTrail("after both");
    administration.SaveAdministration();

    UsersFile file(path);
    ASSERT_TRUE(file.Load());
    std::map<std::string, std::vector<int>> entries;
    for (int index = 4; index < file.EntryCount(); ++index) {
        const std::string text = file.Entry(index).Text.Text();
        entries[text.substr(0, text.find(' '))].push_back(std::stoi("0" + text.substr(text.find(' ') + 1)));
    }
    std::vector<int> all(Entries);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(entries["A"], all);
    EXPECT_EQ(entries["B"], all);
    EXPECT_EQ(file.Entry(file.EntryCount() - 1).Text.Text(), "after both");
    EXPECT_EQ(file.Users().UserTable.size(), 2 + 2 * Entries / EveryUser);
    for (int entry = 0; entry < Entries; entry += EveryUser)
        for (const std::string name : {"A ", "B "})
            EXPECT_TRUE(file.Users().Find(ToQString(name + std::to_string(entry)))) << name << entry;
    EXPECT_TRUE(file.Users().Find("Zoë"));
}

TEST_F(UsersFileTest, ChangesOfTwoProgramsToDifferentUsersAreBothKept)
{
    const formats::Path path = ToPath(folder.File(FileName));
    UsersFile other(path), stale(path);
    ASSERT_TRUE(other.Load() && stale.Load());
    Accounts added = other.Users();
    added.UserTable.push_back({.Name = "Marie"});
    added.ServicePassword = "set by the other";
    ASSERT_TRUE(other.Commit(added, {"Admin", clock.Now(), "Marie added"}, UsersFile::OnFailure::Undo));

    // Read before the other's change: this program changes Zoë's rights and removes nobody else.
    Accounts changed = administration.File().Users();
    changed.Find("Zoë")->Rights = Authority::ReportPrinting;
    ASSERT_TRUE(administration.ChangeAccounts(changed, "Zoë changed"));
    ASSERT_TRUE(other.Refresh());

    // A third, also from before, adds another Marie.
    Accounts twice = stale.Users();
    twice.UserTable.push_back({.Name = "MARIE", .Rights = AllAuthorities});
    EXPECT_EQ(
        stale.Commit(twice, {"Admin", clock.Now(), "MARIE added"}, UsersFile::OnFailure::Undo).Error().Description,
        "The user name MARIE is already in use.");

    for (const UsersFile* file : {&administration.File(), static_cast<const UsersFile*>(&other)}) {
        EXPECT_TRUE(file->Users().Find("Marie"));
        EXPECT_EQ(file->Users().Find("Zoë")->Rights, Authority::ReportPrinting);
        EXPECT_EQ(file->Users().ServicePassword.Text(), "set by the other");
        EXPECT_EQ(file->Entry(file->EntryCount() - 2).Text.Text(), "Marie added");
        EXPECT_EQ(file->Entry(file->EntryCount() - 1).Text.Text(), "Zoë changed");
    }
}

TEST_F(UsersFileTest, AUserThatAnotherProgramHasRemovedCannotLogInHere)
{
    UsersFile other(ToPath(folder.File(FileName)));
    ASSERT_TRUE(other.Load());
    Accounts removed = other.Users();
    std::erase_if(removed.UserTable, [](const UserRecord& record) { return record.Name == "Zoë"; });
    ASSERT_TRUE(other.Commit(removed, {"Admin", clock.Now(), "Zoë removed"}, UsersFile::OnFailure::Undo));

    login.ShowLogin("User Login", LoginState::ChangeUser, nullptr, {});
    EXPECT_FALSE(login.EnterPassword("Zoë", Password));
    EXPECT_THAT(AuditTexts().mid(3), ElementsAre("fourth", "Zoë removed", "Login failed: unknown user name."));
}

TEST_F(UsersFileTest, AnEntryWhoseAppendFailsIsBesideTheFileBeforeACrash)
{
    // The file's length is in step, but this program may not write to it: another account's copy of the program.
    const QString path = folder.File(FileName);
    std::filesystem::permissions(scratch.Path(), std::filesystem::perms::all);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const pid_t program = InAnotherProgram([&] {
        UsersFile file(ToPath(path));
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return false;
        return file.Load() && !file.Append({"Zoë", clock.Now(), "waiting"}) && file.KeptBeside();
    });
    ASSERT_TRUE(Succeeded(program));

    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    administration.LoadAdministration();
    EXPECT_THAT(AuditTexts().mid(3), ElementsAre("fourth", "waiting", HasText("taken back")));
}

TEST_F(UsersFileTest, WhileAnotherProgramHoldsTheLockAnEntryWaitsForTheNextWrite)
{
    const int held = ::open(folder.File(FileName + ".lock").toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    administration.AppendAuditTrail("waiting");
    EXPECT_THAT(user.LastText(), HasText("UserAdministration.cfg.lock is held by another program"));
    EXPECT_EQ(ReadBytes(FileName), sound);

    ::close(held);
    administration.AppendAuditTrail("written");
    administration.LoadAdministration();
    EXPECT_THAT(AuditTexts().mid(3), ElementsAre("fourth", "waiting", "written"));
}

TEST_F(UsersFileTest, ALockFileThatIsNoRegularFileIsRefusedAndNothingIsOpenedThroughIt)
{
    namespace fs = std::filesystem;
    const fs::path lock = ToPath(folder.File(FileName + ".lock"));
    const std::function<void()> plant[] = {
        [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); },
        [&] { fs::create_directory(lock); },
        [&] { fs::create_symlink("elsewhere", lock); },
    };
    for (const auto& planted : plant) {
        fs::remove(lock);
        planted();
        administration.LoadAdministration();
        EXPECT_FALSE(administration.File().IsLoaded());
        EXPECT_THAT(user.LastText(), HasText("UserAdministration.cfg.lock is not a regular file"));
        EXPECT_FALSE(fs::exists(ToPath(folder.File("elsewhere"))));
        EXPECT_EQ(ReadBytes(FileName), sound);
    }
}

} // namespace
} // namespace dv::security
