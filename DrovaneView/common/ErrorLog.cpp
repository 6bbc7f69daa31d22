#include "common/ErrorLog.h"

#include "common/Text.h"

namespace dv {

ErrorLog::ErrorLog(const ProgramFolder& folder, const Clock& clock, Operator& user)
    : folder(folder), clock(clock), user(user)
{}

void ErrorLog::Report(const QString& headline, const QString& procedure, const Failure& failure, const QString& title)
{
    LogError(procedure, ToQString(failure.Description));
    Show(headline, failure, title);
}

void ErrorLog::LogError(const QString& procedure, const QString& errorText)
{
    QString line = FormatDateEnglish(clock.Now(), "dd.mm.yy / hh:mm:ss");
    // Copies of the program under other names share the folder's log: each line says whose it is.
    if (ExeName() != StandardExeName)
        line += " (" + ExeName() + ")";
    if (procedure == "Braxtel Error")
        line += " -->  BRAXTEL ERROR: " + QString(errorText).remove('\r').remove('\n').remove(' ');
    else
        line += " -->  FUNCTION: " + OnOneLine(procedure) + " , ERROR: " + OnOneLine(errorText);

    const std::string bytes = ToBytes(line + "\r\r\n").toStdString();
    if (const Status status = formats::AppendToFile(ToPath(folder.File("Errors.TXT")), bytes); !status)
        Show("Error while writing in Error-File !", status.Error(), ExeName() + " Error");
}

void ErrorLog::Show(const QString& headline, const Failure& failure, const QString& title)
{
    user.Notify({headline + "\r(" + ToQString(failure.Description) + ")", Severity::Warning, title});
}

} // namespace dv
