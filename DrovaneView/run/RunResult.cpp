#include "run/RunResult.h"

#include "acquisition/AnalysisChannels.h"
#include "common/Limits.h"
#include "formats/Files.h"
#include "method/ResultNaming.h"
#include "results/FileNumbers.h"
#include "results/ResultWriter.h"
#include "security/Protocol.h"

namespace dv::run {

void RunResult::CheckName()
{
    BuildResultFileName(Warn::Yes);
}

bool RunResult::Begin()
{
    const std::optional<QString> name = BuildResultFileName(Warn::No);
    if (!name)
        return false;
    snapshot.RunResultName = *name;
    snapshot.RunStartDate = clock.Now();
    snapshot.ChromatogramStartDate = snapshot.ProductChromatogramStartDate = {};
    writer.BeginRun(snapshot);
    unfinished = true;
    return true;
}

void RunResult::Finish(Report report)
{
    if (!std::exchange(unfinished, false))
        return;
    const bool saved = runClock.IsPastZero() && writer.SaveResultFile(snapshot);
    writer.EndRun();
    if (!saved)
        return;
    // A copy: whoever prints may do so after the next method has been loaded.
    const formats::PrintoutSettings printout = snapshot.Method.Printout;
    if (report == Report::IfAskedFor && printout.Has(formats::ReportOption::AutomaticReportPrinting))
        emit tell.ReportDue(writer.ResultPath(snapshot), printout);
}

void RunResult::OpenProtocol()
{
    if (std::exchange(protocolClosed, false))
        protocol.ClearRunProtocol();
}

void RunResult::PrepareProtocol()
{
    if (snapshot.Method.Checklist.empty() && !runState.TimeZeroExecuted)
        CloseProtocol();
    OpenProtocol();
}

std::optional<QString> RunResult::BuildResultFileName(Warn warn)
{
    std::optional<QString> name = NameResultFile(warn);
    // The longest name of a run's files is that of the temporary file of its last channel.
    const qsizetype longest = name ? (*name + "(" + QString::number(MaxChannels) + ").tmp").toUtf8().size() : 0;
    if (warn == Warn::Yes && longest > qsizetype(formats::LongestName))
        user.Notify({"The name of the ResultFile is too long !\r(" + QString::number(longest) +
                         " bytes with its number and extension, a folder takes at most " +
                         QString::number(formats::LongestName) +
                         ")\rThe chromatograms will be saved in another folder under a shorter name.",
                     Severity::Warning});
    return name;
}

std::optional<QString> RunResult::NameResultFile(Warn warn)
{
    const formats::TimeTableHeader& header = snapshot.Method.Header;
    QString stem =
        method::ResultNameStem(header, {snapshot.RunFileTitle, administration.CurrentUserName(), clock.Now()});
    const QString lastResult = TrimNul(config.LastResultFile);
    analysis.ReferenceFile =
        FileExists(lastResult, loaded.WorkingFolder) ? loaded.WorkingFolder + FileNameOf(lastResult) : QString();

    if (!header.ResultFileNaming.AutoIncrement) {
        if (warn == Warn::Yes && !stem.isEmpty() && FileExists(PathOf(stem)))
            user.Notify(
                {"ResultFiles exist !\rExisting Files will be overwritten after starting !", Severity::Warning});
        return stem;
    }

    const Result<int> number = results::GetNextFileNumber(snapshot.ResultFolder, stem);
    if (!number) {
        errors.Report("Error while naming the Resultfile !", "ModDrovaneView - BuildResultFileName", number.Error());
        return std::nullopt;
    }
    if (*number > 1) {
        analysis.ReferenceFile = PathOf(stem + FormatInvariant(*number - 1, "0000"));
        if (warn == Warn::Yes)
            user.Notify({"ResultFile exists!\rNext ResultFile has the number " + QString::number(*number) + " !"});
    }
    return stem + FormatInvariant(*number, "0000");
}

QString RunResult::PathOf(const QString& name) const
{
    return snapshot.ResultFolder + name + ".rfp";
}

} // namespace dv::run
