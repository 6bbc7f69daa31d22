#pragma once

#include "common/Paths.h"
#include "formats/SequenceFile.h"

namespace dv::run {

enum class ControlFileMode { TimeControlFile = 1, ControlFileSequence };

/// Where the run's method came from and how far it has got. The method itself and `RunFileTitle` are in the
/// `RunSnapshot`, the flags that all floors read in `RunState`. Views hold a const reference.
struct LoadedRun {
    ControlFileMode RunMode = ControlFileMode::TimeControlFile;
    QString RunFilePath;
    /// That of `RunFilePath`, with its closing "/".
    QString WorkingFolder;

    QString SequencePath;
    /// With the runtimes that the control files really have.
    formats::Sequence RunSequence;
    /// The current entry, from 1.
    int SequenceIndex = 1;

    /// The number, from 1, of the next line to execute.
    int LinePointer = 1;
    /// -1 is without limit.
    int RestartCount = 0;
    int RestartsDone = 0;

    bool IsSequence() const { return RunMode == ControlFileMode::ControlFileSequence; }
    QString SequenceTitle() const { return FileNameOf(SequencePath); }
    int ExecutedLines() const { return LinePointer - 1; }
};

} // namespace dv::run
