#include "results/TemporaryFiles.h"

#include "common/ErrorLog.h"
#include "common/Limits.h"
#include "common/Text.h"
#include "formats/Files.h"
#include "formats/IniFile.h"
#include "results/ResultStorage.h"
#include "results/RunSnapshot.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace dv::results {
namespace {

constexpr char Procedure[] = "ModResultFile - Rescue";
constexpr std::string_view Section = "Run", ResultNameKey = "ResultName", StartedKey = "Started";

QString WithoutExtension(const QString& resultPath)
{
    return HasExtension(resultPath, ".rfp") ? resultPath.chopped(static_cast<qsizetype>(qstrlen(".rfp"))) : resultPath;
}

constexpr char TempExtension[] = ".tmp";
constexpr qsizetype TempExtensionLength = sizeof TempExtension - 1;
/// The stem with its extension, or with a number before it where that name is taken: "Run0003(5) 2.tmp".
formats::NamePattern NumberedNames(const QString& stem, const QString& extension)
{
    return {[stem = ToPath(stem).native(), extension = ToPath(extension).native()](int number) {
        return formats::Path(number == 1 ? stem + extension : stem + " " + std::to_string(number) + extension);
    }};
}

/// Open and locked by this process, or not open where another program holds the file or it is no regular file.
struct Lock {
    explicit Lock(const QString& path)
        : descriptor(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC))
    {
        struct stat status {};
        if (descriptor < 0)
            return;
        if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
            ::close(std::exchange(descriptor, -1));
        else if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            held = errno == EWOULDBLOCK;
            ::close(std::exchange(descriptor, -1));
        }
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    ~Lock()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }

    int descriptor;
    bool held = false;
};

/// A result file's draft is named after it and its writer, ".Run0003.rfp.4711.saving", with " 2" behind where that
/// was taken; a name too long for a folder is cut short before the ending.
bool IsDraftOf(const QString& draft, const QString& resultName)
{
    static const QRegularExpression form("^(.+?)(?:[.][0-9]+)?[.]saving(?: [0-9]+)?$");
    const QRegularExpressionMatch match = form.match(draft);
    if (!match.hasMatch())
        return false;
    const std::string stem = ToPath(match.captured(1)).native();
    const std::string whole = ToPath("." + resultName).native();
    // Cut short, it fills the name up to a character.
    constexpr std::size_t LongestCharacter = 4;
    return stem == whole || (stem.size() > 1 && whole.starts_with(stem) &&
                             ToPath(draft).native().size() + LongestCharacter > formats::LongestName);
}

/// The draft of a first save names the process that wrote it; one that still runs may be writing it now.
bool WriterMayRun(const QString& draftName)
{
    static const QRegularExpression writer("[.]([0-9]+)[.]saving(?: [0-9]+)?$");
    const QRegularExpressionMatch match = writer.match(draftName);
    if (!match.hasMatch())
        return false;
    const qint64 process = match.captured(1).toLongLong();
    return process > 0 && process != ::getpid() && std::in_range<pid_t>(process) &&
           (::kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM);
}

QString ReadText(const formats::IniFile& file, std::string_view key)
{
    return FromBytes(QByteArray::fromStdString(file.Text(Section, key)));
}

/// A result's name as the program gives it: a name alone, which no folder can be read into.
bool IsResultName(const QString& name)
{
    return !name.isEmpty() && name != "." && name != ".." && std::ranges::none_of(name, [](QChar c) {
        return c == '/' || c == '\\' || c.category() == QChar::Other_Control;
    });
}

/// What the program found in the mark, or the reason it gives for believing none of it.
struct MarkedRun {
    QString ResultName;
    /// "2026-03-02 10:15:00", as the mark has it.
    QString Started;

    static Result<MarkedRun> Of(const formats::IniFile& mark)
    {
        static const QRegularExpression dateAndTime("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$");
        MarkedRun run{ReadText(mark, ResultNameKey), ReadText(mark, StartedKey)};
        if (!IsResultName(run.ResultName))
            return Failure{"The mark names no result of this program"};
        if (!dateAndTime.match(run.Started).hasMatch())
            return Failure{"The mark gives no time at which the run started"};
        return run;
    }
};

} // namespace

QString TempFilePath(const QString& resultPath, int channel)
{
    return ResolvePath(WithoutExtension(resultPath) + "(" + QString::number(channel) + ").tmp");
}

HeldFile::HeldFile(HeldFile&& other) noexcept
    : descriptor(std::exchange(other.descriptor, -1)), path(std::move(other.path)), stem(std::move(other.stem))
{}

HeldFile& HeldFile::operator=(HeldFile&& other) noexcept
{
    if (this != &other) {
        Release();
        descriptor = std::exchange(other.descriptor, -1);
        path = std::move(other.path);
        stem = std::move(other.stem);
    }
    return *this;
}

HeldFile::~HeldFile()
{
    Release();
}

Result<HeldFile> HeldFile::Create(const QString& path)
{
    const QString stem = HasExtension(path, TempExtension) ? path.chopped(TempExtensionLength) : path;
    HeldFile file;
    const Result<formats::Published> taken =
        formats::TakeFreeName(NumberedNames(stem, TempExtension), [&file](const formats::Path& name) -> Status {
            Result<formats::FileDescriptor> created = formats::CreateNewFile(name);
            if (!created)
                return created.Error();
            file.descriptor = created->Release();
            return {};
        });
    if (!taken)
        return taken.Error();
    file.path = ToQString(taken->Name.native());
    file.stem = stem;
    // Made just now, so that nobody else can hold it yet.
    if (::flock(file.descriptor, LOCK_EX | LOCK_NB) != 0)
        return Failure{std::generic_category().message(errno)};
    return file;
}

bool HeldFile::IsAtItsName() const
{
    struct stat held {};
    struct stat named {};
    return IsOpen() && ::fstat(descriptor, &held) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

void HeldFile::Delete()
{
    if (IsAtItsName())
        ::unlink(QFile::encodeName(path).constData());
    Release();
}

void HeldFile::Release()
{
    if (IsOpen())
        ::close(std::exchange(descriptor, -1));
}

Status HeldFile::Keep()
{
    if (!IsOpen() || IsAtItsName()) {
        Release();
        return {};
    }
    // Closed, a file without a name is gone: what it holds is read through the descriptor and written anew.
    const auto released = qScopeGuard([this] { Release(); });
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        return Failure{std::generic_category().message(errno)};
    std::string bytes(static_cast<std::size_t>(std::max<off_t>(status.st_size, 0)), '\0');
    const Result<std::size_t> read = formats::ReadAt(descriptor, std::as_writable_bytes(std::span(bytes)), 0);
    if (!read)
        return read.Error();
    bytes.resize(*read);
    const std::string_view pieces[] = {bytes};
    const Result<formats::Published> written =
        formats::WriteFile(formats::Destination::NextFree(NumberedNames(stem, TempExtension)), pieces);
    if (!written)
        return written.Error();
    path = ToQString(written->Name.native());
    return {};
}

bool IsHeld(const QString& path)
{
    return Lock(path).held;
}

void TemporaryFiles::RunBegins(const RunSnapshot& run)
{
    if (MarkPath.isEmpty())
        return;
    formats::IniFile mark;
    mark.Set(Section, ResultNameKey, ToBytes(run.RunResultName).toStdString());
    mark.Set(Section, StartedKey, formats::FormatDate(run.RunStartDate, "yyyy-mm-dd hh:nn:ss"));
    // Without the mark, a crash leaves the points where the next start does not look; a new chromatogram still moves
    // them out of its way.
    if (const Status status = mark.Save(ToPath(MarkPath)); !status)
        errors.LogError(Procedure, ToQString(status.Error().Description));
}

void TemporaryFiles::RunEnded()
{
    if (!MarkPath.isEmpty())
        QFile::remove(MarkPath);
}

void TemporaryFiles::RescueUnfinishedRun()
{
    if (MarkPath.isEmpty() || !QFileInfo::exists(MarkPath))
        return;
    const Result<formats::IniFile> mark = formats::IniFile::Load(ToPath(MarkPath));
    if (!mark)
        return errors.Report("Error while rescuing a run that did not end !", Procedure, mark.Error());
    const Result<MarkedRun> run = MarkedRun::Of(*mark);
    if (!run) {
        QFile::remove(MarkPath);
        return errors.Report("Error while rescuing a run that did not end !", Procedure, run.Error());
    }

    const QString resultPath = ResultFolder + run->ResultName + ".rfp";
    const QString when = " " + QString(run->Started).remove(':');
    QStringList moved;
    if (!ResultFolder.isEmpty()) {
        for (int channel = 1; channel <= MaxChannels; ++channel) {
            for (const QString& file : TempFilesOf(resultPath, channel))
                moved += MoveAside(file, resultPath, channel, when);
        }
        moved += RescueDrafts(resultPath, when);
    }
    QFile::remove(MarkPath);
    if (!moved.isEmpty())
        errors.Show("The run " + run->ResultName + " of " + run->Started + " did not end !",
                    FailureOf(moved.join('\r')));
}

void TemporaryFiles::ClearTheWay(const QString& resultPath, int channel)
{
    QStringList moved;
    for (const QString& file : TempFilesOf(resultPath, channel))
        moved += MoveAside(file, resultPath, channel, QFileInfo(file).lastModified().toString(" yyyy-MM-dd HHmmss"));
    if (!moved.isEmpty())
        errors.Show("A temporary file of an earlier chromatogram was in the way !", FailureOf(moved.join('\r')));
}

QStringList TemporaryFiles::TempFilesOf(const QString& resultPath, int channel) const
{
    const QString first = TempFilePath(resultPath, channel);
    const QString stem = FileNameOf(first).chopped(TempExtensionLength);
    const QRegularExpression numbered(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(stem) + "(?: [0-9]+)?" + QRegularExpression::escape(TempExtension)));
    QStringList files;
    const QString folder = ExtractPath(first);
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (!numbered.match(name).hasMatch())
            continue;
        // A running program writes it: it is no part of a run that did not end, nor in the way of one.
        if (IsHeld(folder + name))
            errors.LogError(Procedure, name + " is held by a running program and stays");
        else
            files += folder + name;
    }
    return files;
}

QStringList TemporaryFiles::RescueDrafts(const QString& resultPath, const QString& when)
{
    QStringList moved;
    for (const QString& found : QDir(ResultFolder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!IsDraftOf(found, FileNameOf(resultPath)) || WriterMayRun(found))
            continue;
        const QString from = ResultFolder + found;
        const Result<QString> to = MoveToRescue(from, FileNameOf(WithoutExtension(resultPath)), when, ".rfp");
        if (!to) {
            errors.LogError(Procedure, found + ", a result file that was being saved, cannot be moved");
            moved += "The result file that was being saved stays in " + from;
            continue;
        }
        errors.LogError(Procedure, found + ", a result file that was being saved, moved to " + *to);
        // A kill after the last byte leaves a whole file; one before it, what had been written.
        const Result<formats::ResultFile> readable = ReadResultFile(*to);
        moved += readable ? "The result file that was being saved is in " + *to
                          : "What was saved of the result file is in " + *to + ", which cannot be read (" +
                                ToQString(readable.Error().Description) + ")";
    }
    return moved;
}

QString TemporaryFiles::MoveAside(const QString& from, const QString& resultPath, int channel, const QString& when)
{
    const QString points = QString::number(QFileInfo(from).size() / qint64{sizeof(float)}) + " points";
    const Result<QString> to = MoveToRescue(from, FileNameOf(WithoutExtension(resultPath)),
                                            when + "(" + QString::number(channel) + ")", TempExtension);
    if (!to) {
        errors.LogError(Procedure, FileNameOf(from) + ": " + points + ", cannot be moved");
        return "Channel " + QString::number(channel) + ": " + points + " stay in " + from +
               ", which nothing writes over";
    }
    errors.LogError(Procedure, FileNameOf(from) + ": " + points + ", moved to " + *to);
    return "Channel " + QString::number(channel) + ": " + points + " in " + *to;
}

Result<QString> TemporaryFiles::MoveToRescue(const QString& from, const QString& stem, const QString& suffix,
                                             const QString& extension)
{
    // Whatever the result's name, the rescued file's fits, with room for a number should it be taken.
    const std::string room = " 99999";
    const std::string fitted = formats::FittingName(ToPath(stem).native(), ToPath(suffix + extension).native() + room);
    const QString name =
        ToQString(std::string_view(fitted).substr(0, fitted.size() - room.size() - ToPath(extension).native().size()));
    // Held while it moves, so that no program can take it up in between; one that holds it already keeps it.
    const Lock lock(from);
    if (lock.descriptor < 0)
        return Failure{lock.held ? "A running program holds it" : "Not a file"};
    // Within the result folder a file moves without taking room, so a full disk cannot keep it there.
    QString to;
    const auto moveInto = [&](const QString& folder) {
        const Result<formats::Published> moved =
            formats::MoveFile(ToPath(from), formats::Destination::NextFree(NumberedNames(folder + name, extension)));
        if (moved)
            to = ToQString(moved->Name.native());
        return static_cast<bool>(moved);
    };
    if ((MakeRescueFolder() && moveInto(RescueFolder)) || moveInto(ExtractPath(from)))
        return to;
    return Failure{"It cannot be moved"};
}

bool TemporaryFiles::MakeRescueFolder() const
{
    if (RescueFolder.isEmpty())
        return false;
    namespace fs = std::filesystem;
    const formats::Path folder = ToPath(RescueFolder).parent_path();
    std::error_code error;
    const fs::file_type type = fs::symlink_status(folder, error).type();
    if (type == fs::file_type::directory || (type == fs::file_type::not_found && fs::create_directory(folder, error)))
        return true;
    errors.LogError(Procedure, RescueFolder + " is " + (type == fs::file_type::symlink ? "a link" : "no folder") +
                                   ", and nothing is put there");
    return false;
}

} // namespace dv::results
