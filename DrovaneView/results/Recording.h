#pragma once

#include "formats/Result.h"
#include "results/TemporaryFiles.h"

#include <QString>

#include <span>
#include <vector>

namespace dv {
class ErrorLog;
}

namespace dv::results {

/// The raw points of one running chromatogram. Only the current block stays in memory; every 100 points go to a
/// temporary file beside the result file ("Run0003(5).tmp", plain floats), which is what survives a crash.
///
/// Points that cannot be written stay in memory and are tried again. The operator is told once. A file that was there
/// before the chromatogram began is never written over, nor deleted: the recording makes its own file, under the next
/// free name where another holds the first, and holds it open and locked until the chromatogram is stored or kept.
class Recording {
public:
    static constexpr int BlockSize = 1000;
    static constexpr int SaveStep = 100;

    /// Make a new one at every start of a chromatogram. `resultPath` is `RunSnapshot::ResultPath`.
    Recording(const QString& resultPath, int channel, int sliceWidth, ErrorLog& errors);

    /// Also for the points that fill the gap of a jump.
    void Append(float point);
    /// Replaces all that was recorded so far by `count` equal points, to bring the start into step with the run clock.
    void Realign(int count, float point);

    int Channel() const { return channel; }
    /// Milliseconds between two points.
    int SliceWidth() const { return sliceWidth; }
    int PointCount() const { return storedPoints + static_cast<int>(recent.size()); }
    /// The last points, which are in memory: none only before the first point.
    std::span<const float> RecentPoints() const { return recent; }
    /// Minutes recorded so far.
    float ElapsedTime() const;

    /// All points, oldest first; it reads the file, so it is not for every repaint. A block that cannot be read back is
    /// reported and given as zeros.
    std::vector<float> Samples();

    /// The result file holds the points now: the temporary file goes, unless a part of it could not be read back.
    void DeleteTempFile();
    /// The result file could not be written: the temporary file gets the last points too, if it can, and stays. Where
    /// its name was removed or taken by another file meanwhile, the points go to a new file under the next free name.
    void KeepTempFile();
    /// The file that holds the points, once there is one.
    const QString& TempPath() const { return file.Path().isEmpty() ? tempPath : file.Path(); }
    /// How many of the points, oldest first, have gone to the temporary file.
    int WrittenPoints() const { return keptNowhere ? 0 : storedPoints + partialSaved; }

private:
    void SaveTempData();
    Status WriteRecentPoints();
    Status GetTempData(std::span<float> blocks) const;

    QString tempPath;
    HeldFile file;
    int channel;
    int sliceWidth;
    ErrorLog* errors;

    /// Whole blocks that are only in the file.
    int storedPoints = 0;
    /// The points behind those, of which the first `partialSaved` are in the file too.
    std::vector<float> recent;
    int partialSaved = 0;
    bool saveFailureReported = false;
    bool blocksLost = false;
    /// The temporary file had lost its name by the time it was kept, and could not be given another.
    bool keptNowhere = false;
};

} // namespace dv::results
