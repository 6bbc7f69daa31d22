#include "results/TemporaryFiles.h"

#include "common/ErrorLog.h"
#include "common/Limits.h"
#include "common/Text.h"
#include "formats/Files.h"
#include "formats/IniFile.h"
#include "results/RunSnapshot.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace dv::results {
namespace {

constexpr char Procedure[] = "ModResultFile - Rescue";
constexpr std::string_view Section = "Run", ResultNameKey = "ResultName", StartedKey = "Started";

QString WithoutExtension(const QString& resultPath)
{
    return HasExtension(resultPath, ".rfp") ? resultPath.chopped(static_cast<qsizetype>(qstrlen(".rfp"))) : resultPath;
}

/// The stem with ".tmp", or with a number before it where that name is taken.
formats::NamePattern TemporaryNames(const QString& stem)
{
    return {[stem = ToPath(stem).native()](int number) {
        return formats::Path(number == 1 ? stem + ".tmp" : stem + " " + std::to_string(number) + ".tmp");
    }};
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
    for (int channel = 1; channel <= MaxChannels; ++channel) {
        if (!ResultFolder.isEmpty() && QFileInfo::exists(TempFilePath(resultPath, channel)))
            moved += MoveAside(resultPath, channel, when);
    }
    QFile::remove(MarkPath);
    if (!moved.isEmpty())
        errors.Show("The run " + run->ResultName + " of " + run->Started + " did not end !",
                    FailureOf(moved.join('\r')));
}

void TemporaryFiles::ClearTheWay(const QString& resultPath, int channel)
{
    const QFileInfo inTheWay(TempFilePath(resultPath, channel));
    if (!inTheWay.exists())
        return;
    const QString when = inTheWay.lastModified().toString(" yyyy-MM-dd HHmmss");
    errors.Show("A temporary file of an earlier chromatogram was in the way !",
                FailureOf(MoveAside(resultPath, channel, when)));
}

QString TemporaryFiles::MoveAside(const QString& resultPath, int channel, const QString& when)
{
    const QString from = TempFilePath(resultPath, channel);
    const QString points = QString::number(QFileInfo(from).size() / qint64{sizeof(float)}) + " points";
    const QString name = FileNameOf(WithoutExtension(resultPath)) + when + "(" + QString::number(channel) + ")";

    // Within the result folder a file moves without taking room, so a full disk cannot keep it there.
    QString to;
    const auto moveInto = [&](const QString& folder) {
        const Result<formats::Published> moved =
            formats::MoveFile(ToPath(from), formats::Destination::NextFree(TemporaryNames(folder + name)));
        if (moved)
            to = ToQString(moved->Name.native());
        return static_cast<bool>(moved);
    };
    const bool moved = (MakeRescueFolder() && moveInto(RescueFolder)) || moveInto(ExtractPath(from));
    if (!moved) {
        errors.LogError(Procedure, FileNameOf(from) + ": " + points + ", cannot be moved");
        return "Channel " + QString::number(channel) + ": " + points + " stay in " + from +
               ", which nothing writes over";
    }
    errors.LogError(Procedure, FileNameOf(from) + ": " + points + ", moved to " + to);
    return "Channel " + QString::number(channel) + ": " + points + " in " + to;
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
