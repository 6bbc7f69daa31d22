#include "results/Recording.h"

#include "common/ErrorLog.h"
#include "common/Text.h"
#include "results/TemporaryFiles.h"

#include <QFile>

#include <bit>

namespace dv::results {
namespace {

constexpr qint64 PointBytes = sizeof(float);
static_assert(std::endian::native == std::endian::little, "points are written as they lie in memory");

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
    else if (fileCreated)
        QFile::remove(tempPath);
}

void Recording::KeepTempFile()
{
    // What lies behind the points is left over from an earlier chromatogram of the same name.
    if (!recent.empty() && WriteRecentPoints())
        QFile::resize(tempPath, PointCount() * PointBytes);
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
    QFile file(tempPath);
    // Only the first open may create the file, and only where there is none.
    const QIODevice::OpenMode mode = QIODevice::ReadWrite | QIODevice::Unbuffered;
    if (!file.open(fileCreated ? mode : mode | QIODevice::NewOnly))
        return fileCreated || !file.exists() ? FailureOf(file.errorString())
                                             : FailureOf("Another file of this name is in the way: " + tempPath);
    fileCreated = true;
    // Somebody may have removed the file. Writing on fills the gap with zeros, which must not pass for samples.
    blocksLost |= file.size() < storedPoints * PointBytes;
    if (file.size() < (storedPoints + partialSaved) * PointBytes)
        partialSaved = 0;

    const std::span<const std::byte> bytes = std::as_bytes(std::span(recent).subspan(partialSaved));
    if (!file.seek((storedPoints + partialSaved) * PointBytes) ||
        file.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes)) != std::ssize(bytes))
        return FailureOf(file.errorString());
    partialSaved = static_cast<int>(recent.size());
    return {};
}

Status Recording::GetTempData(std::span<float> blocks) const
{
    if (blocks.empty())
        return {};
    QFile file(tempPath);
    if (!file.open(QIODevice::ReadOnly))
        return file.exists() ? FailureOf(file.errorString()) : Failure{"File not found"};
    const qint64 points =
        file.read(reinterpret_cast<char*>(blocks.data()), std::ssize(blocks) * PointBytes) / PointBytes;
    std::ranges::fill(blocks.subspan(points - points % BlockSize), 0.0f);
    return points < std::ssize(blocks) || blocksLost ? Failure{"Recorded points are missing"} : Status();
}

} // namespace dv::results
