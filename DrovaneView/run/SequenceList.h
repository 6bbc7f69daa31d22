#pragma once

#include "run/SequenceFiles.h"

namespace dv {
struct Configuration;
}

namespace dv::run {

/// The sequence editor's working list. A run reads its own copy, so nothing done here reaches it.
///
/// Entries count from 0. Failures are reported here, and they and a cancelled dialog change nothing. `context` is the
/// window that a dialog is opened for.
class SequenceList : public QObject {
    Q_OBJECT
public:
    SequenceList(Configuration& config, const ProgramFolder& folder, Operator& user, ErrorLog& errors)
        : config(config), folder(folder), user(user), errors(errors)
    {}

    const Sequence& Entries() const { return entries; }
    /// Both are empty while the list has no file.
    const QString& Path() const { return path; }
    QString Title() const { return FileNameOf(path); }

    /// An empty list without a file, as the editor opens.
    void Clear();
    /// Asks for the file.
    void LoadSequence(QObject* context);
    /// Puts the file at the top of `SequenceEditorHistory`.
    bool LoadSequence(const QString& file);

    enum class Dialog { WhenUnnamed, Always };
    /// An empty list beeps.
    void SaveSequenceTable(Dialog dialog, QObject* context);

    /// Asks for a control file and appends it with its runtime.
    void Add(QObject* context);
    /// Asks "Delete selected Line ?" first. It beeps when there is no such entry.
    void Remove(int entry, QObject* context);
    /// Afterwards the entry stands at `to`. A place outside the list does nothing.
    void Move(int from, int to);
    /// Any value is kept. There is no signal: the caller is the one who shows it.
    void SetRuntime(int entry, float runtime);

signals:
    /// Entries have come, gone or moved.
    void EntriesChanged();
    /// The list has another file, or none.
    void FileChanged();

private:
    bool Has(int entry) const { return entry >= 0 && entry < std::ssize(entries); }
    /// In the folder of the sequences, which then becomes that of the chosen file.
    void Choose(FileRequest request, QObject* context, std::function<void(QString)> chosen);
    void SaveAs(const QString& file);
    void Replace(Sequence sequence, const QString& file);

    Configuration& config;
    const ProgramFolder& folder;
    Operator& user;
    ErrorLog& errors;
    Sequence entries;
    QString path;
};

} // namespace dv::run
