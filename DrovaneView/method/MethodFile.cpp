#include "method/MethodFile.h"

#include "common/Configuration.h"
#include "common/Text.h"
#include "formats/ControlFile.h"
#include "formats/ResultFile.h"

namespace dv::method {
namespace {

Result<StoredMethod> FromResultFile(std::string_view bytes, const formats::PrintoutSettings& printOptions)
{
    const Result<formats::ResultFile> file = formats::DecodeResultFile(bytes, formats::SampleReading::Skip);
    if (!file)
        return file.Error();
    // A stored run stays readable whatever its method holds; only running or editing that method needs the check.
    formats::Method method = file->CurrentMethod(printOptions);
    if (const Status positions = formats::CheckPositions(method); !positions)
        return positions.Error();
    return StoredMethod{std::move(method), file->Version, ToQString(file->MethodFileTitle), true,
                        file->ReintegrationWindows};
}

std::string WrongVersionText()
{
    return ("Wrong Version of " + ExeName() + " Time Control File !").toStdString();
}

Result<StoredMethod> FromControlFile(std::string_view bytes, const QString& title,
                                     const formats::PrintoutSettings& printOptions)
{
    if (const auto version = formats::DecodeVersion(bytes); version && !version->IsSupported())
        return Failure{WrongVersionText()};
    Result<formats::ControlFile> file = formats::DecodeControlFile(bytes);
    if (!file)
        return file.Error();
    if (!file->Version.HasPrintout())
        file->Method.Printout = printOptions;
    return StoredMethod{std::move(file->Method), file->Version, title};
}

} // namespace

Result<StoredMethod> ReadMethodFile(const QString& path, const formats::PrintoutSettings& printOptions)
{
    const bool resultFile = HasExtension(path, ".rfp");
    const Result<std::string> bytes =
        resultFile ? formats::ReadResultFileBytes(ToPath(path)) : formats::ReadControlFileBytes(ToPath(path));
    if (!bytes)
        return bytes.Error();
    return resultFile ? FromResultFile(*bytes, printOptions) : FromControlFile(*bytes, FileNameOf(path), printOptions);
}

void ReportLoadFailure(const Failure& failure, Operator& user, ErrorLog& errors, const QString& procedure)
{
    if (failure.Description != WrongVersionText())
        return errors.Report("Error while loading Time Control File !", procedure, failure);
    user.Beep();
    user.Notify(ErrorMessage(ToQString(failure.Description)));
}

Message NewerVersionQuestion()
{
    return {"This File was saved by a newer Version of DrovaneView!\rLoading anyway?", Severity::Question, "Warning"};
}

void TidyForEditing(Method& method)
{
    std::erase_if(method.Lines, [](const TimeTableLine& line) { return line.Function == TimeTableFunction::None; });
    method.Quantification.LineCount = static_cast<std::int16_t>(method.Quantification.UsedLines().size());
    if (method.Header.TimeUnit == formats::TimeUnit::Unset)
        method.Header.TimeUnit = formats::TimeUnit::Minutes;
}

Status WriteMethodFile(const QString& path, const Method& method)
{
    const Result<std::string> bytes = formats::EncodeControlFile(method);
    return bytes ? formats::ReplaceFile(ToPath(path), *bytes) : Status(bytes.Error());
}

void MethodSaver::SaveTimeControlFile(const Method& method, const QString& path, const NameSources& names,
                                      Dialog dialog, QObject* context, std::function<void(QString)> done)
{
    if (PreviewResultName(method.Header, names).isEmpty()) {
        user.Notify(ErrorMessage("The Resultfile for this run has no name !\rPlease select a name in \"Options\"."));
        return done({});
    }
    const auto write = [this, method, done](const QString& target) {
        if (target.isEmpty() || !SaveTimeControlFile(method, target))
            return done({});
        UpdateRecentFiles(config.EditorFileHistory, target);
        done(target);
    };
    if (dialog == Dialog::WhenUnnamed && !Trim(path).isEmpty())
        return write(Trim(path));

    const FileRequest request{.For = FileRequest::Purpose::Save,
                              .Title = "Save Time Control File",
                              .Filter = "Time Control File (*.tcf)",
                              .Folder = folder.DataFolderOr(config.FolderPaths[FolderOf::Editor]),
                              .FileName = Trim(names.Title),
                              .DefaultExtension = "tcf"};
    user.ChooseFiles(request, context, [this, write](const QStringList& chosen) {
        if (!chosen.isEmpty())
            config.FolderPaths[FolderOf::Editor] = ExtractPath(chosen.first());
        write(chosen.value(0));
    });
}

bool MethodSaver::SaveTimeControlFile(const Method& method, const QString& path)
{
    const Status status = WriteMethodFile(path, method);
    if (!status)
        errors.Report("Error while saving Time Control File !", "ModTTEditor - SaveTimeControlFile", status.Error());
    return static_cast<bool>(status);
}

} // namespace dv::method
