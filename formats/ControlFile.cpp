#include "formats/ControlFile.h"

#include "formats/MethodLayout.h"

namespace dv::formats {
namespace {

/// A method must not run with some of its events silently missing.
void CheckEventCounts(ListReader& in, const Method& method)
{
    const auto check = [&in](const auto& list) { in.CheckedCount(list.Count, {"events", MaxEvents}, 0); };
    for (const TimeTableLine& line : method.Lines) {
        if (line.Function == TimeTableFunction::Threshold) {
            check(line.OverEvents);
            check(line.UnderEvents);
        }
    }
    for (const PeakWindow& window : method.PeakWindows)
        std::for_each(window.Events.begin(), window.Events.end() - 1, check);
}

} // namespace

Result<ControlFile> DecodeControlFile(std::string_view bytes)
{
    ListReader in(bytes);
    ControlFile file{.Version = in.Read<FileVersion>()};
    if (!file.Version.IsSupported())
        in.Fail("Wrong version");
    ReadMethodLists(in, file.Version, file.Method, nullptr);
    if (file.Version.HasQuantification())
        in(file.Method.Quantification);
    if (file.Version.HasPrintout())
        in(file.Method.Printout);
    CheckEventCounts(in, file.Method);
    if (const Status positions = CheckPositions(file.Method); !positions)
        in.Fail(positions.Error().Description);
    UpgradeLines(file.Method.Lines, file.Version);
    return in.Outcome(std::move(file));
}

Result<std::string> ReadControlFileBytes(const Path& path)
{
    // A version that is not read is all that a reader needs to know of such a file.
    return ReadFile(path, LargestControlFile(), EncodedSize<FileVersion>(),
                    [](std::string_view head, std::uintmax_t size) -> Result<std::uintmax_t> {
                        const Result<FileVersion> version = DecodeVersion(head);
                        return version && !version->IsSupported() ? head.size() : size;
                    });
}

std::uintmax_t LargestControlFile()
{
    static const std::uintmax_t largest = EncodedSize<FileVersion>() + LargestMethodLists() +
                                          EncodedSize<QuantificationTable>() + EncodedSize<PrintoutSettings>();
    return largest;
}

Result<std::string> EncodeControlFile(const Method& method)
{
    const FileVersion current;
    ListWriter out;
    out(current);
    WriteMethodLists(out, current, method, {});
    out(method.Quantification, method.Printout);
    // What the reader would refuse is not saved.
    if (const Status positions = CheckPositions(method); !positions)
        out.Fail(positions.Error().Description);
    return std::move(out).Outcome();
}

} // namespace dv::formats
