#pragma once

#include "editor/EditorDocument.h"
#include "editor/ui/Controls.h"

#include <QCheckBox>

namespace dv::editor {

/// Fills controls now, and again whenever the document holds another method.
inline void KeepFilled(const EditorDocument& document, QObject* owner, const std::function<void()>& fill)
{
    QObject::connect(&document, &EditorDocument::Replaced, owner, fill);
    fill();
}

/// Makes controls that each show one field of a record of the document and store into it as the user changes them.
/// A field is a pointer to a member, or a function from the record to a reference into it.
template <class Record>
class RecordFields {
public:
    using Edit = void (EditorDocument::*)(const EditorDocument::Change<Record>&);

    RecordFields(EditorDocument& document, const Record& record, Edit edit)
        : document(&document), record(&record), edit(edit)
    {}

    QLineEdit* Text(const QString& name, auto field) const
    {
        auto* box = Named<QLineEdit>(name);
        box->setMaxLength(static_cast<int>(std::invoke(field, *record).Bytes.size()));
        Show(box, field, [box](const auto& text) {
            box->setText(ToQString(text));
            box->setCursorPosition(0);
        });
        QObject::connect(box, &QLineEdit::textEdited, box,
                         [self = *this, field](const QString& text) { self.Store(field, Trim(text).toStdString()); });
        return box;
    }

    QCheckBox* Switch(const QString& name, const QString& caption, auto field) const
    {
        auto* box = Named<QCheckBox>(name, caption);
        Show(box, field, [box](bool on) { box->setChecked(on); });
        QObject::connect(box, &QCheckBox::clicked, box, [self = *this, field](bool on) { self.Store(field, on); });
        return box;
    }

    /// The field holds the id of the chosen button.
    QButtonGroup* Choice(QButtonGroup* group, auto field) const
    {
        Show(group, field, [group](auto id) { ChooseOption(*group, static_cast<int>(id)); });
        QObject::connect(group, &QButtonGroup::idToggled, group, [self = *this, field](int id, bool chosen) {
            if (chosen)
                self.Store(field, id);
        });
        return group;
    }

    void Show(QObject* control, auto field, auto show) const
    {
        KeepFilled(*document, control,
                   [record = record, field, show = std::move(show)] { show(std::invoke(field, *record)); });
    }

    void Store(auto field, const auto& value) const
    {
        (document->*edit)([&](Record& changed) {
            auto& stored = std::invoke(field, changed);
            stored = static_cast<std::remove_reference_t<decltype(stored)>>(value);
        });
    }

private:
    EditorDocument* document;
    const Record* record;
    Edit edit;
};

inline RecordFields<TimeTableHeader> HeaderFields(EditorDocument& document)
{
    return {document, document.Header(), &EditorDocument::EditHeader};
}

} // namespace dv::editor
