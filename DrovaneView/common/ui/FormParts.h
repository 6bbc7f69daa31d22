#pragma once

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <functional>

/// Pieces of the windows in which settings are edited.
namespace dv {

QGroupBox* MakeGroup(const QString& title, QLayout* layout);

/// With `Rest::AtEnd` the controls keep to the start of their row or column, and the room left over stays empty.
enum class Rest { Shared, AtEnd };
QHBoxLayout* InRow(const QList<QWidget*>& controls, Rest rest = Rest::Shared);
QHBoxLayout* InRow(const QButtonGroup& group, Rest rest = Rest::Shared);
QVBoxLayout* InColumn(const QList<QWidget*>& controls);
/// Gives a widget its layout, without margins of its own.
void SetContent(QWidget& holder, QLayout* content);
/// A new widget with that layout, without margins of its own.
QWidget* Holding(QLayout* layout, const QString& name = {});

/// A sunken label for a name that the user cannot type. A long text does not widen the window.
QLabel* MakeDisplay(const QString& name);
/// The "..." beside it.
QPushButton* MakeBrowseButton(const QString& name, const QString& toolTip, std::function<void()> clicked);

} // namespace dv
