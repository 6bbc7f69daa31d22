#pragma once

#include "method/LineDraft.h"
#include "method/MethodFile.h"
#include "results/PeakWindows.h"

#include <QObject>

namespace dv {
struct Settings;
}

namespace dv::editor {

using method::Method;
using method::NoLine;
using method::PeakWindow;
using method::TimeTableHeader;
using method::TimeTableLine;
using results::NoWindow;

/// The editor's own copy of a method, with its file and what is selected in it. Every change goes through here, so
/// none escapes the modified mark; an edit that leaves everything as it was is no change. Indexes count from 0.
class EditorDocument : public QObject {
    Q_OBJECT
public:
    template <class Record>
    using Change = std::function<void(Record&)>;
    enum class Origin { Cleared, Loaded, Imported };

    EditorDocument(const Configuration& config, const Settings& settings, const Clock& clock);

    const Method& Current() const { return method; }
    const TimeTableHeader& Header() const { return method.Header; }
    const std::vector<TimeTableLine>& Lines() const { return method.Lines; }
    const std::vector<PeakWindow>& PeakWindows() const { return method.PeakWindows; }

    // ---- The method as a whole

    /// Empty for a new method and for one that came from a result file.
    const QString& LoadFilePath() const { return path; }
    const QString& Title() const { return title; }
    bool IsModified() const { return modified; }
    bool IsValidated() const { return method.Header.Validated; }
    /// Grows with every change, so whoever waited for an answer can tell whether it still applies.
    int Revision() const { return revision; }

    /// Has the boxes that store their entry when they are left store it now.
    void TakeFields() { emit FieldsWanted(); }
    /// A new method without a file. The modified mark stays.
    void Clear();
    /// A new method that nobody has touched.
    void Reset();
    /// Selects the first line.
    void Load(method::StoredMethod stored, const QString& file);
    /// The same method with a part of another one in it.
    void Import(Method merged);
    /// `written` is the header as it went into the file, with its date and validated flag.
    void MarkSaved(const TimeTableHeader& written, const QString& file);
    void MarkModified();

    void EditHeader(const Change<TimeTableHeader>& change);
    void EditChecklist(const Change<std::vector<formats::ChecklistItem>>& change);
    void EditPrintout(const Change<formats::PrintoutSettings>& change);
    void EditQuantification(const Change<formats::QuantificationTable>& change);
    /// Converts every position.
    void SetProgrammingMode(method::ProgrammingMode mode);

    // ---- Lines

    int SelectedLine() const { return selectedLine; }
    /// Also for the line that is selected already, whose panel is then filled again. A bad index selects nothing.
    void SelectLine(int line);
    /// Sorts afterwards, and the selection follows its line. `change` must not add or remove lines.
    void EditLines(const Change<std::vector<TimeTableLine>>& change);
    /// Inserts the draft or writes it over the selected line, and selects it.
    method::LineOutcome WriteLine(const method::LineDraft& draft, method::LineEdit edit,
                                  const method::TemperatureLimits& maxTemperatures);
    /// False when no line is selected.
    bool DeleteSelectedLine();
    /// The new order lasts only among lines of one position. Selects the line that stands at `to` afterwards.
    void MoveLine(int from, int to);
    /// Shifts the lines from the selected one on, or all, by minutes or ml. False if one would become negative.
    bool CutInsertTime(float amount);

    // ---- Peak windows

    /// `NoWindow` only while the method has none.
    int SelectedPeakWindow() const { return selectedWindow; }
    void SelectPeakWindow(int window);
    /// The selected window or, while there is none, what the first one will be made from.
    const PeakWindow& ShownPeakWindow() const;
    /// Changes `ShownPeakWindow`, without sorting. Moving its end behind its start makes the first window.
    void EditPeakWindow(const Change<PeakWindow>& change);
    /// By start; the selection follows its window.
    void SortPeakWindows();
    void DeleteSelectedPeakWindow();

    /// Adds and selects a window "Noname", and asks for its name. False when the method has all the windows it can.
    bool AddPeakWindow(float start, float end);
    /// Names the selected window; one that was just added thereby stays.
    void ConfirmPeakWindowName(const QString& name);
    /// Drops a window that was just added.
    void CancelPeakWindowName();

signals:
    /// Everything may be different. The narrower signals are not sent as well.
    void Replaced(dv::editor::EditorDocument::Origin origin);
    void HeaderChanged();
    /// Positions are shown in another unit, and may have been converted.
    void UnitsChanged();
    void LinesChanged();
    /// The windows, or which of them is selected.
    void PeakWindowsChanged();
    /// The method was written, perhaps under another name.
    void Saved();

    /// After `LinesChanged`; may be `NoLine`.
    void LineSelected(int line);
    /// To be answered with `ConfirmPeakWindowName` or `CancelPeakWindowName`.
    void PeakWindowNameWanted();
    void FieldsWanted();

private:
    template <class Record>
    bool Apply(Record& record, const Change<Record>& change);
    void StartOver(Origin origin);
    void FinishLineEdit(int select);
    void AppendNextWindow();
    void RemovePeakWindow(int window);

    const Configuration& config;
    const Settings& settings;
    const Clock& clock;

    Method method;
    QString path;
    QString title;
    bool modified = false;
    int revision = 0;
    int selectedLine = NoLine;
    int selectedWindow = NoWindow;
    /// What the next window starts as.
    PeakWindow nextWindow;
    /// The last window is new and waits for its name.
    bool naming = false;
};

} // namespace dv::editor
