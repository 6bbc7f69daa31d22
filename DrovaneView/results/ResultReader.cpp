#include "results/ResultReader.h"

#include "common/BoardRecords.h"
#include "common/ErrorLog.h"
#include "common/Text.h"
#include "formats/MethodLayout.h"
#include "formats/ResultFile.h"
#include "method/MethodFile.h"

#include <numeric>

namespace dv::results {
namespace {

using formats::StoredChannel;

double SumOfSamples(const StoredChannel& channel, std::int64_t first, std::int64_t end)
{
    // With one sum every addition would wait for the one before it.
    constexpr int Lanes = 4;
    double sums[Lanes] = {};
    for (; first + Lanes <= end; first += Lanes) {
        for (int lane = 0; lane < Lanes; ++lane)
            sums[lane] += channel.Sample(first + lane);
    }
    for (; first < end; ++first)
        sums[0] += channel.Sample(first);
    return std::accumulate(std::begin(sums), std::end(sums), 0.0);
}

void AddPoint(ResultCurve& curve, Milliseconds time, double mean)
{
    const auto value = static_cast<float>(
        std::isnan(mean) ? 0 : std::clamp<double>(mean, -ResultCurve::ValueLimit, ResultCurve::ValueLimit));
    curve.Times.push_back(static_cast<float>(InMinutes(time)));
    curve.Values.push_back(value);
    curve.ValueMin = std::min(curve.ValueMin, value);
    curve.ValueMax = std::max(curve.ValueMax, value);
}

/// The header keeps the count for the file, whoever rewrote the channel since; it holds while the tables are full.
int PeaksLeftOut(const formats::ResultFileHeader& header, const formats::ResultSegment& segment)
{
    return TablesAreFull(segment.Peaks.size(), segment.Events.size())
               ? formats::PeaksLeftOut(header, segment.Header.Channel)
               : 0;
}

LoadedChannel LoadChannel(const formats::ResultFileHeader& header, const formats::ResultSegment& segment,
                          const StoredChannel& stored)
{
    LoadedChannel channel{.Header = segment.Header,
                          .Reintegrated = segment.Flags,
                          .Peaks = segment.Peaks,
                          .Events = segment.Events,
                          .PeaksLeftOut = PeaksLeftOut(header, segment)};
    channel.Header.MinValue = std::max(channel.Header.MinValue, -ResultCurve::ValueLimit);
    channel.Header.MaxValue = std::min(channel.Header.MaxValue, ResultCurve::ValueLimit);

    const std::int64_t samples = segment.Header.Points;
    const std::int64_t groups = std::min<std::int64_t>(samples, ResultCurve::DisplayPoints);
    for (std::int64_t group = 1, first = 0; group <= groups; ++group) {
        const std::int64_t end = (group * samples + groups - 1) / groups;
        const double sum = SumOfSamples(stored, first, end);
        AddPoint(channel.Curve, Milliseconds(end * segment.Header.SliceWidth),
                 sum * segment.Header.ScaleFactor / static_cast<double>(end - first));
        channel.MeanSample += sum / static_cast<double>(samples);
        first = end;
    }
    return channel;
}

MeasuredActivity ActivityOf(const LoadedChannel* channel, Date measuredAt)
{
    if (!channel)
        return {.MeasuredAt = measuredAt};
    return {static_cast<float>(channel->MeanSample * channel->Header.Factor), channel->Header.StartTime, measuredAt};
}

StoredRun MakeRun(const QString& path, formats::ResultFile file, const std::vector<StoredChannel>& stored)
{
    StoredRun run{.Path = path,
                  .Version = file.Version,
                  .Header = file.Header,
                  .EventMarks = std::move(file.EventMarks),
                  .MethodFileTitle = ToQString(file.MethodFileTitle),
                  .Method = std::move(file.Method),
                  .ReintegrationWindows = std::move(file.ReintegrationWindows),
                  .Fractions = std::move(file.Fractions),
                  .Protocol = std::move(file.Protocol),
                  .SampleInformation = ToQString(file.SampleInformation)};
    formats::UpgradeLines(run.Method.Lines, run.Version);
    for (std::size_t index = 0; index < stored.size(); ++index) {
        const formats::ResultSegment& segment = file.Segments[index];
        if (file.FindSegment(segment.Header.Channel) == &segment)
            run.Channels.push_back(LoadChannel(file.Header, segment, stored[index]));
    }
    run.StartActivity = ActivityOf(run.Channel(run.Method.Quantification.StartChannel), file.StartActivityTime);
    run.ProductActivity = ActivityOf(run.Channel(run.Method.Quantification.ProductChannel), file.ProductActivityTime);
    return run;
}

} // namespace

Result<StoredRun> ReadStoredRun(const QString& path)
{
    const Result<std::string> bytes = formats::ReadResultFileBytes(ToPath(path));
    if (!bytes)
        return bytes.Error();
    Result<formats::ResultFile> file = formats::DecodeResultFile(*bytes, formats::SampleReading::Skip);
    if (!file)
        return file.Error();
    return MakeRun(path, *std::move(file), *formats::FindChannels(*bytes));
}

void ResultReader::OpenResultFile(const QString& path, QObject* context, std::function<void(StoredRun)> opened)
{
    std::optional<StoredRun> run = Load(path);
    if (!run)
        return;
    if (run->Version.IsNewerThanProgram())
        user.Confirm(method::NewerVersionQuestion(), context, [opened, run = *std::move(run)] { opened(run); });
    else
        opened(*std::move(run));
}

std::optional<StoredRun> ResultReader::Load(const QString& path)
{
    Result<StoredRun> run = ReadStoredRun(path);
    if (run)
        return *std::move(run);
    errors.Report("Error while Loading Resultfile", "ModResultFile - OpenResultFile", run.Error());
    return std::nullopt;
}

} // namespace dv::results
