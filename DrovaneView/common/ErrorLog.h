#pragma once

#include "common/Clock.h"
#include "common/Operator.h"
#include "formats/Result.h"

namespace dv {

/// "Errors.TXT", and the one way in which a failure reaches the operator.
class ErrorLog {
public:
    ErrorLog(const ProgramFolder& folder, const Clock& clock, Operator& user);

    /// Shows the headline with the failure in parentheses below it, and logs the failure under `procedure`:
    /// Report("Error while saving Resultfile", "ModResultFile - SaveResultFile", status.Error()).
    void Report(const QString& headline, const QString& procedure, const Failure& failure,
                const QString& title = ExeName() + " Error");

    /// Appends one line; that of a copy of the program under another name names it. The procedure "Braxtel Error"
    /// has a form of its own.
    void LogError(const QString& procedure, const QString& errorText);
    /// Shows what has been logged line by line, in the same form as `Report`.
    void Show(const QString& headline, const Failure& failure, const QString& title = ExeName() + " Error");

private:
    const ProgramFolder& folder;
    const Clock& clock;
    Operator& user;
};

} // namespace dv
