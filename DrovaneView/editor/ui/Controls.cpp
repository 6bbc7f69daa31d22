#include "editor/ui/Controls.h"

namespace dv::editor {
namespace {

template <class Button>
QButtonGroup* MakeChoice(const QString& name, const QStringList& captions, QObject& owner, int first)
{
    auto* group = new QButtonGroup(&owner);
    for (int id = first; const QString& caption : captions)
        AddOption<Button>(*group, name, id++, caption);
    return group;
}

} // namespace

QComboBox* MakeList(const QString& name, const QStringList& entries, int characters)
{
    auto* list = Named<QComboBox>(name);
    list->addItems(entries);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(characters);
    list->setIconSize({0, 0});
    return list;
}

QButtonGroup* MakeOptions(const QString& name, const QStringList& captions, QObject& owner, int first)
{
    return MakeChoice<QRadioButton>(name, captions, owner, first);
}

QButtonGroup* MakeToggles(const QString& name, const QStringList& captions, QObject& owner, int first)
{
    QButtonGroup* group = MakeChoice<QToolButton>(name, captions, owner, first);
    for (QAbstractButton* button : group->buttons())
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance("min") + 16);
    return group;
}

void ChooseOption(QButtonGroup& group, int id)
{
    if (QAbstractButton* button = group.button(id))
        return button->setChecked(true);
    if (QAbstractButton* chosen = group.checkedButton()) {
        group.setExclusive(false);
        chosen->setChecked(false);
        group.setExclusive(true);
    }
}

QList<QWidget*> MakeEditButtons(const QString& subject, EditCommands commands, AccessKeys keys)
{
    const auto make = [&](const QString& verb, const QString& icon, std::function<void()>& command) {
        return MakeButton("cmd" + verb + subject, keys == AccessKeys::Yes ? "&" + verb : verb, icon,
                          std::move(command));
    };
    return {make("Insert", "list-add", commands.Insert), make("Overwrite", "document-edit", commands.Overwrite),
            make("Delete", "edit-delete", commands.Delete)};
}

void PointAt(QWidget* control)
{
    if (auto* box = qobject_cast<QLineEdit*>(control))
        SelectAllText(*box);
    else if (control)
        control->setFocus();
}

void Refuse(Operator& user, QWidget* control)
{
    user.Beep();
    PointAt(control);
}

} // namespace dv::editor
