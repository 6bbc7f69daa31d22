#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <functional>

/// Pieces of the windows in which settings are edited.
namespace dv {

QGroupBox* MakeGroup(const QString& title, QLayout* layout);

/// A sunken label for a name that the user cannot type. A long text does not widen the window.
QLabel* MakeDisplay(const QString& name);
/// The "..." beside it.
QPushButton* MakeBrowseButton(const QString& name, const QString& toolTip, std::function<void()> clicked);

} // namespace dv
