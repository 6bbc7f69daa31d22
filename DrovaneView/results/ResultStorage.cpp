#include "results/ResultStorage.h"

#include "common/Text.h"

namespace dv::results {
namespace {

/// What a later version has put behind the trailer that this one knows.
std::string_view UnknownTail(std::string_view bytes, const formats::ResultFile& file)
{
    if (!file.Version.IsNewerThanProgram())
        return {};
    const Result<formats::ResultFileBytes> known = formats::LayOutResultFile(file);
    return known && known->Size() < bytes.size() ? bytes.substr(known->Size()) : std::string_view();
}

/// Where the old file was not read, its samples lie, and a piece of them is the same where it stands in its old place.
bool SameBytes(std::span<const std::string_view> pieces, const formats::PartlyReadFile& before)
{
    const std::string_view old = before.Bytes();
    std::size_t offset = 0;
    for (const std::string_view piece : pieces) {
        const std::string_view there = old.substr(std::min(offset, old.size()), piece.size());
        if (there.size() != piece.size())
            return false;
        if (piece.data() != there.data() && (!before.HasRead(there) || piece != there))
            return false;
        offset += piece.size();
    }
    return offset == old.size();
}

} // namespace

Result<formats::ResultFile> ReadResultFile(const QString& path)
{
    const Result<std::string> bytes = formats::ReadResultFileBytes(ToPath(path));
    return bytes ? formats::DecodeResultFile(*bytes) : bytes.Error();
}

Result<StoredResultFile> OpenResultFile(const QString& path)
{
    Result<formats::PartlyReadFile> source = formats::ReadAllButSamples(ToPath(path));
    if (!source)
        return source.Error();
    Result<formats::ResultFile> file = formats::DecodeResultFile(source->Bytes(), formats::SampleReading::Refer);
    if (!file)
        return file.Error();
    return StoredResultFile{*std::move(source), *std::move(file)};
}

Status WriteResultFile(const QString& path, const formats::ResultFile& file,
                       std::span<const formats::PartlyReadFile* const> sources)
{
    const Result<formats::Published> written =
        WriteResultFile(formats::Destination::Replace(ToPath(path)), file, sources);
    return written ? Status() : Status(written.Error());
}

Result<formats::Published> WriteResultFile(const formats::Destination& to, const formats::ResultFile& file,
                                           std::span<const formats::PartlyReadFile* const> sources)
{
    const Result<formats::ResultFileBytes> bytes = formats::LayOutResultFile(file);
    if (!bytes)
        return bytes.Error();
    return formats::WriteFile(to, bytes->Pieces(), sources);
}

Status RewriteResultFile(const QString& path, const std::function<Status(formats::ResultFile&)>& change)
{
    Result<StoredResultFile> stored = OpenResultFile(path);
    if (!stored)
        return stored.Error();
    formats::ResultFile& file = stored->File;
    const formats::PartlyReadFile& before = stored->Source;
    const std::string_view tail = UnknownTail(before.Bytes(), file);

    if (const Status changed = change(file); !changed)
        return changed;

    const Result<formats::ResultFileBytes> after = formats::LayOutResultFile(file);
    if (!after)
        return after.Error();
    std::vector<std::string_view> pieces = after->Pieces();
    if (!tail.empty())
        pieces.push_back(tail);
    const formats::PartlyReadFile* const sources[] = {&before};
    return SameBytes(pieces, before) ? Status() : formats::ReplaceFile(ToPath(path), pieces, sources);
}

Status CheckSameRun(const formats::ResultFile& file, Date runStart)
{
    return file.Header.StartTime == runStart ? Status() : Failure{"The file holds another run now"};
}

} // namespace dv::results
