#include "run/SequenceList.h"

#include "common/Configuration.h"
#include "common/Text.h"

namespace dv::run {

void SequenceList::Clear()
{
    Replace({}, {});
}

void SequenceList::LoadSequence(QObject* context)
{
    Choose({.Title = "Load Time Control Sequence", .Filter = "Time Control File (*.tcs)", .DefaultExtension = "tcs"},
           context, [this](const QString& file) { LoadSequence(file); });
}

bool SequenceList::LoadSequence(const QString& file)
{
    // The reference may point into the history, which is about to change.
    const QString source = TrimNul(file);
    Result<Sequence> sequence = ReadSequenceFile(source);
    if (!sequence) {
        errors.Report("Error while loading Time Control Sequence !", "ModSequenceEditor - LoadSequence",
                      sequence.Error());
        return false;
    }
    UpdateRecentFiles(config.SequenceEditorHistory, source);
    Replace(*std::move(sequence), source);
    return true;
}

void SequenceList::SaveSequenceTable(Dialog dialog, QObject* context)
{
    if (entries.empty())
        return user.Beep();
    if (dialog == Dialog::WhenUnnamed && !path.isEmpty())
        return SaveAs(path);
    Choose({.For = FileRequest::Purpose::Save,
            .Title = "Save Time Control Sequence",
            .Filter = "Time Control Sequence (*.tcs)",
            .FileName = Title(),
            .DefaultExtension = "tcs"},
           context, [this](const QString& file) { SaveAs(file); });
}

void SequenceList::Add(QObject* context)
{
    Choose({.Title = "Add Time Control File", .Filter = "Time Control File (*.tcf)", .DefaultExtension = "tcf"},
           context, [this](const QString& file) {
               entries.push_back(
                   {FileNameOf(file).toStdString(), file.toStdString(), GetTimeControlRuntime(file, user, errors)});
               emit EntriesChanged();
           });
}

void SequenceList::Remove(int entry, QObject* context)
{
    if (!Has(entry))
        return user.Beep();
    user.Confirm({"Delete selected Line ?", Severity::Question}, context, [this, entry] {
        if (!Has(entry))
            return;
        entries.erase(entries.begin() + entry);
        emit EntriesChanged();
    });
}

void SequenceList::Move(int from, int to)
{
    if (!Has(from) || !Has(to) || from == to)
        return;
    const SequenceEntry moved = entries[from];
    entries.erase(entries.begin() + from);
    entries.insert(entries.begin() + to, moved);
    emit EntriesChanged();
}

void SequenceList::SetRuntime(int entry, float runtime)
{
    if (Has(entry))
        entries[entry].Runtime = runtime;
}

void SequenceList::Choose(FileRequest request, QObject* context, std::function<void(QString)> chosen)
{
    request.Folder = folder.DataFolderOr(config.FolderPaths[FolderOf::Sequences]);
    user.ChooseFile(request, context, [this, chosen](const QString& file) {
        config.FolderPaths[FolderOf::Sequences] = ExtractPath(file);
        chosen(file);
    });
}

void SequenceList::SaveAs(const QString& file)
{
    if (const Status status = WriteSequenceFile(file, entries); !status) {
        const QString description = ToQString(status.Error().Description);
        user.Beep();
        user.Notify(ErrorMessage("Error while saving Time Control Sequence !\r( " + description + " )"));
        return errors.LogError("ModSequenceEditor - SaveSequenceTable", description);
    }
    path = file;
    emit FileChanged();
}

void SequenceList::Replace(Sequence sequence, const QString& file)
{
    entries = std::move(sequence);
    path = file;
    emit EntriesChanged();
    emit FileChanged();
}

} // namespace dv::run
