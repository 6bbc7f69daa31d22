#include "results/ResultWriter.h"

#include "common/Configuration.h"
#include "common/Settings.h"
#include "method/FlowProfile.h"
#include "results/ChromatogramExport.h"
#include "results/DecayCorrection.h"
#include "results/FileNumbers.h"
#include "results/ResultStorage.h"
#include "results/StoredRun.h"
#include "security/Protocol.h"

#include <QDir>
#include <QRegularExpression>
#include <QSysInfo>

namespace dv::results {
namespace {

constexpr char SaveProcedure[] = "ModResultFile - SaveResultFile";
constexpr char RescueProcedure[] = "ModResultFile - Rescue";
/// Of names that others take at the same time, however many.
constexpr int NameAttempts = 100;

/// A list that has outgrown the format must not cost the run its result.
template <class T>
std::vector<T> AtMost(int count, const std::vector<T>& list)
{
    return {list.begin(), list.begin() + std::min<std::ptrdiff_t>(count, std::ssize(list))};
}

void DropEmptyLastFraction(std::vector<formats::FractionRecord>& fractions)
{
    if (!fractions.empty() && fractions.back().Volume == 0)
        fractions.pop_back();
}

formats::ResultFileHeader MakeHeader(const RunSnapshot& run, const QString& currentUser)
{
    const formats::TimeTableHeader& method = run.Method.Header;
    const bool builtIn = Trim(currentUser).compare(security::BuiltInName, Qt::CaseInsensitive) == 0;
    return {.Version = ProgramVersion,
            .Reserved = "",
            .SystemName = "Drovane",
            .UserName = (builtIn ? method.Author.Text() : Trim(currentUser).toStdString()) + '\0',
            .StartTime = run.RunStartDate,
            .OperatingSystem = QSysInfo::prettyProductName().toStdString(),
            .SampleName = method.SampleInfo.Text()};
}

} // namespace

void ResultWriter::BeginRun(const RunSnapshot& run)
{
    filePath = rescuePath = QString();
    failureTold = rescueTold = false;
    Temporary.RunBegins(run);
}

bool ResultWriter::SaveResultFile(const RunSnapshot& run, Recording& recording, float channelStart)
{
    std::vector<formats::ResultSegment> segments;
    segments.push_back(MakeSegment(run, recording, channelStart));
    const Stored stored = Store(run, std::move(segments));
    if (stored != Stored::InPlace) {
        recording.KeepTempFile();
        if (stored == Stored::Nowhere)
            TellWhereThePointsAre(recording);
        return false;
    }
    recording.DeleteTempFile();
    return true;
}

bool ResultWriter::SaveResultFile(RunSnapshot& run)
{
    if (Store(run, {}) != Stored::InPlace)
        return false;
    DropEmptyLastFraction(run.Fractions);
    administration.AppendAuditTrail("Save result file " + Trim(filePath));
    if (settings.AutomaticCsvFile)
        ExportResultFile(filePath, "", settings.DefaultCsvSeparator, errors);
    return true;
}

formats::ResultSegment ResultWriter::MakeSegment(const RunSnapshot& run, Recording& recording, float channelStart)
{
    const ChannelProperties& channel = config.ChannelTable[recording.Channel()];
    const ResultCurve withoutPoints;
    formats::ResultSegment segment{.Header = {.Channel = static_cast<std::int16_t>(recording.Channel()),
                                              .Name = channel.Name.toStdString(),
                                              .SliceWidth = static_cast<std::int16_t>(recording.SliceWidth()),
                                              .Unit = channel.Dimension.toStdString(),
                                              .Offset = channel.Offset,
                                              .Factor = channel.Factor,
                                              .StartTime = method::ConvertToTime(channelStart, run.Method),
                                              .MinValue = withoutPoints.ValueMin,
                                              .MaxValue = withoutPoints.ValueMax}};
    segment.SetSamples(recording.Samples());
    for (const float sample : segment.Samples) {
        segment.Header.MinValue = std::min(segment.Header.MinValue, sample);
        segment.Header.MaxValue = std::max(segment.Header.MaxValue, sample);
    }
    if (run.Method.Quantification.DecayChannels().Contains(recording.Channel()))
        RadioCorrection(segment, run.Method.Quantification, errors);
    return segment;
}

ResultWriter::Stored ResultWriter::Store(const RunSnapshot& run, std::vector<formats::ResultSegment> newSegments)
{
    const bool first = filePath.isEmpty();
    config.LastResultFile = FileNameOf(ResultPath(run));
    // The channels stored already are copied from the old file, not held.
    Result<StoredResultFile> earlier = first ? StoredResultFile() : OpenOwnFile(run);
    formats::ResultFile file = Describe(run);
    if (earlier)
        file.Segments = std::move(earlier->File.Segments);
    std::ranges::move(newSegments, std::back_inserter(file.Segments));
    for (formats::ResultSegment& segment : file.Segments)
        segment.LimiterTimes = AtMost(formats::MaxLimiterTimes, run.LimiterEventTimes[segment.Header.Channel]);

    const formats::PartlyReadFile* const source = earlier ? &earlier->Source : nullptr;
    const Status status = !earlier ? earlier.Error()
                          : first  ? WriteNewFile(run, file, {&source, 1})
                                   : WriteResultFile(filePath, file, {&source, 1});
    if (status)
        return Stored::InPlace;
    errors.LogError(SaveProcedure, ToQString(status.Error().Description));
    const bool rescued = Rescue(run, std::move(file), newSegments.size(), source);
    TellFailure(status.Error(), rescued ? rescuePath : QString());
    return rescued ? Stored::Rescued : Stored::Nowhere;
}

Result<StoredResultFile> ResultWriter::OpenOwnFile(const RunSnapshot& run) const
{
    Result<StoredResultFile> own = OpenResultFile(filePath);
    if (!own)
        return own;
    if (const Status same = CheckSameRun(own->File, run.RunStartDate); !same)
        return same.Error();
    return own;
}

Status ResultWriter::WriteNewFile(const RunSnapshot& run, const formats::ResultFile& file,
                                  std::span<const formats::PartlyReadFile* const> sources)
{
    // A name without a number is the method's to write over, as its load has warned.
    const bool numbered = run.Method.Header.ResultFileNaming.AutoIncrement;
    const formats::WhereTaken whereTaken = numbered ? formats::WhereTaken::Refuse : formats::WhereTaken::Replace;
    // The number follows the stem, which ends in "_" unless it is empty.
    const QString stem = QString(run.RunResultName).remove(QRegularExpression("[0-9]+$"));
    QString path = run.ResultPath();
    std::optional<int> renumbered;
    for (int attempt = 1;; ++attempt) {
        const Status written = WriteResultFile(path, file, sources, whereTaken);
        if (written) {
            filePath = path;
            break;
        }
        if (!formats::IsNameTaken(written.Error()) || attempt == NameAttempts)
            return written.Error();
        const Result<int> next = GetNextFileNumber(run.ResultFolder, stem);
        if (!next)
            return next.Error();
        renumbered = *next;
        path = run.ResultFolder + stem + FormatInvariant(*next, "0000") + ".rfp";
    }
    config.LastResultFile = FileNameOf(filePath);
    if (renumbered)
        user.Notify({"ResultFile exists!\rNext ResultFile has the number " + QString::number(*renumbered) + " !"});
    return {};
}

void ResultWriter::TellFailure(const Failure& failure, const QString& rescuedTo)
{
    // Once for the run, and once more should the chromatograms go to the rescue folder only later.
    const bool rescued = !rescuedTo.isEmpty();
    if (failureTold && (!rescued || rescueTold))
        return;
    const QString headline = "Error while saving Resultfile";
    if (rescued)
        Tell(headline + "\r(" + ToQString(failure.Description) + ")\rThe chromatograms were saved in another folder !",
             rescuedTo);
    else
        Tell(headline, ToQString(failure.Description));
    failureTold = true;
    rescueTold = rescued;
}

/// The temporary files lie in the result folder too, so the last points may be nowhere but in `file`. Its older
/// segments may refer to `earlier`. True when the rescue folder holds every segment of `file`.
bool ResultWriter::Rescue(const RunSnapshot& run, formats::ResultFile file, std::size_t newSegmentCount,
                          const formats::PartlyReadFile* earlier)
{
    const bool first = rescuePath.isEmpty();
    const QString& folder = Temporary.RescueFolder;
    if (folder.isEmpty() || (first && newSegmentCount == 0))
        return false;
    // The running number does not count rescued files, and would name the next run alike.
    const QString path =
        folder + run.RunResultName + dv::FormatDateEnglish(run.RunStartDate, " yyyy-mm-dd hhnnss") + ".rfp";
    Result<StoredResultFile> rescued = first ? Failure{} : OpenResultFile(path);
    if (rescued) {
        std::ranges::move(std::span(file.Segments).last(newSegmentCount), std::back_inserter(rescued->File.Segments));
        file.Segments = std::move(rescued->File.Segments);
    }

    if (!Temporary.MakeRescueFolder())
        return false;
    std::vector<const formats::PartlyReadFile*> sources;
    if (earlier)
        sources.push_back(earlier);
    if (rescued)
        sources.push_back(&rescued->Source);
    if (const Status status = WriteResultFile(path, file, sources); !status) {
        errors.LogError(RescueProcedure, ToQString(status.Error().Description));
        return false;
    }
    if (first)
        errors.LogError(RescueProcedure, path);
    rescuePath = path;
    return true;
}

void ResultWriter::TellWhereThePointsAre(const Recording& recording)
{
    const int all = recording.PointCount();
    const int written = recording.WrittenPoints();
    const QString channel = "channel " + QString::number(recording.Channel());
    const QString lost = QString::number(all - written) + " of " + QString::number(all) + " points";
    QString headline = "Points of " + channel + " are lost !";
    QString where = written == 0 ? "No file holds its " + QString::number(all) + " points"
                                 : "Nothing holds the last " + lost + ", the first " + QString::number(written) +
                                       " are only in " + recording.TempPath();
    if (written == all) {
        headline = "The points of " + channel + " are only in its temporary file !";
        where = QString::number(all) + " points in " + recording.TempPath();
    }
    errors.LogError(RescueProcedure, where);
    Tell(headline, where);
}

void ResultWriter::Tell(const QString& headline, const QString& about)
{
    untold.emplace_back(headline, about);
    if (gathering == 0)
        TellWhatWaits();
}

void ResultWriter::TellWhatWaits()
{
    if (untold.empty())
        return;
    // In the form of a box of its own: each headline with what it is about below it, in parentheses.
    QStringList lines;
    for (const auto& [headline, about] : untold)
        lines += headline + "\r(" + about + ")";
    untold.clear();
    const QString text = lines.join('\r');
    const qsizetype lastOpen = text.lastIndexOf("\r(");
    errors.Show(text.left(lastOpen), FailureOf(text.mid(lastOpen + 2).chopped(1)));
}

formats::ResultFile ResultWriter::Describe(const RunSnapshot& run) const
{
    std::vector<formats::FractionRecord> fractions = run.Fractions;
    DropEmptyLastFraction(fractions);
    return {.Header = MakeHeader(run, administration.CurrentUserName()),
            .EventMarks = AtMost(formats::MaxEventMarks, run.EventMarks),
            .MethodFileTitle = run.RunFileTitle.toStdString(),
            .Method = run.Method,
            .ReintegrationWindows = run.Method.PeakWindows,
            .Fractions = AtMost(formats::MaxFractionRecords, fractions),
            .Protocol = protocol.RunProtocol(),
            .SampleInformation = run.SampleInformation.toStdString(),
            .StartActivityTime = run.ChromatogramStartDate,
            .ProductActivityTime = run.ProductChromatogramStartDate};
}

} // namespace dv::results
