#pragma once

#include <QString>

namespace dv {

/// The name of the executable that the build lays out.
inline const QString StandardExeName = QStringLiteral("DrovaneView");

/// The program's name, which it takes from its executable at start (the application name): in captions, in the
/// titles of boxes, as the base of its own files and as its local socket. A copy started under another name in the
/// same folder keeps files and a socket of its own. StandardExeName where no name has been given.
QString ExeName();
/// The file name without its path and its final extension: "C:/Lab/Prep2.exe" is "Prep2".
QString ExeNameOf(const QString& executable);

/// The folder that the program lives in and keeps its files in.
class ProgramFolder {
public:
    explicit ProgramFolder(const QString& path);

    /// A relative path starts here, an absolute one stays; either is resolved as by ResolvePath.
    QString File(const QString& path) const;
    /// The stored folder, or "Data" while there is none; with its closing "/".
    QString DataFolderOr(const QString& stored) const;
    QString SettingsFile() const { return File(ExeName() + ".ini"); }

    /// Absolute, without a closing "/".
    const QString AppPath;
};

/// The file that a stored or typed path means: "\" counts as "/" and names match without case.
QString ResolvePath(const QString& path);
/// Up to and including the last "/" or "\".
QString ExtractPath(const QString& path);
/// What follows the last "/" or "\", trimmed.
QString FileNameOf(const QString& path);
/// The file name with a blank in front, as captions show it.
QString ExtractFileName(const QString& path);
/// By the final extension and without case: HasExtension(path, ".tcf").
bool HasExtension(const QString& path, const QString& extension);
/// A name without "." does not count.
bool FileExists(const QString& path);
/// Whether the path's file name exists in another folder, such as the working folder.
bool FileExists(const QString& path, const QString& inFolder);

} // namespace dv
