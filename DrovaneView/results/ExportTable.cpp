#include "results/ExportTable.h"

#include "common/Clock.h"
#include "common/Text.h"
#include "method/FlowProfile.h"
#include "method/LineParameters.h"

#include <QLocale>

#include <numeric>

namespace dv::results {
namespace {

using formats::ResultFile;
using formats::ResultSegment;

/// Counted from 0 at the first row that is written; the grid goes on in both directions.
using Row = std::int64_t;

/// Eleven days at the shortest interval. Only a damaged start time asks for more.
constexpr Row MaxRows = 10'000'000;
constexpr char LineEnd[] = "\r\n";

bool HasVolumeColumn(const ResultFile& file)
{
    return file.Method.Header.ProgrammingMode != formats::ProgrammingMode::Time;
}

struct TimeGrid {
    float Start = 0;
    Milliseconds Step{};

    float TimeOf(Row row) const { return static_cast<float>(Start + InMinutes(Step * row)); }
    Row FirstRowFrom(float minutes) const
    {
        return FirstRow([=](float time) { return time >= minutes; });
    }
    Row FirstRowAfter(float minutes) const
    {
        return FirstRow([=](float time) { return time > minutes; });
    }

private:
    /// Searched, because a division would not round as the rows' own times do.
    Row FirstRow(auto reached) const
    {
        Row low = -MaxRows;
        for (Row high = std::numeric_limits<std::int32_t>::max(); low < high;) {
            if (const Row middle = std::midpoint(low, high); reached(TimeOf(middle)))
                high = middle;
            else
                low = middle + 1;
        }
        return low;
    }
};

/// Hands out a segment's samples as their rows come by.
class SampleColumn {
public:
    SampleColumn(const ResultSegment& segment, const TimeGrid& grid)
        : segment(segment), step(grid.Step.count()),
          firstRow(std::max<Row>(grid.FirstRowFrom(segment.Header.StartTime), 0))
    {}

    Row EndRow() const { return segment.Samples.empty() ? 0 : RowOf(segment.Header.Points - 1) + 1; }
    std::optional<float> Take(Row row)
    {
        if (next == segment.Header.Points || RowOf(next) != row)
            return std::nullopt;
        return segment.Samples[next++];
    }

private:
    Row RowOf(std::int64_t sample) const { return firstRow + (sample * segment.Header.SliceWidth + step - 1) / step; }

    const ResultSegment& segment;
    std::int64_t step;
    Row firstRow;
    int next = 0;
};

/// The major pump's composition, row by row. A line takes effect in the first row behind it, and before the first line
/// the shares rise from zero.
class Gradient {
public:
    using Shares = std::array<float, SolventCount>;

    Gradient(const formats::Method& method, const TimeGrid& grid) : corners{{grid.FirstRowFrom(0), {}}}
    {
        const method::FlowProfile profile(method);
        for (const formats::TimeTableLine& line : method.Lines) {
            if (line.Function != formats::TimeTableFunction::CompositionMajorPump)
                continue;
            const Row row = std::max(corners.back().At, grid.FirstRowAfter(profile.ConvertToTime(line.Position)));
            corners.push_back({row, method::ParametersOf<method::CompositionLine>(line).Shares});
        }
    }

    Shares SharesAt(Row row) const
    {
        const auto to = std::ranges::upper_bound(corners.begin() + 1, corners.end(), row, {}, &Corner::At);
        const Corner& from = to[-1];
        if (to == corners.end() || row <= from.At)
            return from.Percent;
        const double part = static_cast<double>(row - from.At) / static_cast<double>(to->At - from.At);
        Shares shares;
        for (int solvent = 0; solvent < SolventCount; ++solvent)
            shares[solvent] = static_cast<float>(std::lerp(from.Percent[solvent], to->Percent[solvent], part));
        return shares;
    }

private:
    struct Corner {
        Row At = 0;
        Shares Percent{};
    };

    std::vector<Corner> corners;
};

std::optional<TimeGrid> GridOf(const std::vector<ResultSegment>& segments)
{
    TimeGrid grid{std::numeric_limits<float>::max(), Milliseconds::max()};
    for (const ResultSegment& segment : segments) {
        grid.Start = std::min(grid.Start, segment.Header.StartTime);
        if (segment.Header.SliceWidth > 0)
            grid.Step = std::min(grid.Step, Milliseconds(segment.Header.SliceWidth));
    }
    return grid.Step == Milliseconds::max() ? std::nullopt : std::optional(grid);
}

/// Up to and including the row at which the last recording ends.
Row RowCount(const std::vector<ResultSegment>& segments, const TimeGrid& grid)
{
    float end = 0;
    Row lastSampleEnd = 0;
    for (const ResultSegment& segment : segments) {
        const double length = InMinutes(Milliseconds(segment.Header.SliceWidth) * segment.Header.Points);
        end = std::max(end, static_cast<float>(segment.Header.StartTime + length));
        lastSampleEnd = std::max(lastSampleEnd, SampleColumn(segment, grid).EndRow());
    }
    return std::max(Row{RoundToWhole((end - grid.Start) / InMinutes(grid.Step))} + 1, lastSampleEnd);
}

char DecimalSign(const QString& separator)
{
    const QString regional = QLocale().decimalPoint();
    return regional == "," && separator != regional ? ',' : '.';
}

} // namespace

std::string ExportHeading(const ResultFile& file, const QString& fileName, const QString& separator)
{
    QStringList points{"Data Points"};
    QStringList widths{"SliceWidth"};
    QStringList titles{"Time [Min]"};
    if (HasVolumeColumn(file))
        titles += " Vol[ml] ";
    for (const ResultSegment& segment : file.Segments) {
        points += QString::number(segment.Header.Points);
        widths += QString::number(segment.Header.SliceWidth) + " ms";
        titles += ToQString(segment.Header.Name) + " [" + ToQString(segment.Header.Unit) + "]";
    }
    titles += {"Solvent A", "Solvent B", "Solvent C", "Solvent D"};

    const QStringList lines{"FileName" + separator + " " + fileName,
                            "Sample" + separator + FromBytes(file.Header.SampleName.Bytes),
                            "Date" + separator + dv::FormatDateEnglish(file.Header.StartTime, "dddd, dd.mm.yyyy"),
                            points.join(separator),
                            widths.join(separator),
                            "",
                            titles.join(separator)};
    return ToBytes(lines.join(LineEnd) + LineEnd).toStdString();
}

Result<std::string> ExportRows(const ResultFile& file, const QString& separator)
{
    const std::optional<TimeGrid> grid = GridOf(file.Segments);
    if (!grid)
        return Failure{"No channel was recorded"};
    const Row rows = RowCount(file.Segments, *grid);
    if (rows > MaxRows)
        return Failure{"Overflow"};

    const method::FlowProfile profile(file.Method);
    const Gradient gradient(file.Method, *grid);
    std::vector<SampleColumn> columns;
    columns.reserve(file.Segments.size());
    for (const ResultSegment& segment : file.Segments)
        columns.emplace_back(segment, *grid);
    const std::string delimiter = ToBytes(separator).toStdString();
    const auto number = [decimalSign = DecimalSign(separator)](float value, std::string_view pattern = "0.000") {
        std::string digits = formats::FormatInvariant(value, pattern);
        std::ranges::replace(digits, '.', decimalSign);
        return digits;
    };

    std::string text;
    for (Row row = 0; row < rows; ++row) {
        text += number(grid->TimeOf(row));
        if (HasVolumeColumn(file))
            text += delimiter + " " + number(profile.ConvertToVolume(grid->TimeOf(row)));
        for (SampleColumn& column : columns) {
            text += delimiter;
            if (const std::optional<float> sample = column.Take(row))
                text += number(*sample);
        }
        for (const float share : gradient.SharesAt(row))
            text += delimiter + number(share, "0.0");
        text += LineEnd;
    }
    return text;
}

} // namespace dv::results
