#include "security/ui/frmUserAdmin.h"

#include "common/ui/Look.h"
#include "common/ui/Widgets.h"
#include "security/ui/AuditTrailPage.h"
#include "security/ui/UsersPage.h"

#include <QDialog>
#include <QTabWidget>
#include <QVBoxLayout>

namespace dv::security {

frmUserAdmin::frmUserAdmin(Administration& administration, UserManagement& management, LoginPrompt& login,
                           const Settings& settings, const Configuration& config, const ProgramFolder& folder,
                           const Clock& clock, Operator& user, Printer& printer, ErrorLog& errors)
    : administration(administration), login(login)
{
    setObjectName("frmUserAdmin");
    setWindowTitle("User Administration");
    resize(940, 540);

    auto* tabs = Named<QTabWidget>("tabAdministration");
    tabs->addTab(new UsersPage(administration, management, clock, user), Icon("system-users"), "&Users");
    tabs->addTab(new AuditTrailPage(administration, settings, config, folder, clock, user, printer, errors),
                 Icon("view-history"), "Audit &Trail");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(MakeButton("cmdClose", "&Close", "window-close", [this] { close(); }), 0, Qt::AlignRight);

    connect(&administration, &Administration::UsersChanged, this, &frmUserAdmin::CloseWithoutRight);
}

void frmUserAdmin::CloseWithoutRight()
{
    if (!isVisible() || administration.Holds(Authority::UserAdministration))
        return;
    for (QDialog* dialog : findChildren<QDialog*>())
        dialog->reject();
    close();
    if (administration.CurrentUserName() != BuiltInName)
        return;
    // The first administrator has just ended the built-in account, and goes on under their own name.
    login.ShowLogin("User Login", LoginState::ChangeUser, this, [this](const LoginOutcome& outcome) {
        if (outcome.LoginPassed && administration.CheckAuthority(Authority::UserAdministration))
            BringUp(*this);
    });
}

} // namespace dv::security
