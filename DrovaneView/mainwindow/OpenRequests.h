#pragma once

#include "common/ErrorLog.h"

#include <QLocalServer>

namespace dv::mainwindow {

/// Other programs of this user have a file opened by writing [Open("<full path>")] to a local socket. The final
/// extension decides what kind of file it is; anything else is ignored, and nothing is sent back.
class OpenRequests : public QObject {
    Q_OBJECT
public:
    OpenRequests(Operator& user, ErrorLog& errors);

    /// The program's own name for it is `ExeName()`. A name that another running program serves stays with that
    /// program; only a socket left behind by one that has ended is taken over. A failure is reported.
    void Listen(const QString& socketName);

signals:
    /// For the method editor, which first asks about its unsaved edits.
    void ControlFileWanted(const QString& path);
    /// For the reconstruction view.
    void ResultFileWanted(const QString& path);
    /// The operator has agreed. It comes without its folder, and is to be shown at 100 %.
    void VisualisationWanted(const QString& fileName);

private:
    void Accept();
    void Open(const QString& path);

    Operator& user;
    ErrorLog& errors;
    QLocalServer server;
};

} // namespace dv::mainwindow
