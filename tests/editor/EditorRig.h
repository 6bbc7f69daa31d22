#pragma once

#include "editor/ui/frmTTEditor.h"
#include "method/Events.h"
#include "support/SecurityRig.h"
#include "support/Windows.h"

#include <gmock/gmock.h>

namespace dv::editor {

using Function = method::TimeTableFunction;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The editor, open with a new method.
struct EditorRig : testing::Test, test::SecurityRig {
    /// A control's name and what is typed or chosen there: a text, a list's row, or nothing for a click.
    struct Entry {
        QString Control;
        std::variant<std::monostate, QString, int> Input{};
    };
    using Entries = std::vector<Entry>;

    EditorRig()
    {
        window.Open();
        window.resize(1340, window.height());
    }

    /// For a setup that has changed.
    void Reopen()
    {
        window.close();
        window.Open();
        window.resize(1340, window.height());
    }

    void Click(const QString& name) { test::Click(window, name); }
    void Type(const QString& name, const QString& text) { test::Type(window, name, text); }
    void Choose(const QString& name, int row) { test::Choose(window, name, row); }
    QString Text(const QString& name) const { return test::TextOf(window, name); }
    QStringList Rows(const QString& name) const { return test::RowsOf(window, name); }
    bool IsChecked(const QString& name) const { return test::Find<QAbstractButton>(window, name).isChecked(); }
    bool IsShown(const QString& name) const { return test::Find(window, name).isVisible(); }
    QString Focus() const { return window.focusWidget() ? window.focusWidget()->objectName() : QString(); }

    QTabWidget& Tabs() const { return test::Find<QTabWidget>(window, "EditorTab"); }
    QString CurrentTab() const { return Tabs().tabText(Tabs().currentIndex()); }
    void ShowTab(const QString& caption)
    {
        for (int tab = 0; tab < Tabs().count(); ++tab) {
            if (Tabs().tabText(tab) == caption)
                Tabs().setCurrentIndex(tab);
        }
    }

    void Enter(const Entries& entries)
    {
        for (const Entry& entry : entries) {
            if (const auto* text = std::get_if<QString>(&entry.Input))
                Type(entry.Control, *text);
            else if (const int* row = std::get_if<int>(&entry.Input))
                Choose(entry.Control, *row);
            else
                Click(entry.Control);
        }
    }

    void Prepare(Function function, const QString& position, const Entries& entries = {})
    {
        ShowTab("Functions");
        Click(QString("FunctionOpt(%1)").arg(static_cast<int>(function)));
        Type("txtTime(0)", position);
        Enter(entries);
    }

    void Insert(Function function, const QString& position, const Entries& entries = {})
    {
        Prepare(function, position, entries);
        Click("cmdInsertFunction(0)");
    }

    void DragRow(const QString& name, int from, int to)
    {
        QTableView& grid = test::Find<QTableView>(window, name);
        const auto middleOf = [&grid](int row) { return QPoint(20, grid.rowHeight(0) * row + grid.rowHeight(0) / 2); };
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        test::Drag(*grid.viewport(), middleOf(from), middleOf(to));
    }

    Method NewMethod(std::vector<TimeTableLine> lines = {}) const
    {
        Method made;
        method::ClearTimeTable(made, config.PrintOptions, clock.Now());
        made.Lines = std::move(lines);
        return made;
    }

    QString Store(const QString& name, const Method& stored) const
    {
        EXPECT_TRUE(method::WriteMethodFile(folder.File(name), stored));
        return folder.File(name);
    }

    Method Stored(const QString& name) const { return method::ReadMethodFile(folder.File(name), {})->Method; }
    void Load(const Method& loaded) { window.OpenFile(Store("Loaded.tcf", loaded)); }

    void SaveAs(const QString& name)
    {
        Click("SaveTimeControlFileAs");
        user.Pick(folder.File(name));
    }

    frmTTEditor window{config, settings, folder, clock, user, errors, commands, administration};
    EditorDocument& document = window.Document();
    const Method& edited = document.Current();
};

inline TimeTableLine Note(float position, const QString& text)
{
    return method::MakeLine(position, Function::DisplayInformation, method::InformationLine{text});
}

inline TimeTableLine Flow(float position, float flow)
{
    return method::MakeLine(position, Function::FlowrateMajorPump, method::FlowLine{flow});
}

inline TimeTableLine Threshold(float start, float end)
{
    return method::MakeLine(start, Function::Threshold,
                            method::ThresholdLine{end, {method::SignalKind::Channel, 1}, 50});
}

inline PeakWindow Window(const char* name, float start, float end)
{
    return {.Name = name, .StartPosition = start, .EndPosition = end, .MaxFractions = 1};
}

} // namespace dv::editor
