#include "formats/SequenceFile.h"

#include "formats/FileVersion.h"
#include "formats/RecordLists.h"

#include <cmath>
#include <limits>

namespace dv::formats {
namespace {

/// Entries are the lines of the sequence list, whose second column is the runtime.
Status CheckRuntimes(const Sequence& sequence)
{
    for (std::size_t index = 0; index < sequence.size(); ++index) {
        if (!std::isfinite(sequence[index].Runtime))
            return Failure{"Invalid runtime in line " + std::to_string(index + 1) + ", column 2"};
    }
    return {};
}

} // namespace

Result<Sequence> DecodeSequenceFile(std::string_view bytes)
{
    ByteReader in(bytes);
    in.Read<FileVersion>();
    const int count = in.Read<std::int16_t>();
    if (count < 0)
        return Failure{"Invalid number of entries: " + std::to_string(count)};
    Sequence sequence;
    while (std::ssize(sequence) < count && !in.RanShort())
        sequence.push_back(in.Read<SequenceEntry>());
    if (in.RanShort())
        return Failure{"The file is incomplete"};
    if (const Status runtimes = CheckRuntimes(sequence); !runtimes)
        return runtimes.Error();
    return sequence;
}

std::uintmax_t LargestSequenceFile()
{
    return EncodedSize<FileVersion>() + sizeof(std::int16_t) +
           std::uintmax_t{std::numeric_limits<std::int16_t>::max()} * EncodedSize<SequenceEntry>();
}

Result<std::string> ReadSequenceFileBytes(const Path& path)
{
    const std::size_t HeadLength = EncodedSize<FileVersion>() + sizeof(std::int16_t);
    return ReadFile(path, LargestSequenceFile(), HeadLength,
                    [HeadLength](std::string_view head, std::uintmax_t size) -> Result<std::uintmax_t> {
                        if (head.size() < HeadLength)
                            return size;
                        ByteReader in(head.substr(EncodedSize<FileVersion>()));
                        const int count = in.Read<std::int16_t>();
                        if (count < 0)
                            return Failure{"Invalid number of entries: " + std::to_string(count)};
                        // Bytes behind the last entry are ignored.
                        return HeadLength + std::uintmax_t(count) * EncodedSize<SequenceEntry>();
                    });
}

Result<std::string> EncodeSequenceFile(const Sequence& sequence)
{
    if (std::ssize(sequence) > std::numeric_limits<std::int16_t>::max())
        return Failure{"Too many entries"};
    if (const Status runtimes = CheckRuntimes(sequence); !runtimes)
        return runtimes.Error();
    ByteWriter out;
    out(FileVersion{}, static_cast<std::int16_t>(sequence.size()));
    for (const SequenceEntry& entry : sequence)
        out(entry);
    return std::move(out).Bytes();
}

} // namespace dv::formats
