#pragma once

#include "editor/EditorDocument.h"
#include "editor/FileChooser.h"
#include "method/Import.h"

namespace dv::security {
class Administration;
}

namespace dv::editor {

/// The editor's commands on whole methods, with their questions. None of them replaces unsaved work unasked, and one
/// that is cancelled, refused or fails leaves the document as it was.
class EditorFiles {
public:
    /// `window` takes no input while a question is open.
    EditorFiles(EditorDocument& document, Configuration& config, const ProgramFolder& folder, const Clock& clock,
                Operator& user, ErrorLog& errors, const security::Administration& administration, QObject& window);

    void Load();
    void Load(const QString& path);
    void Save() { Save(Dialog::WhenUnnamed); }
    void SaveAs() { Save(Dialog::Always); }
    void SaveValidated();
    void Import(method::MethodPart part);
    void ClearAll();

    /// A validated method never has any: it cannot be saved.
    bool HasUnsavedWork();
    /// Asks whether to save unsaved work. `then` learns whether the method may now be dropped.
    void OfferToSave(std::function<void(bool mayDrop)> then);

    /// What the first run of the method would call its result file, without the extension.
    QString ExampleResultName() const;

private:
    using Dialog = method::MethodSaver::Dialog;
    enum class Lock { None, Validated };

    method::NameSources Names() const;
    void Read(const QString& path);
    void OfferReintegrationWindows(method::StoredMethod stored, const QString& path);
    void TakeOver(const method::StoredMethod& stored, const QString& path);
    void WarnOfMissingValves();
    bool RefuseIfValidated();
    void Save(Dialog dialog);
    void Write(Dialog dialog, Lock lock, std::function<void(bool written)> then = {});

    EditorDocument& document;
    Configuration& config;
    const Clock& clock;
    Operator& user;
    ErrorLog& errors;
    const security::Administration& administration;
    QObject& window;
    FileChooser chooser;
    method::MethodSaver saver;
};

/// The box with which a validated method turns a change down.
BoxRequest ValidatedRefusal();

} // namespace dv::editor
