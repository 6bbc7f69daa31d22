#include "mainwindow/ExternalDataSystem.h"

#include "common/Text.h"

#include <QLocalSocket>
#include <QTimer>

namespace dv::mainwindow {
namespace {

/// A "START" that came later than this would falsify the other system's retention times.
constexpr std::chrono::seconds Patience{2};

} // namespace

void ExternalDataSystem::SendDdeCommand(const QString& command)
{
    auto* link = new QLocalSocket(this);
    connect(link, &QLocalSocket::connected, link, [link, command] {
        link->write(ToBytes(command));
        // The "STOP" of the shut-down sees no event loop any more.
        link->flush();
        link->disconnectFromServer();
    });
    QTimer::singleShot(Patience, link, &QObject::deleteLater);
    link->connectToServer(socketName, QIODevice::WriteOnly);
}

} // namespace dv::mainwindow
