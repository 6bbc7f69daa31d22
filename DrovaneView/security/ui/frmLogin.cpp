#include "security/ui/frmLogin.h"

#include <QCloseEvent>
#include <QLineEdit>

namespace dv::security {
namespace {

QString PromptFor(const Login::Request& request)
{
    if (request.Step == LoginStep::NewPassword)
        return QString("Your password is new or has expired. Choose one of at least %1 characters.")
            .arg(MinPasswordLength);
    switch (request.State) {
    case LoginState::Keylock: return "The program is locked. Log in to go on.";
    case LoginState::EnterServicePassword: return "Enter the service password.";
    case LoginState::Signature: return "Sign the protocol with your user name and password.";
    default: return "Enter your user name and password.";
    }
}

} // namespace

frmLogin::frmLogin(Login& login)
    : FormDialog("frmLogin", "dialog-password", nullptr), login(login), name(AddBox("txtUserName", "&User name:")),
      password(AddPasswordBox("txtPassword", "&Password:")),
      newPassword(AddPasswordBox("txtNewPassword", "&New password:")),
      repeated(AddPasswordBox("txtRepeatPassword", "&Repeat:")), comment(AddBox("txtComment", "&Comment:"))
{
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    name->setMaxLength(MaxNameLength);
    connect(&login, &Login::Changed, this, &frmLogin::Follow);
    Follow();
}

void frmLogin::reject()
{
    if (login.KeylockActive())
        showMinimized();
    login.Cancel();
}

void frmLogin::closeEvent(QCloseEvent* event)
{
    // Follow hides the window, and what comes after this login may already have shown it for the next.
    event->setAccepted(!login.Pending());
    if (!login.KeylockActive())
        login.Cancel();
}

void frmLogin::Submit()
{
    const std::optional<Login::Request>& request = login.Pending();
    if (!request)
        return;
    // Enter after the name leads on to the password, and costs none of the five tries.
    const LoginStep step = request->Step;
    const bool incomplete =
        step == LoginStep::NameAndPassword && (name->text().isEmpty() || password->text().isEmpty());
    if (!incomplete && !ShowOutcome(PassOn(step)))
        ClearPasswords();
    FocusFirstEmptyBox();
}

Status frmLogin::PassOn(LoginStep step)
{
    switch (step) {
    case LoginStep::NameAndPassword: return login.EnterPassword(name->text(), password->text(), comment->text());
    case LoginStep::NewPassword: return login.EnterNewPassword(newPassword->text(), repeated->text());
    case LoginStep::ServicePassword: break;
    }
    return login.EnterServicePassword(password->text());
}

void frmLogin::Follow()
{
    ClearPasswords();
    name->setText({});
    comment->setText({});
    ShowOutcome({});
    const std::optional<Login::Request>& request = login.Pending();
    if (!request)
        return hide();

    Prepare(*request);
    if (!isVisible()) {
        setModal(!login.KeylockActive());
        setWindowState(login.KeylockActive() ? Qt::WindowMinimized : Qt::WindowNoState);
        show();
    }
    FocusFirstEmptyBox();
}

void frmLogin::Prepare(const Login::Request& request)
{
    setWindowTitle(request.Caption);
    SetPrompt(PromptFor(request));
    ShowRow(name, request.Step == LoginStep::NameAndPassword);
    ShowRow(password, request.Step != LoginStep::NewPassword);
    ShowRow(newPassword, request.Step == LoginStep::NewPassword);
    ShowRow(repeated, request.Step == LoginStep::NewPassword);
    ShowRow(comment, request.Step == LoginStep::NameAndPassword && request.State == LoginState::Signature);
}

void frmLogin::ClearPasswords()
{
    // Unlike clear(), this leaves nothing for Undo to bring back.
    for (QLineEdit* box : {password, newPassword, repeated})
        box->setText({});
}

void frmLogin::FocusFirstEmptyBox()
{
    for (QLineEdit* box : {name, password, newPassword}) {
        if (box->isVisible() && box->text().isEmpty())
            return box->setFocus();
    }
}

} // namespace dv::security
