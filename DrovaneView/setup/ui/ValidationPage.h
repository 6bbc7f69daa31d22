#pragma once

#include "security/Administration.h"
#include "setup/SetupSession.h"
#include "setup/ui/Controls.h"
#include "setup/ui/SetupPage.h"

namespace dv::setup {

/// Freezes and releases the configuration; for administrators only.
class ValidationPage : public SetupPage {
public:
    ValidationPage(SetupSession& session, const ConfigurationStore& store,
                   const security::Administration& administration, Operator& user);

    void Fill() override;

private:
    bool IsPermitted() const;
    void AskToValidate();
    void Validate();
    void Unvalidate();

    SetupSession& session;
    const ConfigurationStore& store;
    const security::Administration& administration;
    Operator& user;
    QButtonGroup options;
    QLabel* state;
    QWidget* noAdmin;
};

} // namespace dv::setup
