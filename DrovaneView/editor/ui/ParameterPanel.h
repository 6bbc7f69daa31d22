#pragma once

#include "editor/ui/Controls.h"
#include "method/LineDraft.h"

#include <QGridLayout>

namespace dv::editor {

using method::DraftField;
using method::LineDraft;

/// Ties a control to a field of a draft.
struct Binding {
    /// From `Draft` into the control, and back.
    std::function<void()> Show{}, Read{};
    /// Whether something is chosen; a stored value that the control does not offer leaves nothing chosen.
    std::function<bool()> IsChosen{};
};

/// The controls for the parameters of one kind of line, each tied to a field of `Draft`.
class ParameterPanel : public QWidget {
public:
    /// Horizontal puts each heading above its control, vertical in front of it.
    explicit ParameterPanel(Qt::Orientation direction = Qt::Horizontal);

    void Show(const LineDraft& draft);
    LineDraft Read();
    /// The first control in use in which nothing is chosen, or null.
    QWidget* FirstUnchosen() const;
    QWidget* ControlOf(DraftField field) const;

    void Add(const QString& heading, QWidget* control, DraftField field, Binding binding = {});
    void AddGap();
    QLineEdit* AddNumber(const QString& name, const QString& heading, QString& text, DraftField field);
    QLineEdit* AddText(QLineEdit* box, const QString& heading, QString& text, DraftField field);
    QComboBox* AddList(QComboBox* list, const QString& heading, DraftField field, std::function<int()> row,
                       std::function<void(int)> take);
    /// For a list whose first entry stands for 1.
    QComboBox* AddNumbered(QComboBox* list, const QString& heading, int& number, DraftField field);
    QComboBox* AddSources(QComboBox* list, const QString& heading, const method::SignalList& sources);
    /// The ids of the buttons are the values of the field.
    template <class Choice>
    QButtonGroup* AddOptions(QButtonGroup* group, const QString& heading, Choice& choice)
    {
        ChooseOption(*group, static_cast<int>(choice));
        QWidget* row = Holding(InRow(*group));
        row->setFocusProxy(group->buttons().first());
        Add(heading, row, DraftField::State,
            {[group, &choice] { ChooseOption(*group, static_cast<int>(choice)); },
             [group, &choice] { choice = static_cast<Choice>(group->checkedId()); },
             [group] { return group->checkedButton() != nullptr; }});
        return group;
    }

    QLabel& HeadingOf(const QWidget* control) const;
    /// These two act on the heading as well.
    void SetShown(QWidget* control, bool shown);
    void SetInUse(QWidget* control, bool enabled);

    LineDraft Draft;

private:
    struct Entry {
        QLabel* Heading;
        QWidget* Control;
        DraftField Field;
        Binding Bound;
    };

    Qt::Orientation direction;
    QGridLayout* grid;
    std::vector<Entry> entries;
};

} // namespace dv::editor
