#include "results/ResultStorage.h"

#include "common/Text.h"

namespace dv::results {
namespace {

/// What a later version has put behind the trailer that this one knows.
std::string_view UnknownTail(std::string_view bytes, const formats::ResultFile& file)
{
    if (!file.Version.IsNewerThanProgram())
        return {};
    const Result<std::string> known = formats::EncodeResultFile(file);
    return known && known->size() < bytes.size() ? bytes.substr(known->size()) : std::string_view();
}

} // namespace

Result<formats::ResultFile> ReadResultFile(const QString& path)
{
    const Result<std::string> bytes = formats::ReadFile(ToPath(path));
    return bytes ? formats::DecodeResultFile(*bytes) : bytes.Error();
}

Status WriteResultFile(const QString& path, const formats::ResultFile& file)
{
    const Result<std::string> bytes = formats::EncodeResultFile(file);
    return bytes ? formats::ReplaceFile(ToPath(path), *bytes) : bytes.Error();
}

Status RewriteResultFile(const QString& path, const std::function<Status(formats::ResultFile&)>& change)
{
    const Result<std::string> before = formats::ReadFile(ToPath(path));
    if (!before)
        return before.Error();
    Result<formats::ResultFile> file = formats::DecodeResultFile(*before);
    if (!file)
        return file.Error();
    const std::string_view tail = UnknownTail(*before, *file);

    if (const Status changed = change(*file); !changed)
        return changed;

    Result<std::string> after = formats::EncodeResultFile(*file);
    if (!after)
        return after.Error();
    after->append(tail);
    return *after == *before ? Status() : formats::ReplaceFile(ToPath(path), *after);
}

Status CheckSameRun(const formats::ResultFile& file, Date runStart)
{
    return file.Header.StartTime == runStart ? Status() : Failure{"The file holds another run now"};
}

} // namespace dv::results
