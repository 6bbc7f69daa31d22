#pragma once

#include "common/ui/FormParts.h"
#include "common/ui/NumberEdit.h"
#include "common/ui/Widgets.h"
#include "setup/ui/ChoiceBox.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QSpinBox>
#include <QTabBar>

/// What the pages of the setup window are built from.
namespace dv::setup {

/// As many characters as the setup file keeps of a name and of a unit.
inline constexpr int NameLength = 50, UnitLength = 20;

/// A titled group; what it holds stays at its top.
QGroupBox* MakeCard(const QString& title, QLayout* content);
/// Side by side from the left.
inline QHBoxLayout* MakeRow(const QList<QWidget*>& widgets)
{
    return InRow(widgets, Rest::AtEnd);
}
/// One under the other from the top.
QVBoxLayout* MakeColumn(const QList<QWidget*>& widgets);
/// Rows of a label, a box and a unit; see AddField.
QGridLayout* MakeFields();
void AddField(QGridLayout& fields, const QString& label, QWidget* box, const QString& unit = {});

/// A typed number counts only when the box is left: "12" never passes through 1.
QSpinBox* MakeUpDown(const QString& name, int lowest, int highest, std::function<void(int)> changed);
/// The same for a box of a kind of its own.
QSpinBox* SetUpDown(QSpinBox& upDown, const QString& name, int lowest, int highest, std::function<void(int)> changed);
/// Without telling its handler.
void ShowValue(QSpinBox& upDown, int value);

QTabBar* MakeTabs(const QString& name, const QStringList& captions, std::function<void()> chosen);
/// Without telling its handler. The selected tab stays while it exists.
void SetTabs(QTabBar& tabs, const QStringList& captions);

QLineEdit* MakeTextBox(const QString& name, int length);

/// Stores the number only when it was edited, and shows it as stored.
void TakeEdited(NumberEdit& box, float& stored);

} // namespace dv::setup
