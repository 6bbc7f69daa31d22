#include "common/Paths.h"

#include "common/Text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace dv {

QString ExeName()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? StandardExeName : name;
}

QString ExeNameOf(const QString& executable)
{
    return QFileInfo(QString(executable).replace('\\', '/')).completeBaseName();
}

ProgramFolder::ProgramFolder(const QString& path) : AppPath(QDir(path).absolutePath()) {}

QString ProgramFolder::File(const QString& path) const
{
    return ResolvePath(QDir(AppPath).filePath(QString(path).replace('\\', '/')));
}

QString ProgramFolder::DataFolderOr(const QString& stored) const
{
    const QString folder = File(stored.isEmpty() ? "Data" : stored);
    return folder.endsWith('/') ? folder : folder + '/';
}

QString ResolvePath(const QString& path)
{
    return ToQString(formats::ResolvePath(ToPath(path)).native());
}

QString ExtractPath(const QString& path)
{
    return path.left(std::max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1);
}

QString FileNameOf(const QString& path)
{
    return TrimNul(path.mid(ExtractPath(path).size()));
}

QString ExtractFileName(const QString& path)
{
    return ' ' + FileNameOf(path);
}

bool HasExtension(const QString& path, const QString& extension)
{
    return TrimNul(path).endsWith(extension, Qt::CaseInsensitive);
}

bool FileExists(const QString& path)
{
    return path.contains('.') && QFileInfo(ResolvePath(path)).isFile();
}

bool FileExists(const QString& path, const QString& inFolder)
{
    const QString name = FileNameOf(path);
    return name.contains('.') && FileExists(QDir(inFolder).filePath(name));
}

} // namespace dv
