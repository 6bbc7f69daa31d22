#include "formats/FileVersion.h"

#include "formats/RecordLists.h"

namespace dv::formats {

Result<FileVersion> DecodeVersion(std::string_view bytes)
{
    ListReader in(bytes);
    const auto version = in.Read<FileVersion>();
    return in.Outcome(version);
}

} // namespace dv::formats
