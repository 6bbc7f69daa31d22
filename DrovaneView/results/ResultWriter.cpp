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
    if (earlier) {
        file.Segments = std::move(earlier->File.Segments);
        // It holds how many peaks the full tables of those channels left out.
        file.Header.Reserved = earlier->File.Header.Reserved;
    }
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
    const formats::Path path = ToPath(run.ResultPath());
    // A name without a number is the method's to write over, as its load has warned: the file itself, and never one
    // that a link under its name leads to.
    const bool numbered = run.Method.Header.ResultFileNaming.AutoIncrement;
    Result<formats::Published> written = WriteResultFile(
        numbered ? formats::Destination::Refuse(path) : formats::Destination::Replace(path), file, sources);
    std::optional<int> renumbered;
    if (!written && numbered && formats::IsNameTaken(written.Error())) {
        // The number follows the stem, which ends in "_" unless it is empty.
        const QString stem = QString(run.RunResultName).remove(QRegularExpression("[0-9]+$"));
        const Result<int> next = GetNextFileNumber(run.ResultFolder, stem);
        if (!next)
            return next.Error();
        const std::string start = ToPath(run.ResultFolder + stem).native();
        const formats::NamePattern names{
            [&](int number) { return formats::Path(start + formats::FormatInvariant(number, "0000") + ".rfp"); },
            *next};
        written = WriteResultFile(formats::Destination::NextFree(names), file, sources);
        if (written)
            renumbered = written->Number;
    }
    if (!written)
        return written.Error();
    filePath = ToQString(written->Name.native());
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
    Result<StoredResultFile> rescued = first ? Failure{} : OpenResultFile(rescuePath);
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
    // The running number does not count rescued files, and would name the next run alike. The name fits whatever
    // the result's name was, so that no name can cost a run its points.
    const std::string when = dv::FormatDateEnglish(run.RunStartDate, " yyyy-mm-dd hhnnss").toStdString();
    // Room for a number, should the name be taken.
    constexpr std::string_view Room = " 99999.rfp";
    const std::string name = formats::FittingName(run.RunResultName.toStdString(), when + std::string(Room));
    const std::string stem = ToPath(folder).native() + name.substr(0, name.size() - Room.size());
    const formats::NamePattern names{
        [&](int number) { return formats::Path(stem + (number == 1 ? "" : " " + std::to_string(number)) + ".rfp"); }};
    const Result<formats::Published> written = WriteResultFile(
        first ? formats::Destination::NextFree(names) : formats::Destination::Replace(ToPath(rescuePath)), file,
        sources);
    if (!written) {
        errors.LogError(RescueProcedure, ToQString(written.Error().Description));
        return false;
    }
    rescuePath = ToQString(written->Name.native());
    if (first)
        errors.LogError(RescueProcedure, rescuePath);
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
