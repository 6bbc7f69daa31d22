#include "editor/ui/ParameterPanel.h"

#include "common/ui/NumberEdit.h"

namespace dv::editor {

ParameterPanel::ParameterPanel(Qt::Orientation direction) : direction(direction), grid(new QGridLayout)
{
    auto* outer = new QBoxLayout(direction == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    outer->setContentsMargins({});
    outer->addLayout(grid);
    outer->addStretch();
    if (direction == Qt::Horizontal) {
        grid->setVerticalSpacing(2);
        grid->setRowMinimumHeight(1, QLineEdit().sizeHint().height());
    } else {
        grid->setHorizontalSpacing(12);
        grid->setColumnStretch(2, 1);
    }
}

void ParameterPanel::Show(const LineDraft& draft)
{
    Draft = draft;
    for (const Entry& entry : entries) {
        if (entry.Bound.Show)
            entry.Bound.Show();
    }
}

LineDraft ParameterPanel::Read()
{
    for (const Entry& entry : entries) {
        if (entry.Bound.Read)
            entry.Bound.Read();
    }
    return Draft;
}

QWidget* ParameterPanel::FirstUnchosen() const
{
    const auto found = std::ranges::find_if(entries, [](const Entry& entry) {
        return entry.Bound.IsChosen && entry.Control->isEnabled() && !entry.Control->isHidden() &&
               !entry.Bound.IsChosen();
    });
    return found == entries.end() ? nullptr : found->Control;
}

QWidget* ParameterPanel::ControlOf(DraftField field) const
{
    const auto found = std::ranges::find(entries, field, &Entry::Field);
    return field == DraftField::None || found == entries.end() ? nullptr : found->Control;
}

void ParameterPanel::Add(const QString& heading, QWidget* control, DraftField field, Binding binding)
{
    auto* label = new QLabel(heading);
    label->setTextFormat(Qt::PlainText);
    const int place = static_cast<int>(entries.size());
    if (direction == Qt::Horizontal) {
        grid->addWidget(label, 0, place);
        grid->addWidget(control, 1, place);
    } else {
        grid->addWidget(label, place, 0);
        grid->addWidget(control, place, 1, Qt::AlignLeft);
    }
    entries.push_back({label, control, field, std::move(binding)});
}

void ParameterPanel::AddGap()
{
    Add(" ", new QWidget, DraftField::None);
}

QLineEdit* ParameterPanel::AddNumber(const QString& name, const QString& heading, QString& text, DraftField field)
{
    return AddText(Named<NumberEdit>(name), heading, text, field);
}

QLineEdit* ParameterPanel::AddText(QLineEdit* box, const QString& heading, QString& text, DraftField field)
{
    box->setText(text);
    Add(heading, box, field, {[box, &text] { box->setText(text); }, [box, &text] { text = box->text(); }});
    return box;
}

QComboBox* ParameterPanel::AddList(QComboBox* list, const QString& heading, DraftField field, std::function<int()> row,
                                   std::function<void(int)> take)
{
    Add(heading, list, field,
        {[list, row] { list->setCurrentIndex(row()); }, [list, take] { take(list->currentIndex()); },
         [list] { return list->currentIndex() >= 0; }});
    return list;
}

QComboBox* ParameterPanel::AddNumbered(QComboBox* list, const QString& heading, int& number, DraftField field)
{
    return AddList(
        list, heading, field, [&number] { return std::max(number, 0) - 1; }, [&number](int row) { number = row + 1; });
}

QComboBox* ParameterPanel::AddSources(QComboBox* list, const QString& heading, const method::SignalList& sources)
{
    return AddList(
        list, heading, DraftField::Source, [this, &sources] { return sources.IndexOf(Draft.Source); },
        [this, &sources](int row) { Draft.Source = sources.At(row); });
}

QLabel& ParameterPanel::HeadingOf(const QWidget* control) const
{
    return *std::ranges::find(entries, control, &Entry::Control)->Heading;
}

void ParameterPanel::SetShown(QWidget* control, bool shown)
{
    control->setVisible(shown);
    HeadingOf(control).setVisible(shown);
}

void ParameterPanel::SetInUse(QWidget* control, bool enabled)
{
    control->setEnabled(enabled);
    HeadingOf(control).setEnabled(enabled);
}

} // namespace dv::editor
