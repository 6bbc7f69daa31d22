#include "editor/EditorDocument.h"

#include "common/Configuration.h"
#include "common/Settings.h"
#include "editor/EntryRules.h"
#include "method/Units.h"

namespace dv::editor {
namespace {

/// For a method that has none.
constexpr float StandardDrawWidth = 1.5f;

bool Has(const auto& list, int index)
{
    return index >= 0 && index < std::ssize(list);
}

int LastOf(const auto& list)
{
    return static_cast<int>(list.size()) - 1;
}

/// What decides how a position is shown.
auto UnitOf(const TimeTableHeader& header)
{
    return std::pair(method::GetUnitFactor(header),
                     method::GetUnitCaption(0, header, method::UnitCaptionStyle::UnitColumnCaption));
}

} // namespace

EditorDocument::EditorDocument(const Configuration& config, const Settings& settings, const Clock& clock)
    : config(config), settings(settings), clock(clock)
{
    Clear();
}

template <class Record>
bool EditorDocument::Apply(Record& record, const Change<Record>& change)
{
    const Record before = record;
    change(record);
    if (record == before)
        return false;
    MarkModified();
    return true;
}

void EditorDocument::Clear()
{
    method::ClearTimeTable(method, config.PrintOptions, clock.Now());
    path.clear();
    title.clear();
    StartOver(Origin::Cleared);
}

void EditorDocument::Reset()
{
    modified = false;
    Clear();
}

void EditorDocument::Load(method::StoredMethod stored, const QString& file)
{
    method = std::move(stored.Method);
    method::TidyForEditing(method);
    path = stored.FromResultFile ? QString() : file;
    title = stored.Title;
    modified = false;
    StartOver(Origin::Loaded);
    SelectLine(0);
}

void EditorDocument::Import(Method merged)
{
    method = std::move(merged);
    modified = true;
    StartOver(Origin::Imported);
}

void EditorDocument::StartOver(Origin origin)
{
    ++revision;
    if (!(method.Printout.DrawWidth > 0))
        method.Printout.DrawWidth = StandardDrawWidth;
    selectedLine = NoLine;
    selectedWindow = method.PeakWindows.empty() ? NoWindow : 0;
    nextWindow = method::NewPeakWindow(settings.IntegrationPresets);
    naming = false;
    emit Replaced(origin);
}

void EditorDocument::MarkSaved(const TimeTableHeader& written, const QString& file)
{
    method.Header = written;
    path = file;
    title = FileNameOf(file);
    modified = false;
    emit Saved();
}

void EditorDocument::MarkModified()
{
    modified = true;
    ++revision;
}

void EditorDocument::EditHeader(const Change<TimeTableHeader>& change)
{
    const auto unit = UnitOf(method.Header);
    if (!Apply(method.Header, change))
        return;
    emit HeaderChanged();
    if (UnitOf(method.Header) != unit)
        emit UnitsChanged();
}

void EditorDocument::EditChecklist(const Change<std::vector<formats::ChecklistItem>>& change)
{
    Apply(method.Checklist, change);
}

void EditorDocument::EditPrintout(const Change<formats::PrintoutSettings>& change)
{
    Apply(method.Printout, change);
}

void EditorDocument::EditQuantification(const Change<formats::QuantificationTable>& change)
{
    Apply(method.Quantification, change);
}

void EditorDocument::SetProgrammingMode(method::ProgrammingMode mode)
{
    if (mode == method.Header.ProgrammingMode)
        return;
    TakeFields();
    method::ChangeProgrammingMode(method, mode);
    MarkModified();
    emit HeaderChanged();
    emit UnitsChanged();
    emit PeakWindowsChanged();
}

void EditorDocument::SelectLine(int line)
{
    selectedLine = Has(method.Lines, line) ? line : NoLine;
    emit LineSelected(selectedLine);
}

void EditorDocument::FinishLineEdit(int select)
{
    MarkModified();
    selectedLine = select;
    emit LinesChanged();
    SelectLine(select);
}

void EditorDocument::EditLines(const Change<std::vector<TimeTableLine>>& change)
{
    std::vector<TimeTableLine> lines = method.Lines;
    change(lines);
    const int select = method::SortTimeTable(lines, selectedLine);
    if (lines == method.Lines)
        return;
    method.Lines = std::move(lines);
    FinishLineEdit(select);
}

method::LineOutcome EditorDocument::WriteLine(const method::LineDraft& draft, method::LineEdit edit,
                                              const method::TemperatureLimits& maxTemperatures)
{
    const method::LineOutcome outcome =
        method::SetFunctionLine(method, draft, edit, selectedLine, config, maxTemperatures);
    if (outcome)
        FinishLineEdit(outcome.Line);
    return outcome;
}

bool EditorDocument::DeleteSelectedLine()
{
    const std::optional<int> next = method::DeleteFunctionLine(method, selectedLine);
    if (next)
        FinishLineEdit(*next);
    return next.has_value();
}

void EditorDocument::MoveLine(int from, int to)
{
    if (!Has(method.Lines, from) || !Has(method.Lines, to))
        return;
    EditLines([from, to](auto& lines) { MoveEntry(lines, from, to); });
    SelectLine(to);
}

bool EditorDocument::CutInsertTime(float amount)
{
    const int first = std::max(selectedLine, 0);
    if (Has(method.Lines, first) && method.Lines[first].Position + amount < 0)
        return false;
    EditLines([first, amount](auto& lines) {
        for (TimeTableLine& line : std::span(lines).subspan(first))
            method::ShiftLine(line, amount);
    });
    return true;
}

void EditorDocument::SelectPeakWindow(int window)
{
    if (!Has(method.PeakWindows, window) || window == selectedWindow)
        return;
    TakeFields();
    selectedWindow = window;
    emit PeakWindowsChanged();
}

const PeakWindow& EditorDocument::ShownPeakWindow() const
{
    return selectedWindow == NoWindow ? nextWindow : method.PeakWindows[selectedWindow];
}

void EditorDocument::EditPeakWindow(const Change<PeakWindow>& change)
{
    if (selectedWindow != NoWindow) {
        Apply(method.PeakWindows[selectedWindow], change);
    } else {
        change(nextWindow);
        if (nextWindow.EndPosition != 0 && nextWindow.EndPosition > nextWindow.StartPosition) {
            AppendNextWindow();
            MarkModified();
        }
    }
    emit PeakWindowsChanged();
}

void EditorDocument::AppendNextWindow()
{
    method.PeakWindows.push_back(std::exchange(nextWindow, method::NewPeakWindow(settings.IntegrationPresets)));
    selectedWindow = LastOf(method.PeakWindows);
}

void EditorDocument::SortPeakWindows()
{
    if (std::ranges::is_sorted(method.PeakWindows, {}, &PeakWindow::StartPosition))
        return;
    selectedWindow = results::SortPeakWindows(method.PeakWindows, selectedWindow);
    MarkModified();
    emit PeakWindowsChanged();
}

void EditorDocument::DeleteSelectedPeakWindow()
{
    if (selectedWindow == NoWindow)
        return;
    MarkModified();
    RemovePeakWindow(selectedWindow);
}

void EditorDocument::RemovePeakWindow(int window)
{
    naming = false;
    method.PeakWindows.erase(method.PeakWindows.begin() + window);
    selectedWindow = std::min(selectedWindow, LastOf(method.PeakWindows));
    emit PeakWindowsChanged();
}

bool EditorDocument::AddPeakWindow(float start, float end)
{
    TakeFields();
    if (std::ssize(method.PeakWindows) >= formats::MaxPeakWindows)
        return false;
    nextWindow.Name = "Noname";
    nextWindow.StartPosition = start;
    nextWindow.EndPosition = end;
    AppendNextWindow();
    naming = true;
    emit PeakWindowsChanged();
    emit PeakWindowNameWanted();
    return true;
}

void EditorDocument::ConfirmPeakWindowName(const QString& name)
{
    if (std::exchange(naming, false))
        MarkModified();
    EditPeakWindow([&name](PeakWindow& window) { window.Name = Trim(name).toStdString(); });
}

void EditorDocument::CancelPeakWindowName()
{
    if (naming)
        RemovePeakWindow(LastOf(method.PeakWindows));
}

} // namespace dv::editor
