#pragma once

#include "common/Commands.h"
#include "security/Login.h"

#include <QWidget>

namespace dv::mainwindow {

/// The command "Keylock": every window but the login takes no input until somebody logs in. The run goes on.
class Keylock : public QObject {
public:
    Keylock(Commands& commands, security::Login& login, const QWidget& loginWindow, Operator& user);

private:
    void Offer();
    void Lock();
    void Unlock();

    security::Login& login;
    const QWidget& loginWindow;
    Operator& user;
    QList<QPointer<QWidget>> disabled;
};

} // namespace dv::mainwindow
