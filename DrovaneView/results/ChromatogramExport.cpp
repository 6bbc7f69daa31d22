#include "results/ChromatogramExport.h"

#include "common/BoardLibrary.h"
#include "common/Configuration.h"
#include "common/ErrorLog.h"
#include "common/Text.h"
#include "results/ExportTable.h"
#include "results/ResultStorage.h"

namespace dv::results {
namespace {

constexpr char ExportFilters[] = "Comma Seperated Value File(US) (*.csv);;"
                                 "Colon Seperated Value File(DE) (*.csv);;"
                                 "Tessarin Slice File (*.sli)";
constexpr int SemicolonFilter = 1;

/// Without a three-letter extension and its dot.
QString Stem(const QString& name)
{
    return name.left(name.size() - static_cast<qsizetype>(qstrlen(".rfp")));
}

void ReportExportFailure(const Failure& failure, ErrorLog& errors)
{
    errors.Report("Error while exporting Chromatogram !", "ModResultFile - ExportResultFile", failure);
}

Status WriteTable(const QString& rfpPath, const QString& target, const QString& separator)
{
    const Result<formats::ResultFile> file = ReadResultFile(rfpPath);
    if (!file)
        return file.Error();
    std::string text = ExportHeading(*file, FileNameOf(rfpPath), separator);
    const Result<std::string> rows = ExportRows(*file, separator);
    if (rows)
        text += *rows;
    const Status written = formats::ReplaceFile(ToPath(target), text);
    return rows ? written : rows.Error();
}

Status StatusOf(SliceStatus status)
{
    switch (status) {
    case SliceStatus::Done: return {};
    case SliceStatus::PathTooLong: return Failure{"Path too long"};
    case SliceStatus::NoMemory: return Failure{"Out of memory"};
    case SliceStatus::UnreadableFile: return Failure{"The result file cannot be read"};
    default: return Failure{"The slice file cannot be written"};
    }
}

} // namespace

void ExportResultFile(const QString& rfpPath, const QString& outPath, const QString& separator, ErrorLog& errors)
{
    const QString target = Trim(outPath).isEmpty() ? Stem(rfpPath) + ".csv" : outPath;
    if (const Status status = WriteTable(rfpPath, target, separator); !status)
        ReportExportFailure(status.Error(), errors);
}

void ChromatogramExport::ExportChromatogram(const QString& rfpPath, QObject* context)
{
    const auto filter = std::make_shared<int>(0);
    const FileRequest request{.For = FileRequest::Purpose::Save,
                              .Title = "Export Chromatogram",
                              .Filter = ExportFilters,
                              .Folder = folder.DataFolderOr(config.FolderPaths[FolderOf::Reconstruction]),
                              .FileName = Stem(FileNameOf(rfpPath)),
                              .DefaultExtension = "CSV",
                              .FilterChosen = [filter](int index) { *filter = index; }};
    user.ChooseFile(request, context, [this, rfpPath, filter](const QString& target) {
        config.FolderPaths[FolderOf::Reconstruction] = ExtractPath(target);
        if (HasExtension(target, ".sli"))
            ExportSlices(rfpPath, target);
        else
            ExportResultFile(rfpPath, target, *filter == SemicolonFilter ? ";" : ",", errors);
    });
}

void ChromatogramExport::ExportSlices(const QString& rfpPath, const QString& target)
{
    const QString baseName = ExtractPath(target) + Stem(FileNameOf(target)).replace('.', '-');
    if (const Status status = StatusOf(board.MakeSlices(rfpPath, baseName)); !status)
        ReportExportFailure(status.Error(), errors);
}

} // namespace dv::results
