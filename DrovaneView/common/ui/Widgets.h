#pragma once

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <functional>

/// The small things that every window needs.
namespace dv {

/// A new control with its name: Named<QCheckBox>("chkEnabled", "Enabled"). Its layout will own it.
template <class Control, class... Arguments>
Control* Named(const QString& name, Arguments&&... arguments)
{
    auto* control = new Control(std::forward<Arguments>(arguments)...);
    control->setObjectName(name);
    return control;
}

/// The name of an element of a control array: "txtTime(0)".
QString Indexed(const QString& name, int index);

/// A named button that is not the dialog's default; `icon` is a name for Icon(), or empty.
QPushButton* MakeButton(const QString& name, const QString& caption, const QString& icon,
                        std::function<void()> clicked);

/// A label in bold, to head a group of controls.
QLabel* MakeHeading(const QString& text);
/// A label for a name of the user's or a text from a file, which is never read as markup.
QLabel* MakePlainLabel(const QString& name, const QString& text = {});
/// A thin line across (`Qt::Horizontal`) or down, between groups of controls.
QFrame* MakeRule(Qt::Orientation orientation);
/// The buttons at the right end of a row, as at the foot of a dialog.
QHBoxLayout* MakeButtonRow(std::initializer_list<QWidget*> buttons);

/// A read-only table that selects one whole row, with striped rows and a last column that takes the rest.
QTableView* MakeGrid(const QString& name, QAbstractItemModel* model);
/// Selects a row, counted from 0, and scrolls to it; a row that does not exist clears the selection.
void SelectGridRow(QTableView& grid, int row);
/// Counted from 0; -1 when there is none.
int SelectedRow(const QTableView& grid);

/// Gives a visible, enabled box the focus and selects its text.
void SelectAllText(QLineEdit& box);

/// Shows a window, also from minimised, in front of the others.
void BringUp(QWidget& window);

} // namespace dv
