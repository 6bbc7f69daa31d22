#pragma once

#include <QFlags>

#include <array>

namespace dv::security {

enum class Authority {
    UserAdministration = 1,
    ProgramSetup = 2,
    ManualDeviceControl = 4,
    EditControlFiles = 8,
    Reintegration = 16,
    ReportPrinting = 32,
};

Q_DECLARE_FLAGS(Authorities, Authority)
Q_DECLARE_OPERATORS_FOR_FLAGS(Authorities)

inline constexpr Authorities AllAuthorities = Authorities::fromInt(63);

struct AuthorityTexts {
    Authority Right;
    const char* Name;
    const char* Refusal;
    /// What the audit trail says that access was granted or denied to.
    const char* Subject;
};

inline constexpr std::array<AuthorityTexts, 6> AuthorityTable{{
    {Authority::UserAdministration, "User Administration", "You have no permission to enter User Administration !",
     "user administration"},
    {Authority::ProgramSetup, "Program Setup", "You have no permission to enter Setup !", "program setup"},
    {Authority::ManualDeviceControl, "Manual Device Control", "You have no permission to Manual Device Control !",
     "manual device control"},
    {Authority::EditControlFiles, "Creating / Editing Control Files",
     "You have no permission to Creating / Editing Control Files !", "creating / editing control files"},
    {Authority::Reintegration, "Reintegration", "You have no permission to Reintegration !", "reintegration"},
    {Authority::ReportPrinting, "Report Printing", "You have no permission to Report Printing !", "report printing"},
}};

} // namespace dv::security
