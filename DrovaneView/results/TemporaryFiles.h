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
///
/// The mark holds names and a time, never a path: only the program's own temporary files of a result in its own
/// result folder are ever moved, and only into a rescue folder that is a folder and not a link to one.
class TemporaryFiles {
public:
    explicit TemporaryFiles(ErrorLog& errors) : errors(errors) {}

    /// While empty, nothing is marked or moved there. The folders end with "/".
    QString RescueFolder;
    QString MarkPath;
    /// Where the program puts its results, and looks for the temporary files of a run that did not end.
    QString ResultFolder;

    void RunBegins(const RunSnapshot& run);
    void RunEnded();
    /// At start-up.
    void RescueUnfinishedRun();
    /// Before a chromatogram starts: what lies under its temporary file's name is no part of it.
    void ClearTheWay(const QString& resultPath, int channel);
    /// Makes the rescue folder where it is missing. False where there is none, or where its name is taken by a link
    /// or by something that is not a folder: nothing is put there then.
    bool MakeRescueFolder() const;

private:
    /// `when` is as file names have it, " 2026-03-02 100013". Gives one line for the operator.
    QString MoveAside(const QString& resultPath, int channel, const QString& when);

    ErrorLog& errors;
};

} // namespace dv::results
