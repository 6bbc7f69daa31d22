#pragma once

#include "run/ShortcutKeys.h"
#include "security/Login.h"

namespace dv::mainwindow {

/// Hands F7 to F12 to run control from whichever window has the keyboard, except while a login is asked for.
class FunctionKeys : public QObject {
public:
    FunctionKeys(run::ShortcutKeys& keys, const security::Login& login);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    run::ShortcutKeys& keys;
    const security::Login& login;
};

} // namespace dv::mainwindow
