#include "method/Quantification.h"

#include "common/ErrorLog.h"
#include "common/Text.h"
#include "formats/ResultFile.h"

namespace dv::method {
namespace {

using formats::QuantificationLine;

Result<formats::ResultFile> ReadResults(const QString& path)
{
    const Result<std::string> bytes = formats::ReadResultFileBytes(ToPath(path));
    if (!bytes)
        return bytes.Error();
    return formats::DecodeResultFile(*bytes, formats::SampleReading::Skip);
}

Message CalibrationError(const QString& text)
{
    return {text, Severity::Warning, "Calibration Error"};
}

} // namespace

std::optional<int> SetQuantificationLine(QuantificationTable& table, const QuantificationDraft& draft, int line)
{
    const auto count = static_cast<int>(table.UsedLines().size());
    if (line == NoLine && count < formats::MaxQuantificationLines) {
        line = count;
        table.LineCount = static_cast<std::int16_t>(count + 1);
    } else if (!InRange(line, 0, count - 1)) {
        return std::nullopt;
    }

    const QuantificationLine written{.RetentionTime = ParseNumber(draft.RetentionTime),
                                     .PeakName = Trim(draft.PeakName).toStdString(),
                                     .WindowPercent = ParseNumber(draft.WindowPercent),
                                     .Amount = ParseNumber(draft.Amount),
                                     .Response = 1};
    const std::span lines = table.UsedLines();
    lines[line] = written;
    std::ranges::stable_sort(lines, {}, &QuantificationLine::RetentionTime);
    return static_cast<int>(std::ranges::find(lines, written) - lines.begin());
}

bool DeleteQuantificationLine(QuantificationTable& table, int line)
{
    const std::span lines = table.UsedLines();
    if (line < 0 || line >= std::ssize(lines))
        return false;
    std::shift_left(lines.begin() + line, lines.end(), 1);
    lines.back() = {};
    --table.LineCount;
    return true;
}

void SetResponses(QuantificationTable& table, std::span<const formats::PeakResultEntry> peaks)
{
    for (const formats::PeakResultEntry& peak : peaks) {
        for (QuantificationLine& line : table.UsedLines()) {
            if (peak.Area != 0 && line.Matches(peak.ApexTime))
                line.Response = line.Amount / peak.Area;
        }
    }
}

bool Calibrate(QuantificationTable& table, const QString& resultFile, int channel, Operator& user, ErrorLog& errors)
{
    if (Trim(resultFile).isEmpty()) {
        user.Beep();
        return false;
    }
    const Result<formats::ResultFile> file = ReadResults(resultFile);
    if (!file) {
        errors.Report("Calibration Error !", "ModTTEditor - Calibrate", file.Error());
        return false;
    }
    const formats::ResultSegment* segment = file->FindSegment(channel);
    if (!segment || segment->Peaks.empty()) {
        const QString name = segment ? ToQString(segment->Header.Name) : QString::number(channel);
        user.Notify(CalibrationError("No Peaks found in Channel \"" + name + "\"!"));
        return false;
    }
    if (std::ssize(segment->Peaks) > formats::MaxQuantificationLines) {
        user.Notify(CalibrationError("Too many Peaks found !"));
        return false;
    }
    SetResponses(table, segment->Peaks);
    return true;
}

} // namespace dv::method
