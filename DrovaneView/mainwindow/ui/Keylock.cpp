#include "mainwindow/ui/Keylock.h"

#include <QApplication>

namespace dv::mainwindow {

Keylock::Keylock(Commands& commands, security::Login& login, const QWidget& loginWindow, Operator& user)
    : login(login), loginWindow(loginWindow), user(user)
{
    commands.SetHandler(Command::Keylock, [this] { Offer(); });
    connect(&login, &security::Login::KeylockChanged, this, [this, &commands](bool active) {
        commands.SetPressed(Command::Keylock, active);
        active ? Lock() : Unlock();
    });
}

void Keylock::Offer()
{
    user.ShowMessageBox({"Do you want to activate Keylock ?", Severity::Question, "Yes", "No"}, this,
                        [this](BoxReply reply) {
                            if (reply.Result == MessageBoxResult::FirstButton && !login.KeylockActive())
                                login.ShowLogin("Keylock deactivation", security::LoginState::Keylock, nullptr, {});
                        });
}

void Keylock::Lock()
{
    // Closed windows too: a run may open one while the lock holds.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != &loginWindow && window->parentWidget() != &loginWindow &&
            !window->testAttribute(Qt::WA_ForceDisabled)) {
            window->setEnabled(false);
            disabled += window;
        }
    }
}

void Keylock::Unlock()
{
    for (const QPointer<QWidget>& window : std::exchange(disabled, {})) {
        if (window)
            window->setEnabled(true);
    }
}

} // namespace dv::mainwindow
