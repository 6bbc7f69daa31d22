#include "formats/ControlFile.h"
#include "formats/IniFile.h"
#include "formats/SequenceFile.h"
#include "support/MemoryCeiling.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <csignal>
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

TEST(Files, AReplacedFileKeepsItsModeAndALinkToItStaysALink)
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
        ASSERT_TRUE(ReplaceFile(folder / "Link.ini", "through the link"));
        EXPECT_TRUE(fs::is_symlink(folder / "Link.ini"));
        EXPECT_EQ(fs::read_symlink(folder / "Link.ini"), "data/Real.ini");
        EXPECT_EQ(*ReadFile(folder / "data/Real.ini", Any), "through the link");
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
    return WriteFile(path, std::span(&bytes, 1), {}, WhereTaken::Refuse);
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

TEST(Files, AFileMadeAnewReplacesALinkAndIsNeverWrittenThroughOne)
{
    const test::ScratchFolder folder;
    ASSERT_TRUE(ReplaceFile(folder / "secret", "precious"));
    ASSERT_TRUE(ReplaceFile(folder / "other", "kept"));
    ASSERT_TRUE(ReplaceFile(folder / "model", ""));
    fs::permissions(folder / "model", fs::perms(0604));
    fs::create_symlink("secret", folder / "beside");
    fs::create_hard_link(folder / "other", folder / ".beside.saving");

    ASSERT_TRUE(ReplaceFileAnew(folder / "beside", "new", folder / "model"));
    EXPECT_EQ(*ReadFile(folder / "secret", Any), "precious");
    EXPECT_EQ(*ReadFile(folder / "other", Any), "kept");
    EXPECT_FALSE(fs::is_symlink(folder / "beside"));
    EXPECT_EQ(*ReadFile(folder / "beside", Any), "new");
    EXPECT_EQ(fs::status(folder / "beside").permissions(), fs::perms(0604));
    EXPECT_FALSE(fs::exists(folder / ".beside.saving"));
}

TEST(Files, AMoveNeverReplacesAFileAndACopyThatFailsLeavesNothing)
{
    const test::ScratchFolder folder;
    ASSERT_TRUE(ReplaceFile(folder / "points", "1234"));
    ASSERT_TRUE(ReplaceFile(folder / "taken", "other"));
    fs::create_symlink("points", folder / "link");
    EXPECT_FALSE(MoveFile(folder / "points", folder / "taken"));
    EXPECT_FALSE(MoveFile(folder / "link", folder / "moved link"));
    EXPECT_EQ(*ReadFile(folder / "taken", Any), "other");
    ASSERT_TRUE(MoveFile(folder / "points", folder / "moved"));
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
    const std::string points(10000, 'p');
    ASSERT_TRUE(ReplaceFile(folder / "long", points));
    {
        const FileSizeLimit limit(1000);
        EXPECT_FALSE(MoveFile(folder / "long", away.Path / "long"));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(away.Path), {}), 0) << "neither the copy nor its draft stays";
    EXPECT_EQ(*ReadFile(folder / "long", Any), points);
    ASSERT_TRUE(MoveFile(folder / "long", away.Path / "long"));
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
