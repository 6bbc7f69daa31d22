#pragma once

#include "security/Login.h"
#include "security/Protocol.h"
#include "security/UserManagement.h"
#include "support/Rig.h"

#include <gtest/gtest.h>

namespace dv::test {

/// Users, audit trail and protocol on top of the ground floor. It begins with the built-in account: every right is
/// granted, and no grant is recorded.
struct SecurityRig : Rig {
    /// The least that Argon2id accepts: microseconds.
    static constexpr security::HashingCost NoCost{1, 8192};
    /// Of every user that the rig makes.
    static inline const QString Password = "rig-password";

    SecurityRig() { administration.LoadAdministration(); }

    /// Makes the user, or gives them these rights, without a password to change. An administrator "Admin" comes with
    /// the first, to end the built-in account. AuditTexts begins anew.
    void GiveAccount(const QString& name, security::Authorities rights)
    {
        security::Accounts accounts = administration.File().Users();
        const auto put = [&](const QString& who, security::Authorities what) {
            if (!accounts.Find(who))
                accounts.UserTable.push_back({.Name = who,
                                              .Password = *passwords.Accept(Password, Password),
                                              .PasswordSetAt = clock.Now(),
                                              .State = security::PasswordState::Valid});
            accounts.Find(who)->Rights = what;
        };
        put(name, rights);
        if (!accounts.HasAdministrator())
            put("Admin", security::AllAuthorities);
        EXPECT_TRUE(administration.ChangeAccounts(accounts, "Accounts of the rig"));
        firstAuditEntry = administration.File().EntryCount();
    }

    /// LogInAs("Marie", Authority::ProgramSetup | Authority::Reintegration); {} is a user without any right.
    void LogInAs(const QString& name, security::Authorities rights)
    {
        GiveAccount(name, rights);
        administration.SetCurrentUser(name);
    }

    /// Answers the pending login, keylock or signature as a user from GiveAccount or LogInAs.
    void AnswerLogin(const QString& name, const QString& comment = {})
    {
        EXPECT_TRUE(login.EnterPassword(name, Password, comment));
    }

    /// Today's lines without their times.
    QStringList DailyLog() const
    {
        const QString path = "Logfiles/" + FormatDateEnglish(clock.Now(), "yyyy_mm_dd") + ".log";
        QStringList texts;
        for (const QString& line : ReadText(path).split("\r\n", Qt::SkipEmptyParts))
            texts += line.section(" - ", 1);
        return texts;
    }

    QStringList RunProtocolTexts() const
    {
        QStringList texts;
        for (const security::ProtocolLine& line : protocol.RunProtocol())
            texts += ToQString(line.Text);
        return texts;
    }

    /// Oldest first, trimmed.
    QStringList AuditTexts() const
    {
        QStringList texts;
        for (int index = firstAuditEntry; index < administration.File().EntryCount(); ++index)
            texts += ToQString(administration.File().Entry(index).Text);
        return texts;
    }

    security::Passwords passwords{NoCost};
    security::Administration administration{folder, clock, user, errors};
    security::Protocol protocol{folder, clock, runState, administration, errors};
    security::Login login{administration, passwords, clock, user};
    security::UserManagement userManagement{administration, passwords, clock};
    int firstAuditEntry = 0;
};

} // namespace dv::test
