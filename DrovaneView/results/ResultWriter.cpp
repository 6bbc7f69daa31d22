#include "results/ResultWriter.h"

#include "common/Configuration.h"
#include "common/Settings.h"
#include "method/FlowProfile.h"
#include "results/ChromatogramExport.h"
#include "results/DecayCorrection.h"
#include "results/ResultStorage.h"
#include "results/StoredRun.h"
#include "security/Protocol.h"

#include <QDir>
#include <QSysInfo>

namespace dv::results {
namespace {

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
    pathWithChannels = rescuePath = QString();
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
    pathWithChannels = run.ResultPath();
    recording.DeleteTempFile();
    return true;
}

bool ResultWriter::SaveResultFile(RunSnapshot& run)
{
    if (Store(run, {}) != Stored::InPlace)
        return false;
    DropEmptyLastFraction(run.Fractions);
    administration.AppendAuditTrail("Save result file " + Trim(run.ResultPath()));
    if (settings.AutomaticCsvFile)
        ExportResultFile(run.ResultPath(), "", settings.DefaultCsvSeparator, errors);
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
    config.LastResultFile = run.RunResultName + ".rfp";
    const QString path = run.ResultPath();
    // The channels stored already are copied from the old file, not held.
    Result<StoredResultFile> earlier = path == pathWithChannels ? OpenResultFile(path) : StoredResultFile();
    formats::ResultFile file = Describe(run);
    if (earlier)
        file.Segments = std::move(earlier->File.Segments);
    std::ranges::move(newSegments, std::back_inserter(file.Segments));
    for (formats::ResultSegment& segment : file.Segments)
        segment.LimiterTimes = AtMost(formats::MaxLimiterTimes, run.LimiterEventTimes[segment.Header.Channel]);

    const formats::PartlyReadFile* const source = earlier ? &earlier->Source : nullptr;
    const Status status = earlier ? WriteResultFile(path, file, {&source, 1}) : earlier.Error();
    if (status)
        return Stored::InPlace;
    errors.Report("Error while saving Resultfile", "ModResultFile - SaveResultFile", status.Error());
    return Rescue(run, std::move(file), newSegments.size(), source) ? Stored::Rescued : Stored::Nowhere;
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
    rescuePath = path;
    if (first)
        errors.Report("The chromatograms were saved in another folder !", RescueProcedure, FailureOf(path));
    return true;
}

void ResultWriter::TellWhereThePointsAre(const Recording& recording) const
{
    const int all = recording.PointCount();
    const int written = recording.WrittenPoints();
    const QString channel = "channel " + QString::number(recording.Channel());
    if (written == all)
        return errors.Report("The points of " + channel + " are only in its temporary file !", RescueProcedure,
                             FailureOf(QString::number(all) + " points in " + recording.TempPath()));
    const QString lost = QString::number(all - written) + " of " + QString::number(all) + " points";
    errors.Report("Points of " + channel + " are lost !", RescueProcedure,
                  FailureOf(written == 0 ? "No file holds its " + QString::number(all) + " points"
                                         : "Nothing holds the last " + lost + ", the first " +
                                               QString::number(written) + " are only in " + recording.TempPath()));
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
