#include "results/Recording.h"

#include "common/ErrorLog.h"
#include "common/Text.h"
#include "results/TemporaryFiles.h"

#include <bit>
#include <cerrno>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace dv::results {
namespace {

constexpr qint64 PointBytes = sizeof(float);
static_assert(std::endian::native == std::endian::little, "points are written as they lie in memory");

Failure SystemFailure()
{
    return {std::generic_category().message(errno)};
}

qint64 SizeOf(const HeldFile& file)
{
    struct stat status {};
    return ::fstat(file.Descriptor(), &status) == 0 ? status.st_size : 0;
}

bool WriteAt(int descriptor, std::span<const std::byte> bytes, qint64 offset)
{
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(descriptor, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (written < 0 && errno != EINTR)
            return false;
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(std::max<ssize_t>(written, 0)));
        offset += std::max<ssize_t>(written, 0);
    }
    return true;
}

} // namespace

Recording::Recording(const QString& resultPath, int channel, int sliceWidth, ErrorLog& errors)
    : tempPath(TempFilePath(resultPath, channel)), channel(channel), sliceWidth(sliceWidth), errors(&errors)
{}

void Recording::Append(float point)
{
    if (!recent.empty() && recent.size() % SaveStep == 0)
        SaveTempData();
    recent.push_back(point);
}

void Recording::Realign(int count, float point)
{
    storedPoints = partialSaved = 0;
    recent.clear();
    while (PointCount() < count)
        Append(point);
}

float Recording::ElapsedTime() const
{
    return static_cast<float>(InMinutes(Milliseconds(sliceWidth) * PointCount()));
}

std::vector<float> Recording::Samples()
{
    std::vector<float> samples(storedPoints);
    if (const Status status = GetTempData(samples); !status) {
        blocksLost = true;
        errors->Report("Error while loading temporary Datafile !", "ModResultFile - GetTempData", status.Error());
    }
    samples.insert(samples.end(), recent.begin(), recent.end());
    return samples;
}

void Recording::DeleteTempFile()
{
    if (blocksLost)
        KeepTempFile();
    else
        file.Delete();
}

void Recording::KeepTempFile()
{
    // What lies behind the points is left over from the saves of a block that was rewritten.
    if (!recent.empty() && WriteRecentPoints()) {
        [[maybe_unused]] const int ignored = ::ftruncate(file.Descriptor(), PointCount() * PointBytes);
    }
    const QString held = file.Path();
    if (const Status kept = file.Keep(); !kept) {
        // The file had lost its name, and so has nothing that holds the points now.
        keptNowhere = true;
        errors->LogError("ModResultFile - KeepTempFile", held + " lost its name and cannot be kept under another: " +
                                                             ToQString(kept.Error().Description));
    } else if (file.Path() != held) {
        errors->LogError("ModResultFile - KeepTempFile", held + " lost its name, its points are in " + file.Path());
    }
}

void Recording::SaveTempData()
{
    const Status status = WriteRecentPoints();
    if (status && recent.size() % BlockSize == 0) {
        storedPoints = PointCount();
        partialSaved = 0;
        recent.clear();
    }
    if (!status && !std::exchange(saveFailureReported, true))
        errors->Report("Error while writing to tmp File!", "ModResultFile - SaveTempData", status.Error());
}

Status Recording::WriteRecentPoints()
{
    if (!file.IsOpen()) {
        // Only the first save makes the file, and only under a name that nothing has.
        Result<HeldFile> created = HeldFile::Create(tempPath);
        if (!created)
            return created.Error();
        file = *std::move(created);
    }
    // Somebody may have cut the file short. Writing on fills the gap with zeros, which must not pass for samples.
    const qint64 size = SizeOf(file);
    blocksLost |= size < storedPoints * PointBytes;
    if (size < (storedPoints + partialSaved) * PointBytes)
        partialSaved = 0;

    if (!WriteAt(file.Descriptor(), std::as_bytes(std::span(recent).subspan(partialSaved)),
                 (storedPoints + partialSaved) * PointBytes))
        return SystemFailure();
    partialSaved = static_cast<int>(recent.size());
    return {};
}

Status Recording::GetTempData(std::span<float> blocks) const
{
    if (blocks.empty())
        return {};
    if (!file.IsOpen())
        return Failure{"File not found"};
    const std::span<std::byte> bytes = std::as_writable_bytes(blocks);
    const Result<std::size_t> read = formats::ReadAt(file.Descriptor(), bytes, 0);
    if (!read)
        return read.Error();
    const std::size_t done = *read;
    const auto points = static_cast<qint64>(done / PointBytes);
    std::ranges::fill(blocks.subspan(points - points % BlockSize), 0.0f);
    return points < std::ssize(blocks) || blocksLost ? Failure{"Recorded points are missing"} : Status();
}

} // namespace dv::results
