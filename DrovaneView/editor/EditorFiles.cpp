#include "editor/EditorFiles.h"

#include "common/Configuration.h"
#include "method/Events.h"
#include "security/Administration.h"

#include <algorithm>
#include <set>

namespace dv::editor {
namespace {

Message TimeTableQuestion(const QString& text)
{
    return {text, Severity::Question, ExeName() + " Time Table"};
}

/// The order is no difference: reintegration sorts its set whenever it stores it.
bool HasOwnReintegrationWindows(const method::StoredMethod& stored)
{
    return !stored.ReintegrationWindows.empty() &&
           !std::ranges::is_permutation(stored.ReintegrationWindows, stored.Method.PeakWindows);
}

} // namespace

BoxRequest ValidatedRefusal()
{
    return {.Text = "Time Control File is validated !\rNo changes are possible !", .Modal = true};
}

EditorFiles::EditorFiles(EditorDocument& document, Configuration& config, const ProgramFolder& folder,
                         const Clock& clock, Operator& user, ErrorLog& errors,
                         const security::Administration& administration, QObject& window)
    : document(document), config(config), clock(clock), user(user), errors(errors), administration(administration),
      window(window), chooser(config, folder, user), saver(config, folder, user, errors)
{}

bool EditorFiles::HasUnsavedWork()
{
    document.TakeFields();
    return document.IsModified() && !document.IsValidated();
}

void EditorFiles::OfferToSave(std::function<void(bool)> then)
{
    if (!HasUnsavedWork())
        return then(true);
    const Message question{"Save Time Control File?", Severity::Question, " " + ExeName()};
    user.Ask(question, Buttons::YesNoCancel, &window, [this, then](Answer answer) {
        if (answer == Answer::Yes && HasUnsavedWork())
            Write(Dialog::WhenUnnamed, Lock::None, then);
        else
            then(answer != Answer::Cancel);
    });
}

void EditorFiles::Load()
{
    OfferToSave([this](bool mayDrop) {
        if (mayDrop)
            chooser.ChooseMethod(LoadMethodTitle, &window, [this](const QString& path) { Read(path); });
    });
}

void EditorFiles::Load(const QString& path)
{
    OfferToSave([this, path](bool mayDrop) {
        if (mayDrop)
            Read(path);
    });
}

void EditorFiles::Read(const QString& path)
{
    const Result<method::StoredMethod> stored = method::ReadMethodFile(path, config.PrintOptions);
    if (!stored)
        method::ReportLoadFailure(stored.Error(), user, errors);
    else if (stored->Version.IsNewerThanProgram())
        user.Confirm(method::NewerVersionQuestion(), &window,
                     [this, newer = *stored, path] { OfferReintegrationWindows(newer, path); });
    else
        OfferReintegrationWindows(*stored, path);
}

void EditorFiles::OfferReintegrationWindows(method::StoredMethod stored, const QString& path)
{
    if (!HasOwnReintegrationWindows(stored))
        return TakeOver(stored, path);
    const Message question{"Loading Reintegration-Parameter ?", Severity::Question, ExeName()};
    user.Ask(question, Buttons::YesNo, &window, [this, stored, path](Answer answer) mutable {
        if (answer == Answer::Yes)
            stored.Method.PeakWindows = stored.ReintegrationWindows;
        TakeOver(stored, path);
    });
}

void EditorFiles::TakeOver(const method::StoredMethod& stored, const QString& path)
{
    document.Load(stored, path);
    UpdateRecentFiles(config.EditorFileHistory, document.LoadFilePath());
    WarnOfMissingValves();
}

void EditorFiles::WarnOfMissingValves()
{
    std::set<int> missing;
    for (const TimeTableLine& line : document.Lines()) {
        if (line.Function != method::TimeTableFunction::Threshold)
            continue;
        for (const auto* events : {&line.OverEvents, &line.UnderEvents}) {
            for (const method::EventAction& action : method::ActionsOf(*events)) {
                if (action.Target == method::EventTarget::Valve && action.Number > config.ValveCount)
                    missing.insert(action.Number);
            }
        }
    }
    for (const int valve : missing)
        user.Notify(ErrorMessage("Threshold Device ' Valve " + QString::number(valve) + " ' is not configured in " +
                                 ExeName() + " Setup !"));
}

bool EditorFiles::RefuseIfValidated()
{
    if (document.IsValidated())
        user.ShowMessageBox(ValidatedRefusal(), &window, {});
    return document.IsValidated();
}

void EditorFiles::Save(Dialog dialog)
{
    if (!RefuseIfValidated())
        Write(dialog, Lock::None);
}

void EditorFiles::SaveValidated()
{
    if (RefuseIfValidated())
        return;
    user.Confirm(TimeTableQuestion("Do You want to save this Time Control File as validated?\r"
                                   "No changes are possible after saving !"),
                 &window, [this] { Write(Dialog::Always, Lock::Validated); });
}

void EditorFiles::Write(Dialog dialog, Lock lock, std::function<void(bool)> then)
{
    document.TakeFields();
    Method stamped = document.Current();
    stamped.Header.LastModification = clock.Now();
    stamped.Header.Validated = lock == Lock::Validated;

    const auto done = [this, then, header = stamped.Header, revision = document.Revision()](const QString& path) {
        // Another program can have a method opened while the dialog waits; that one is not what was written.
        const bool saved = !path.isEmpty() && revision == document.Revision();
        if (saved)
            document.MarkSaved(header, path);
        if (then)
            then(saved);
    };
    saver.SaveTimeControlFile(stamped, document.LoadFilePath(), Names(), dialog, &window, done);
}

void EditorFiles::Import(method::MethodPart part)
{
    document.TakeFields();
    chooser.ChooseMethod(method::ImportTitle(part), &window, [this, part](const QString& path) {
        Method merged = document.Current();
        if (method::ImportTimeTablePart(merged, path, part, user, errors))
            document.Import(std::move(merged));
    });
}

void EditorFiles::ClearAll()
{
    user.Confirm(TimeTableQuestion("Do You want to clear this Time Control File?"), &window,
                 [this] { document.Clear(); });
}

method::NameSources EditorFiles::Names() const
{
    return {.Title = document.Title(), .UserName = administration.CurrentUserName(), .Now = clock.Now()};
}

QString EditorFiles::ExampleResultName() const
{
    return method::PreviewResultName(document.Header(), Names());
}

} // namespace dv::editor
