#include "security/Protocol.h"

#include <QDir>

namespace dv::security {
namespace {

bool IsFull(const std::vector<ProtocolLine>& lines)
{
    return std::ssize(lines) >= formats::MaxProtocolLines;
}

} // namespace

Protocol::Protocol(const ProgramFolder& folder, const Clock& clock, const RunState& runState,
                   Administration& administration, ErrorLog& errors)
    : folder(folder), clock(clock), runState(runState), administration(administration), errors(errors)
{}

void Protocol::AddToProtocol(const QString& text, ProtocolScope scope)
{
    const Date now = clock.Now();
    WriteDailyLog(now, text);
    if (scope == ProtocolScope::DailyLogOnly)
        return;
    if (text.contains("Manual") || text.contains("manual"))
        administration.AppendAuditTrail(text);
    const bool belongsToRun = runState.RunActive || runState.TimeZeroExecuted || runState.ChecklistConfirmed;
    if (belongsToRun && !IsFull(runProtocol))
        runProtocol.push_back({now, text.toStdString()});
}

bool Protocol::AddLoginMessage(std::vector<ProtocolLine>& storedProtocol, const QString& text)
{
    if (IsFull(storedProtocol)) {
        errors.Report("The signature was not stored !", "ModSecurity - AddLoginMessage",
                      FailureOf(QString("The protocol already has %1 lines").arg(formats::MaxProtocolLines)));
        return false;
    }
    storedProtocol.push_back({clock.Now(), text.toStdString()});
    return true;
}

void Protocol::WriteDailyLog(Date now, const QString& text)
{
    const QDir logs(folder.File("Logfiles"));
    logs.mkpath(".");
    const QString path = logs.filePath(FormatDateEnglish(now, "yyyy_mm_dd") + ".log");
    const QString line = FormatDateEnglish(now, "hh:mm:ss") + " - " + OnOneLine(text) + "\r\n";
    if (const Status status = formats::AppendToFile(ToPath(path), ToBytes(line).toStdString()); !status)
        errors.Report("Error while writing in log file", "ModDrovaneView - AddToProtocol", status.Error());
}

} // namespace dv::security
