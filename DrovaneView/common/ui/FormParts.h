#pragma once

#include "common/ui/Widgets.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

/// Pieces of the windows in which settings are edited.
namespace dv {

QGroupBox* MakeGroup(const QString& title, QLayout* layout);

/// With `Rest::AtEnd` the controls keep to the start of their row or column, and the room left over stays empty.
enum class Rest { Shared, AtEnd };
QHBoxLayout* InRow(const QList<QWidget*>& controls, Rest rest = Rest::Shared);
QHBoxLayout* InRow(const QButtonGroup& group, Rest rest = Rest::Shared);
QVBoxLayout* InColumn(const QList<QWidget*>& controls);
/// Option `id` of the control array `name`: a radio button, or another kind of button that stays pressed.
template <class Button = QRadioButton>
Button* AddOption(QButtonGroup& group, const QString& name, int id, const QString& caption)
{
    auto* option = Named<Button>(Indexed(name, id));
    option->setText(caption);
    option->setCheckable(true);
    group.addButton(option, id);
    return option;
}

/// Gives a widget its layout, without margins of its own.
void SetContent(QWidget& holder, QLayout* content);
/// A new widget with that layout, without margins of its own.
QWidget* Holding(QLayout* layout, const QString& name = {});

/// A sunken label for a name that the user cannot type. A long text does not widen the window.
QLabel* MakeDisplay(const QString& name);
/// The "..." beside it.
QPushButton* MakeBrowseButton(const QString& name, const QString& toolTip, std::function<void()> clicked);

} // namespace dv
