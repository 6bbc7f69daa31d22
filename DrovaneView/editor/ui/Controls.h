#pragma once

#include "common/Operator.h"
#include "common/ui/FormParts.h"
#include "common/ui/Widgets.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>

/// The controls that recur on the editor's tabs.
namespace dv::editor {

/// Its width does not depend on how long the user's names are.
QComboBox* MakeList(const QString& name, const QStringList& entries, int characters = 18);

/// Option buttons `name(first)`, `name(first + 1)` and so on, with those numbers as their ids. They still have to be
/// put into a layout.
QButtonGroup* MakeOptions(const QString& name, const QStringList& captions, QObject& owner, int first = 0);
/// The same as flat buttons that stay pressed.
QButtonGroup* MakeToggles(const QString& name, const QStringList& captions, QObject& owner, int first = 0);
/// An id that the group does not have leaves none chosen.
void ChooseOption(QButtonGroup& group, int id);

struct EditCommands {
    std::function<void()> Insert, Overwrite, Delete;
};
enum class AccessKeys { Yes, No };
/// "cmdInsert" + subject, "cmdOverwrite" + subject and "cmdDelete" + subject.
QList<QWidget*> MakeEditButtons(const QString& subject, EditCommands commands, AccessKeys keys = AccessKeys::Yes);

/// Puts the focus on a control, and selects its text if it has one.
void PointAt(QWidget* control);
/// What a bad entry gets: a beep and the focus.
void Refuse(Operator& user, QWidget* control);

} // namespace dv::editor
