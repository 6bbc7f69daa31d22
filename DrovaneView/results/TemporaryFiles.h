#pragma once

#include <QString>
#include <QStringList>

#include "formats/Result.h"

namespace dv {
class ErrorLog;
}

namespace dv::results {

struct RunSnapshot;

/// Where a chromatogram keeps its points while it records: "Run0003(5).tmp" beside "Run0003.rfp".
QString TempFilePath(const QString& resultPath, int channel);

/// A temporary file that this program made and alone writes: open, and locked against every other program, for as long
/// as this lives. What is done with it goes through its descriptor, never again through its name, so that whatever is
/// put under the name later is not written.
class HeldFile {
public:
    HeldFile() = default;
    HeldFile(HeldFile&& other) noexcept;
    HeldFile& operator=(HeldFile&& other) noexcept;
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    ~HeldFile();

    /// `path` with ".tmp", or with " 2", " 3" ... before it where the name is taken: the name is taken in one step with
    /// the file, so of two programs only one gets it. A link at the name is not followed, and nothing there is opened.
    static Result<HeldFile> Create(const QString& path);

    bool IsOpen() const { return descriptor >= 0; }
    int Descriptor() const { return descriptor; }
    /// As it was made; also once it is closed.
    const QString& Path() const { return path; }
    /// Its name still leads to this file.
    bool IsAtItsName() const;
    /// Removes the name where it still leads to this file, and closes it.
    void Delete();
    /// Closes it: from now on a rescue may move it.
    void Release();
    /// Closes it so that it keeps what it holds under a name. Where its name no longer leads to it, having been removed
    /// or given to another file, what it holds is first written into a new file under the next free name of its
    /// pattern, which is its path from then on; whatever is at the old name is left as it is.
    Status Keep();

private:
    int descriptor = -1;
    QString path;
    /// The name asked for, without ".tmp": the pattern's first name.
    QString stem;
};

/// A file that a running program holds as its temporary file, which nothing may move.
bool IsHeld(const QString& path);

/// Keeps the points of a run that did not end. While a run is in progress a mark in the program folder names it. At
/// the next start the temporary files of a run whose mark is still there go to the rescue folder, and so does any
/// temporary file that a chromatogram finds in its way; their names say which run they are of and when it was. Each
/// move is logged with the points of its channel, and the operator is told.
///
/// The mark holds names and a time, never a path: only the program's own temporary files of a result in its own
/// result folder are ever moved, and only into a rescue folder that is a folder and not a link to one. A file that a
/// running program holds, such as a second instrument's live run of the same name, is never moved. The draft of the
/// run's result file that a kill left during a save is rescued with the temporary files.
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
    /// Those of a channel that no running program holds: the first name of a temporary file and the numbered ones.
    QStringList TempFilesOf(const QString& resultPath, int channel) const;
    /// `when` is as file names have it, " 2026-03-02 100013". Gives one line for the operator.
    QString MoveAside(const QString& from, const QString& resultPath, int channel, const QString& when);
    /// The drafts of the first save of the result file that a kill has left, each with one line for the operator.
    QStringList RescueDrafts(const QString& resultPath, const QString& when);
    /// As `stem` + `suffix` + `extension`, the stem cut short where the name would not fit; gives the name it took.
    Result<QString> MoveToRescue(const QString& from, const QString& stem, const QString& suffix,
                                 const QString& extension);

    ErrorLog& errors;
};

} // namespace dv::results
