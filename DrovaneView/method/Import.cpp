#include "method/Import.h"

#include "method/LineDraft.h"
#include "method/MethodFile.h"

namespace dv::method {
namespace {

constexpr std::array PartNames = {"Information",   "Checklist", "Options",    "Printout",
                                  "DAD-Parameter", "Functions", "Thresholds", "Sampling Settings"};

void ImportInformation(TimeTableHeader& header, const TimeTableHeader& source)
{
    header.Author = source.Author;
    header.Comment = source.Comment;
    header.SolventInfo = source.SolventInfo;
    header.ColumnInfo = source.ColumnInfo;
    header.SampleInfo = source.SampleInfo;
}

void ImportOptions(Method& method, const TimeTableHeader& source)
{
    ChangeProgrammingMode(method, source.ProgrammingMode);
    TimeTableHeader& header = method.Header;
    header.TimeUnit = source.TimeUnit;
    header.VolumeUnit = source.VolumeUnit;
    header.ColumnVolumeUnit = source.ColumnVolumeUnit;
    header.ColumnVolume = source.ColumnVolume;
    header.ResultFileNaming = source.ResultFileNaming;
    header.StartPumpsOnLoad = source.StartPumpsOnLoad;
    header.HoldStopsFlow = source.HoldStopsFlow;
    header.DisablePeaksampling = source.DisablePeaksampling;
    header.DisableThresholds = source.DisableThresholds;
    header.AutomaticPrint = source.AutomaticPrint;
}

/// The sound and the next file stand in the header, and the imported lines need them.
void ImportMissingFiles(TimeTableHeader& header, const TimeTableHeader& source)
{
    if (header.SoundFileTitle.IsEmpty()) {
        header.SoundFilePath = source.SoundFilePath;
        header.SoundFileTitle = source.SoundFileTitle;
    }
    if (header.NextFileTitle.IsEmpty()) {
        header.NextFilePath = source.NextFilePath;
        header.NextFileTitle = source.NextFileTitle;
    }
}

bool ImportLines(Method& method, const Method& source, bool thresholds)
{
    std::vector<TimeTableLine> lines = method.Lines;
    for (const TimeTableLine& line : source.Lines) {
        if ((line.Function == TimeTableFunction::Threshold) == thresholds)
            AddLine(lines, line);
    }
    if (std::ssize(lines) > formats::MaxLines)
        return false;
    SortTimeTable(lines);
    method.Lines = std::move(lines);
    ImportMissingFiles(method.Header, source.Header);
    return true;
}

} // namespace

QString ImportTitle(MethodPart part)
{
    return "Import Time Control " + QString(PartNames.at(static_cast<std::size_t>(part) - 1));
}

bool ImportPart(Method& method, Method source, MethodPart part)
{
    TidyForEditing(source);
    if (part != MethodPart::Options)
        ChangeProgrammingMode(source, method.Header.ProgrammingMode);

    switch (part) {
    case MethodPart::Information: ImportInformation(method.Header, source.Header); break;
    case MethodPart::Checklist: method.Checklist = source.Checklist; break;
    case MethodPart::Options: ImportOptions(method, source.Header); break;
    case MethodPart::Printout: method.Printout = source.Printout; break;
    case MethodPart::DadParameters: method.Header.DadParameters = source.Header.DadParameters; break;
    case MethodPart::Functions:
    case MethodPart::Thresholds: return ImportLines(method, source, part == MethodPart::Thresholds);
    case MethodPart::Sampling: method.PeakWindows = source.PeakWindows; break;
    }
    return true;
}

bool ImportTimeTablePart(Method& method, const QString& path, MethodPart part, Operator& user, ErrorLog& errors)
{
    Result<StoredMethod> source = ReadMethodFile(path, method.Printout);
    if (!source) {
        errors.Report("Error while importing Time Control Part!", "ModTTEditor - ImportTimeTablePart", source.Error());
        return false;
    }
    if (ImportPart(method, std::move(source->Method), part))
        return true;
    user.Notify(ErrorMessage("Can not import Time Control Part, too many lines!"));
    return false;
}

} // namespace dv::method
