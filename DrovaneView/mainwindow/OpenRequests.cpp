#include "mainwindow/OpenRequests.h"

#include "common/Text.h"

#include <QLocalSocket>
#include <QStringDecoder>

namespace dv::mainwindow {
namespace {

constexpr QByteArrayView Opening = "[Open(\"", Closing = "\")]";
constexpr qsizetype LongestCommand = 8192;

/// Scripts write a path as the file system has it, older programs in Windows-1252.
QString DecodePath(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString path = utf8(bytes);
    return utf8.hasError() ? FromBytes(bytes) : path;
}

/// Takes the whole commands out of what has been received, and leaves the beginning of the next one.
QStringList TakePaths(QByteArray& received)
{
    QStringList paths;
    for (qsizetype end = received.indexOf(Closing); end >= 0; end = received.indexOf(Closing)) {
        const QByteArray command = received.first(end);
        if (const qsizetype start = command.lastIndexOf(Opening); start >= 0)
            paths += DecodePath(command.sliced(start + Opening.size()));
        received.remove(0, end + Closing.size());
    }
    received = received.right(LongestCommand);
    return paths;
}

/// A server that listens takes a connection at once; a socket left behind by a crash refuses it.
bool IsServed(const QString& socketName)
{
    QLocalSocket probe;
    probe.connectToServer(socketName);
    const bool served = probe.state() != QLocalSocket::UnconnectedState;
    probe.abort();
    return served;
}

} // namespace

OpenRequests::OpenRequests(Operator& user, ErrorLog& errors) : user(user), errors(errors)
{
    server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server, &QLocalServer::newConnection, this, &OpenRequests::Accept);
}

void OpenRequests::Listen(const QString& socketName)
{
    const QString headline = "Other programs cannot open files in " + ExeName() + " !";
    if (IsServed(socketName))
        return errors.Report(headline, "frmMain - Form_LinkExecute",
                             {(socketName + " is served by another running program").toStdString()});
    QLocalServer::removeServer(socketName);
    if (!server.listen(socketName))
        errors.Report(headline, "frmMain - Form_LinkExecute", {server.errorString().toStdString()});
}

void OpenRequests::Accept()
{
    QLocalSocket* client = server.nextPendingConnection();
    connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    connect(client, &QLocalSocket::readyRead, this, [this, client, received = QByteArray()]() mutable {
        received += client->readAll();
        for (const QString& path : TakePaths(received))
            Open(path);
    });
}

void OpenRequests::Open(const QString& path)
{
    if (HasExtension(path, ".tcf"))
        emit ControlFileWanted(path);
    else if (HasExtension(path, ".rfp"))
        emit ResultFileWanted(path);
    else if (HasExtension(path, ".vis"))
        user.Confirm({"Loading new Visualisation ?", Severity::Question}, this,
                     [this, path] { emit VisualisationWanted(FileNameOf(path)); });
}

} // namespace dv::mainwindow
