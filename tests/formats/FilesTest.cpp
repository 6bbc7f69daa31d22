#include "formats/ControlFile.h"
#include "formats/IniFile.h"
#include "formats/SequenceFile.h"
#include "support/MemoryCeiling.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dv::formats {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t Any = std::numeric_limits<std::uintmax_t>::max();

TEST(Files, AreFoundWithBackslashesAndInAnyCase)
{
    const test::ScratchFolder folder;
    fs::create_directory(folder / "Data");
    ASSERT_TRUE(ReplaceFile(folder / "data/Run.rfp", "one"));
    ASSERT_TRUE(AppendToFile(folder / "DATA\\RUN.RFP", " two"));
    EXPECT_EQ(*ReadFile(folder / "Data/Run.rfp", Any), "one two");
    EXPECT_EQ(ReadFile(folder / "Data/Other.rfp", Any).Error().Description, "File not found");
    EXPECT_FALSE(ReadFile(folder / "Data", Any));
}

TEST(Files, AFailedReplacementLeavesNoTrace)
{
    const test::ScratchFolder folder;
    ASSERT_TRUE(ReplaceFile(folder / "frozen", "old"));
    fs::permissions(folder / "frozen", fs::perms::owner_read);
    fs::create_directory(folder / "folder");

    EXPECT_FALSE(ReplaceFile(folder / "frozen", "new"));
    EXPECT_FALSE(ReplaceFile(folder / "folder", "new"));
    EXPECT_FALSE(ReplaceFile(folder / "missing/file", "new"));
    EXPECT_EQ(*ReadFile(folder / "frozen", Any), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 2);
}

TEST(Files, AReplacedFileKeepsItsModeAndALinkAtItsNameIsReplacedNotWrittenThrough)
{
    // No single umask gives a new file both modes.
    for (const auto mode : {fs::perms(0640), fs::perms(0604)}) {
        const test::ScratchFolder folder;
        fs::create_directory(folder / "data");
        ASSERT_TRUE(ReplaceFile(folder / "data/Real.ini", "old"));
        fs::permissions(folder / "data/Real.ini", mode);
        fs::create_symlink("data/Real.ini", folder / "Link.ini");

        ASSERT_TRUE(ReplaceFile(folder / "data/Real.ini", "new"));
        EXPECT_EQ(fs::status(folder / "data/Real.ini").permissions(), mode);
        ASSERT_TRUE(ReplaceFile(folder / "Link.ini", "at the link's name"));
        EXPECT_FALSE(fs::is_symlink(folder / "Link.ini"));
        EXPECT_EQ(*ReadFile(folder / "Link.ini", Any), "at the link's name");
        EXPECT_EQ(*ReadFile(folder / "data/Real.ini", Any), "new");
        EXPECT_EQ(fs::status(folder / "data/Real.ini").permissions(), mode);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder / "data"), {}), 1);
    }
}

/// A file may grow only so far while it lives; a write beyond the limit fails with EFBIG instead of a signal.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uintmax_t bytes) : oldHandler(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &old);
        const rlimit limit{static_cast<rlim_t>(bytes), old.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }

private:
    rlimit old{};
    void (*oldHandler)(int);
};

Status WriteNew(const Path& path, std::string_view bytes)
{
    const Result<Published> written = WriteFile(Destination::Refuse(path), std::span(&bytes, 1));
    return written ? Status() : Status(written.Error());
}

TEST(Files, ANewFileTakesNoNameThatIsTaken)
{
    const test::ScratchFolder folder;
    ASSERT_TRUE(WriteNew(folder / "Run0001.rfp", "mine"));

    fs::create_symlink("nowhere", folder / "Dangling.rfp");
    for (const char* const taken : {"Run0001.rfp", "RUN0001.RFP", "Dangling.rfp"}) {
        const Status refused = WriteNew(folder / taken, "theirs");
        ASSERT_FALSE(refused) << taken;
        EXPECT_TRUE(IsNameTaken(refused.Error())) << taken;
    }
    EXPECT_EQ(*ReadFile(folder / "Run0001.rfp", Any), "mine");
    EXPECT_FALSE(fs::exists(folder / "nowhere"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 2) << "no draft is left";
    EXPECT_FALSE(IsNameTaken(WriteNew(folder / "missing/Run.rfp", "x").Error()));
}

TEST(Files, OfProgramsThatWriteOneNewFileAtOnceOnlyOneGetsIt)
{
    const test::ScratchFolder folder;
    constexpr int Writers = 8;
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> writers;
    for (int writer = 0; writer < Writers; ++writer) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(start[1]);
            char go = 0;
            [[maybe_unused]] const ssize_t got = ::read(start[0], &go, 1);
            const std::string bytes(100000, static_cast<char>('a' + writer));
            const Status written = WriteNew(folder / "Run0001.rfp", bytes);
            ::_exit(written ? 0 : IsNameTaken(written.Error()) ? 1 : 2);
        }
        writers.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]); // Every writer starts now.
    int winners = 0;
    for (const pid_t writer : writers) {
        int status = 0;
        ::waitpid(writer, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 2);
        winners += WEXITSTATUS(status) == 0;
    }
    EXPECT_EQ(winners, 1);
    const std::string bytes = *ReadFile(folder / "Run0001.rfp", Any);
    ASSERT_EQ(bytes.size(), 100000u);
    EXPECT_EQ(bytes, std::string(bytes.size(), bytes[0])) << "whole, and of one writer";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);
}

TEST(Files, AWriteThatStopsPartWayLeavesTheFileAsItWas)
{
    const test::ScratchFolder folder;
    const std::string before = "first line\r\n";
    ASSERT_TRUE(ReplaceFile(folder / "Daily.log", before));
    {
        const FileSizeLimit limit(before.size() + 10);
        for (const Durability durability : {Durability::Cached, Durability::OnDisk})
            EXPECT_FALSE(AppendToFile(folder / "Daily.log", std::string(100, 'x'), durability));
        EXPECT_FALSE(ReplaceFile(folder / "Daily.log", std::string(100, 'y')));
    }
    EXPECT_EQ(*ReadFile(folder / "Daily.log", Any), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);
}

/// The draft that a write of `name` in `folder` begins with.
fs::path DraftName(const fs::path& folder, const std::string& name)
{
    return folder / ("." + name + "." + std::to_string(::getpid()) + ".saving");
}

TEST(Files, AFileMayTakeThePermissionsOfAnother)
{
    const test::ScratchFolder folder;
    ASSERT_TRUE(ReplaceFile(folder / "model", ""));
    fs::permissions(folder / "model", fs::perms(0604));
    ASSERT_TRUE(ReplaceFile(folder / "beside", "old"));
    fs::permissions(folder / "beside", fs::perms(0400));

    const std::string_view bytes = "new";
    ASSERT_TRUE(WriteFile(Destination::Replace(folder / "beside"), std::span(&bytes, 1), {}, folder / "model"));
    EXPECT_EQ(*ReadFile(folder / "beside", Any), "new");
    EXPECT_EQ(fs::status(folder / "beside").permissions(), fs::perms(0604));
}

/// What someone else may have put under a name that a write is about to use. Each leaves `folder / "older"`, a file
/// that must keep its bytes, and returns a check that the thing is as it was.
struct Planted {
    const char* What;
    std::function<void(const fs::path& at, const fs::path& older)> Plant;
    std::function<bool(const fs::path& at)> Unchanged;
};

const std::vector<Planted>& ThingsPlanted()
{
    static const std::vector<Planted> things{
        {"a named pipe", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0); },
         [](const fs::path& at) { return fs::is_fifo(fs::symlink_status(at)); }},
        {"a hard link", [](const fs::path& at, const fs::path& older) { fs::create_hard_link(older, at); },
         [](const fs::path& at) { return fs::hard_link_count(at) == 2; }},
        {"a symbolic link", [](const fs::path& at, const fs::path& older) { fs::create_symlink(older, at); },
         [](const fs::path& at) { return fs::is_symlink(at); }},
        {"a dangling link", [](const fs::path& at, const fs::path&) { fs::create_symlink("nowhere", at); },
         [](const fs::path& at) { return fs::is_symlink(at); }},
        {"a folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); },
         [](const fs::path& at) { return fs::is_directory(fs::symlink_status(at)); }},
    };
    return things;
}

TEST(Files, WhateverLiesUnderADraftsNameIsLeftAloneAndNeverWaitedOn)
{
    const std::string_view bytes = "new run";
    const std::vector<std::pair<const char*, std::function<Destination(const fs::path&)>>> policies{
        {"replace", [](const fs::path& folder) { return Destination::Replace(folder / "Demo.rfp"); }},
        {"refuse", [](const fs::path& folder) { return Destination::Refuse(folder / "Demo.rfp"); }},
        {"next free",
         [](const fs::path& folder) {
             return Destination::NextFree({[folder](int n) {
                 return folder / (n == 1 ? std::string("Demo.rfp") : "Demo " + std::to_string(n) + ".rfp");
             }});
         }},
    };
    for (const Planted& thing : ThingsPlanted()) {
        for (const auto& [policy, destination] : policies) {
            SCOPED_TRACE(std::string(thing.What) + ", " + policy);
            const test::ScratchFolder folder;
            ASSERT_TRUE(ReplaceFile(folder / "older", "older run"));
            const fs::path draft = DraftName(folder.Path(), "Demo.rfp");
            thing.Plant(draft, folder / "older");

            const Result<Published> written = WriteFile(destination(folder.Path()), std::span(&bytes, 1));
            ASSERT_TRUE(written) << written.Error().Description;
            EXPECT_EQ(written->Name, folder / "Demo.rfp");
            EXPECT_EQ(*ReadFile(folder / "Demo.rfp", Any), "new run");
            EXPECT_EQ(*ReadFile(folder / "older", Any), "older run");
            EXPECT_TRUE(thing.Unchanged(draft));
            EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 3) << "no other draft is left";
        }
    }
}

TEST(Files, AReplacedNameNeverLeadsTheWriteElsewhere)
{
    for (const Planted& thing : ThingsPlanted()) {
        SCOPED_TRACE(thing.What);
        const test::ScratchFolder folder;
        ASSERT_TRUE(ReplaceFile(folder / "older", "older run"));
        thing.Plant(folder / "Fixed.rfp", folder / "older");

        const Status written = ReplaceFile(folder / "Fixed.rfp", "new run");
        EXPECT_EQ(*ReadFile(folder / "older", Any), "older run");
        if (fs::is_directory(fs::symlink_status(folder / "Fixed.rfp"))) {
            EXPECT_FALSE(written);
            EXPECT_TRUE(fs::is_empty(folder / "Fixed.rfp"));
        } else {
            ASSERT_TRUE(written) << written.Error().Description;
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "Fixed.rfp")));
            EXPECT_EQ(*ReadFile(folder / "Fixed.rfp", Any), "new run");
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 2) << "no draft is left";
    }
}

TEST(Files, ANewFileIsMadeOnlyWhereNothingHasItsName)
{
    const test::ScratchFolder folder;
    ASSERT_TRUE(ReplaceFile(folder / "older", "older run"));
    for (const Planted& thing : ThingsPlanted()) {
        SCOPED_TRACE(thing.What);
        const fs::path at = folder / thing.What;
        thing.Plant(at, folder / "older");
        const Result<FileDescriptor> made = CreateNewFile(at);
        ASSERT_FALSE(made);
        EXPECT_TRUE(IsNameTaken(made.Error()));
        EXPECT_TRUE(thing.Unchanged(at));
    }
    // Nor does an append wait on a pipe that nobody reads.
    EXPECT_FALSE(AppendToFile(folder / "a named pipe", "entry"));
    EXPECT_EQ(*ReadFile(folder / "older", Any), "older run");
    const Result<FileDescriptor> made = CreateNewFile(folder / "Run0001(1).tmp");
    ASSERT_TRUE(made);
    EXPECT_EQ(::write(made->Get(), "1234", 4), 4);
    EXPECT_EQ(*ReadFile(folder / "Run0001(1).tmp", Any), "1234");
}

TEST(Files, ThereIsAlwaysAFreeNameHoweverManyAreTaken)
{
    const test::ScratchFolder folder;
    const auto aside = [&](int n) {
        return folder / ("Users.cfg.damaged" + (n == 1 ? std::string() : " " + std::to_string(n)));
    };
    for (int n = 1; n <= 1000; ++n)
        std::ofstream(aside(n)) << n;
    ASSERT_TRUE(ReplaceFile(folder / "Users.cfg", "damaged"));

    const Result<Published> moved = MoveFile(folder / "Users.cfg", Destination::NextFree({aside}));
    ASSERT_TRUE(moved) << moved.Error().Description;
    EXPECT_EQ(moved->Name, aside(1001));
    EXPECT_EQ(moved->Number, 1001);
    EXPECT_EQ(*ReadFile(aside(1001), Any), "damaged");
    EXPECT_EQ(*ReadFile(aside(1000), Any), "1000");
    EXPECT_FALSE(fs::exists(folder / "Users.cfg"));
}

TEST(Files, ANameIsShortenedToFitAtTheEndOfACharacter)
{
    EXPECT_EQ(FittingName("Run_", "0001.rfp"), "Run_0001.rfp");
    const std::string ending = " 2026-03-02 101500.rfp";
    for (const std::string& stem : {std::string(300, 'a'), [] {
                                        std::string accented;
                                        for (int i = 0; i < 150; ++i)
                                            accented += "\xC3\xA9"; // é, in two bytes
                                        return accented;
                                    }()}) {
        const std::string name = FittingName(stem, ending);
        EXPECT_LE(name.size(), LongestName);
        EXPECT_GE(name.size(), LongestName - 1);
        EXPECT_TRUE(name.ends_with(ending));
        EXPECT_EQ(stem.substr(0, name.size() - ending.size()), name.substr(0, name.size() - ending.size()));
        EXPECT_NE(static_cast<unsigned char>(name[name.size() - ending.size() - 1]), 0xC3) << "no half character";
    }
}

TEST(Files, WithoutARenameThatRefusesAFileIsLinkedToItsName)
{
    const test::ScratchFolder folder;
    ASSERT_TRUE(ReplaceFile(folder / "draft", "new"));
    ASSERT_TRUE(ReplaceFile(folder / "taken", "other"));
    const Status refused = LinkToFreeName(folder / "draft", folder / "taken");
    ASSERT_FALSE(refused);
    EXPECT_TRUE(IsNameTaken(refused.Error()));
    EXPECT_EQ(*ReadFile(folder / "draft", Any), "new");
    EXPECT_EQ(*ReadFile(folder / "taken", Any), "other");

    ASSERT_TRUE(LinkToFreeName(folder / "draft", folder / "free"));
    EXPECT_EQ(*ReadFile(folder / "free", Any), "new");
    EXPECT_EQ(fs::hard_link_count(folder / "free"), 1u);
    EXPECT_FALSE(fs::exists(folder / "draft"));
}

TEST(Files, AMoveNeverReplacesAFileAndACopyThatFailsLeavesNothing)
{
    const test::ScratchFolder folder;
    ASSERT_TRUE(ReplaceFile(folder / "points", "1234"));
    ASSERT_TRUE(ReplaceFile(folder / "taken", "other"));
    fs::create_symlink("points", folder / "link");
    EXPECT_FALSE(MoveFile(folder / "points", Destination::Refuse(folder / "taken")));
    EXPECT_FALSE(MoveFile(folder / "link", Destination::Refuse(folder / "moved link")));
    EXPECT_EQ(*ReadFile(folder / "taken", Any), "other");
    ASSERT_TRUE(MoveFile(folder / "points", Destination::Refuse(folder / "moved")));
    EXPECT_EQ(*ReadFile(folder / "moved", Any), "1234");
    EXPECT_FALSE(fs::exists(folder / "points"));

    // Onto another file system the file is copied.
    std::string pattern = "/dev/shm/drovane-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        GTEST_SKIP() << "no second file system";
    const struct Removed {
        fs::path Path;
        ~Removed()
        {
            std::error_code ignored;
            fs::remove_all(Path, ignored);
        }
    } away{pattern};
    ASSERT_TRUE(ReplaceFile(folder / "probe", ""));
    if (std::rename((folder / "probe").c_str(), (away.Path / "probe").c_str()) == 0)
        GTEST_SKIP() << "no second file system";
    fs::remove(away.Path / "probe");
    const std::string points(10000, 'p');
    ASSERT_TRUE(ReplaceFile(folder / "long", points));
    {
        const FileSizeLimit limit(1000);
        EXPECT_FALSE(MoveFile(folder / "long", Destination::Refuse(away.Path / "long")));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(away.Path), {}), 0) << "neither the copy nor its draft stays";
    EXPECT_EQ(*ReadFile(folder / "long", Any), points);

    ASSERT_TRUE(ReplaceFile(away.Path / "theirs", "their points"));
    const Result<Published> refused = MoveFile(folder / "long", Destination::Refuse(away.Path / "theirs"));
    ASSERT_FALSE(refused);
    EXPECT_TRUE(IsNameTaken(refused.Error()));
    EXPECT_EQ(*ReadFile(away.Path / "theirs", Any), "their points");
    EXPECT_EQ(*ReadFile(folder / "long", Any), points);
    EXPECT_EQ(std::distance(fs::directory_iterator(away.Path), {}), 1) << "no draft stays";

    ASSERT_TRUE(MoveFile(folder / "long", Destination::Refuse(away.Path / "long")));
    EXPECT_EQ(*ReadFile(away.Path / "long", Any), points);
    EXPECT_FALSE(fs::exists(folder / "long"));
}

TEST(Files, APartlyReadFileGivesWhatIsUnreadFromTheDisk)
{
    const test::ScratchFolder folder;
    ASSERT_TRUE(ReplaceFile(folder / "old", "head|middle|tail"));
    Result<PartlyReadFile> old = PartlyReadFile::Open(folder / "old", Any);
    ASSERT_TRUE(old && old->Read(0, 5) && old->Read(12, 100));
    const std::string_view bytes = old->Bytes();
    EXPECT_EQ(bytes, std::string_view("head|\0\0\0\0\0\0\0tail", 16));
    EXPECT_TRUE(old->HasRead(bytes.substr(2, 3)) && old->HasRead(bytes.substr(12)));
    EXPECT_FALSE(old->HasRead(bytes.substr(4, 2)));

    const std::string_view pieces[] = {bytes.substr(5, 7), "and ", bytes.substr(0, 4)};
    const PartlyReadFile* const sources[] = {&*old};
    ASSERT_TRUE(ReplaceFile(folder / "old", pieces, sources));
    EXPECT_EQ(*ReadFile(folder / "old", Any), "middle|and head");

    // The source is still the file that was opened, now replaced, but it cannot give what it no longer has.
    ASSERT_TRUE(ReplaceFile(folder / "short", "0123456789"));
    Result<PartlyReadFile> shortened = PartlyReadFile::Open(folder / "short", Any);
    fs::resize_file(folder / "short", 4);
    const std::string_view beyond[] = {shortened->Bytes().substr(2)};
    const PartlyReadFile* const from[] = {&*shortened};
    EXPECT_FALSE(ReplaceFile(folder / "old", beyond, from));
    EXPECT_EQ(*ReadFile(folder / "old", Any), "middle|and head");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 2);
}

TEST(Files, AFileLargerThanItsFormatCanHoldIsRefusedUnread)
{
    const test::ScratchFolder folder;
    ASSERT_TRUE(ReplaceFile(folder / "ten", "0123456789"));
    EXPECT_EQ(*ReadFile(folder / "ten", 10), "0123456789");
    EXPECT_TRUE(PartlyReadFile::Open(folder / "ten", 10));
    // Sparse: nothing on the disk, but a reader would want the memory.
    ASSERT_TRUE(ReplaceFile(folder / "huge.tcf", ""));
    fs::resize_file(folder / "huge.tcf", std::uintmax_t(100) << 30);

    const struct {
        const char* Name;
        std::uintmax_t Largest;
        std::string Error;
    } cases[] = {
        {"ten", 9, "The file is 10 bytes, more than such a file can hold (9 bytes)"},
        {"huge.tcf", 11'000'049, "The file is 107.4 GB, more than such a file can hold (11.0 MB)"},
        {"huge.tcf", 999'950, "The file is 107.4 GB, more than such a file can hold (1.0 MB)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadFile(folder / c.Name, c.Largest).Error().Description, c.Error);
        EXPECT_EQ(PartlyReadFile::Open(folder / c.Name, c.Largest).Error().Description, c.Error);
    }
}

TEST(Files, AReaderLooksAtTheFirstBytesBeforeItReadsTheRest)
{
    const test::ScratchFolder folder;
    const std::string oneEntry = *EncodeSequenceFile({SequenceEntry{.Title = "Run.tcf"}});
    const std::string method = *EncodeControlFile({});
    const struct {
        const char* Name;
        std::string Head;
        std::uintmax_t Size;
        std::function<Result<std::string>(const Path&)> Read;
        std::string Refusal;
    } cases[] = {
        {"control file of no version", std::string(4, '\0'), 10'000'000, ReadControlFileBytes, ""},
        {"sequence", oneEntry, LargestSequenceFile(), ReadSequenceFileBytes, ""},
        {"sequence", oneEntry.substr(0, 4) + "\xff\xff", LargestSequenceFile(), ReadSequenceFileBytes,
         "Invalid number of entries: -1"},
    };
    for (const auto& given : cases) {
        SCOPED_TRACE(given.Name + (" " + given.Refusal));
        ASSERT_TRUE(ReplaceFile(folder / "file", given.Head));
        fs::resize_file(folder / "file", given.Size);
        Result<std::string> read = Failure{};
        {
            const test::MemoryCeiling ceiling(std::uintmax_t(4) << 20);
            read = given.Read(folder / "file");
        }
        if (given.Refusal.empty()) {
            ASSERT_TRUE(read);
            EXPECT_EQ(*read, given.Head) << "as far as the reader can use";
        } else {
            EXPECT_EQ(read.Error().Description, given.Refusal);
        }
    }
    // What the look lets through is read whole.
    ASSERT_TRUE(ReplaceFile(folder / "Run.tcf", method));
    EXPECT_EQ(*ReadControlFileBytes(folder / "Run.tcf"), method);
}

TEST(IniFile, ReadsValuesAsTheyAreWritten)
{
    const IniFile ini("[Ports]\r\n;Port1=off\r\n port1 = host,4001 \r\nPort1=second\r\nEmpty=\r\n"
                      "[other]\nUnit=\"\xB0"
                      "C\"\nLength=0,5 s");
    EXPECT_EQ(ini.Text("PORTS", "Port1"), "host,4001");
    EXPECT_EQ(ini.Text("Other", "Unit"), "°C");
    EXPECT_EQ(ini.Number("Other", "Length"), 0.5f);
    EXPECT_EQ(ini.Integer("Ports", "Empty", 7), 7);
    EXPECT_EQ(ini.Find("Ports", "Unit"), std::nullopt);
}

TEST(IniFile, WritingKeepsEveryOtherLine)
{
    IniFile ini("; head\n[A]\nx = 1\n\n; about B\n[B]\ny=2");
    ini.Set("a", "X", "5");
    ini.Set("A", "z", "6");
    ini.Set("C", "w", "7");
    EXPECT_EQ(ini.Bytes(), "; head\n[A]\nx =5\nz=6\r\n\n; about B\n[B]\ny=2\r\n[C]\r\nw=7\r\n");
}

} // namespace
} // namespace dv::formats
