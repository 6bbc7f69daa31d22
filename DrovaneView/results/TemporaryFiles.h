#pragma once

#include <QString>

namespace dv {
class ErrorLog;
}

namespace dv::results {

struct RunSnapshot;

/// Where a chromatogram keeps its points while it records: "Run0003(5).tmp" beside "Run0003.rfp".
QString TempFilePath(const QString& resultPath, int channel);

/// Keeps the points of a run that did not end. While a run is in progress a mark in the program folder names it. At
/// the next start the temporary files of a run whose mark is still there go to the rescue folder, and so does any
/// temporary file that a chromatogram finds in its way; their names say which run they are of and when it was. Each
/// move is logged with the points of its channel, and the operator is told.
class TemporaryFiles {
public:
    explicit TemporaryFiles(ErrorLog& errors) : errors(errors) {}

    /// While empty, nothing is marked or moved there. The folder ends with "/".
    QString RescueFolder;
    QString MarkPath;

    void RunBegins(const RunSnapshot& run);
    void RunEnded();
    /// At start-up.
    void RescueUnfinishedRun();
    /// Before a chromatogram starts: what lies under its temporary file's name is no part of it.
    void ClearTheWay(const QString& resultPath, int channel);

private:
    /// `when` is as file names have it, " 2026-03-02 100013". Gives one line for the operator.
    QString MoveAside(const QString& resultPath, int channel, const QString& when);

    ErrorLog& errors;
};

} // namespace dv::results
