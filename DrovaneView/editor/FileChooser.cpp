#include "editor/FileChooser.h"

#include "common/Configuration.h"

namespace dv::editor {
namespace {

const QString ControlFileFilter = QStringLiteral("Time Control File (*.tcf)");

} // namespace

void FileChooser::Choose(const FileRequest& request, QObject* context, Chosen chosen) const
{
    user.ChooseFile(request, context, [this, filter = request.Filter, chosen = std::move(chosen)](const QString& path) {
        if (filter.contains("(*." + QFileInfo(path).suffix() + ")", Qt::CaseInsensitive))
            chosen(path);
        else
            user.Beep();
    });
}

void FileChooser::ChooseData(const QString& title, const QString& filter, const QString& extension, QObject* context,
                             Chosen chosen) const
{
    QString& lastFolder = config.FolderPaths[FolderOf::Editor];
    Choose({.Title = title, .Filter = filter, .Folder = folder.DataFolderOr(lastFolder), .DefaultExtension = extension},
           context, [&lastFolder, chosen = std::move(chosen)](const QString& path) {
               lastFolder = ExtractPath(path);
               chosen(path);
           });
}

void FileChooser::ChooseControlFile(QObject* context, Chosen chosen) const
{
    ChooseData(LoadMethodTitle, ControlFileFilter, "tcf", context, std::move(chosen));
}

void FileChooser::ChooseMethod(const QString& title, QObject* context, Chosen chosen) const
{
    ChooseData(title, ControlFileFilter + ";;Result File (*.rfp)", "tcf", context, std::move(chosen));
}

void FileChooser::ChooseResultFile(const QString& title, QObject* context, Chosen chosen) const
{
    ChooseData(title, ExeName() + " Resultfile (*.rfp)", "rfp", context, std::move(chosen));
}

void FileChooser::ChooseSound(QObject* context, Chosen chosen) const
{
    Choose({.Title = "Load Wavefile",
            .Filter = "Wavefile (*.wav)",
            .Folder = folder.File("Sound"),
            .DefaultExtension = "wav"},
           context, std::move(chosen));
}

void FileChooser::ChooseLogo(const QString& currentLogo, QObject* context, Chosen chosen) const
{
    Choose({.Title = "Select Company Logo",
            .Filter = "Windows Bitmap (*.bmp)",
            .Folder = ExtractPath(currentLogo),
            .DefaultExtension = "bmp"},
           context, std::move(chosen));
}

} // namespace dv::editor
