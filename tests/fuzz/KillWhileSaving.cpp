// A child process saves one edition of a file after the other and is killed at a random moment. The file must then be
// the last edition that the child had finished, or the one that it was writing.

#include "common/ConfigurationStore.h"
#include "common/SetupFile.h"
#include "formats/ControlFile.h"
#include "method/MethodFile.h"
#include "security/UsersFile.h"
#include "support/FakeBoard.h"
#include "support/Rig.h"
#include "support/SampleRuns.h"

#include <atomic>
#include <csignal>
#include <random>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>

namespace dv {
namespace {

using std::chrono::steady_clock;

constexpr int Kills = 100;

struct KillWhileSaving : testing::Test, test::Rig {
    ~KillWhileSaving() override { ::munmap(&finished, sizeof finished); }

    /// `save` replaces the edition before; `isStored` tells whether the file is that edition, whole.
    void Prove(const std::function<bool(int)>& save, const std::function<bool(int)>& isStored)
    {
        ASSERT_TRUE(save(0));
        int edition = 0, keptOld = 0, drafts = 0;
        for (int kill = 1; kill <= Kills; ++kill) {
            finished = edition;
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                while (save(finished + 1))
                    ++finished;
                ::_exit(EXIT_FAILURE);
            }
            ASSERT_TRUE(KillInASave(child, edition)) << "a save failed before kill " << kill;

            const bool old = isStored(finished);
            ASSERT_TRUE(old || isStored(finished + 1)) << "kill " << kill << " has left neither edition";
            edition = old ? finished.load() : finished + 1;
            keptOld += old;
            drafts += !QDir(folder.AppPath).entryList({".*.saving"}, QDir::Files | QDir::Hidden).isEmpty();
        }
        std::cout << Kills << " kills: " << keptOld << " left the old file (" << drafts << " with a draft beside it), "
                  << Kills - keptOld << " the new one\n";
    }

    bool Holds(const QString& name, const Result<std::string>& bytes) const
    {
        return ReadBytes(name).toStdString() == *bytes;
    }

private:
    /// Times the child's second save, and strikes within the span of two more.
    bool KillInASave(pid_t child, int edition)
    {
        const auto await = [&](int wanted) {
            while (finished < wanted) {
                if (::waitpid(child, nullptr, WNOHANG) != 0)
                    return false;
                std::this_thread::yield();
            }
            return true;
        };
        if (!await(edition + 1))
            return false;
        const auto start = steady_clock::now();
        if (!await(edition + 2))
            return false;
        std::this_thread::sleep_for((steady_clock::now() - start) * std::uniform_real_distribution(0.0, 2.0)(chance));
        ::kill(child, SIGKILL);
        int status = 0;
        return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    /// The last edition whose save has returned. The child shares it.
    std::atomic<int>& finished =
        *new (::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0))
            std::atomic<int>;
    std::mt19937 chance{std::random_device()()};
};

TEST_F(KillWhileSaving, TheSetupFile)
{
    test::FakeBoard board(folder.AppPath);
    ConfigurationStore store(config, settings, folder, board, user, errors);
    const auto make = [&](int edition) {
        config.LastResultFile = QString::number(edition) + ".rfp";
        return config;
    };
    Prove([&](int edition) { return store.SaveConfiguration(SetupSource::SetupFile, make(edition)); },
          [&](int edition) {
              return Holds("DrovaneView.cfg", EncodeSetupFile({ProgramVersion, make(edition)}));
          });
}

TEST_F(KillWhileSaving, TheUsersFile)
{
    // Edition n has n + 1 entries. The even ones also rename the user, and so rewrite the file; the odd ones append.
    const auto nameIn = [](int edition) { return "User " + QString::number(edition / 2); };
    security::UsersFile file(scratch / "Users.usr");
    ASSERT_TRUE(file.Load());
    Prove(
        [&](int edition) {
            const security::AuditEntry entry{"Admin", clock.Now(), std::to_string(edition)};
            return bool(edition % 2 ? file.Append(entry) : file.Commit({{{.Name = nameIn(edition)}}}, entry, {}));
        },
        [&](int edition) {
            return file.Load() && file.EntryCount() == edition + 1 && file.Users().Find(nameIn(edition)) &&
                   file.Entry(edition).Text.Text() == std::to_string(edition);
        });
}

TEST_F(KillWhileSaving, AControlFile)
{
    method::MethodSaver saver(config, folder, user, errors);
    formats::Method stored = test::SampleRun::Purification().File.Method;
    const auto make = [&](int edition) {
        stored.Header.Author = std::to_string(edition);
        return stored;
    };
    Prove([&](int edition) { return saver.SaveTimeControlFile(make(edition), folder.File("A.tcf")); },
          [&](int edition) { return Holds("A.tcf", formats::EncodeControlFile(make(edition))); });
}

TEST_F(KillWhileSaving, AResultFile)
{
    test::SampleRun run = test::SampleRun::Purification();
    const QString path = run.Write(folder.File("Run.rfp"));
    const auto stamp = [](formats::ResultFile& file, int edition) {
        file.SampleInformation = std::to_string(edition);
        return Status();
    };
    Prove(
        [&](int edition) { return bool(results::RewriteResultFile(path, [&](auto& f) { return stamp(f, edition); })); },
        [&](int edition) { return stamp(run.File, edition) && Holds("Run.rfp", EncodeResultFile(run.File)); });
}

} // namespace
} // namespace dv
