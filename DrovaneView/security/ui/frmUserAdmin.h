#pragma once

#include "common/Configuration.h"
#include "common/Printer.h"
#include "security/LoginPrompt.h"
#include "security/UserManagement.h"

#include <QWidget>

namespace dv::security {

/// The users and the audit trail. Whoever opens it checks the right first; it closes by itself when the current user
/// no longer has it.
class frmUserAdmin final : public QWidget {
public:
    frmUserAdmin(Administration& administration, UserManagement& management, LoginPrompt& login,
                 const Settings& settings, const Configuration& config, const ProgramFolder& folder, const Clock& clock,
                 Operator& user, Printer& printer, ErrorLog& errors);

private:
    void CloseWithoutRight();

    Administration& administration;
    LoginPrompt& login;
};

} // namespace dv::security
