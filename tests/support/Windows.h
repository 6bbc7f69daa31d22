#pragma once

#include <QAbstractItemView>
#include <QWidget>

#include <stdexcept>

/// Working a window as the operator does, by the names of its controls. A name that is not there ends the test.
namespace dv::test {

template <class Control = QWidget>
Control& Find(const QObject& window, const QString& name)
{
    // Looked up as QObject, so that a control class needs no meta-object of its own.
    for (QObject* child : window.findChildren<QObject*>(name)) {
        if (auto* control = dynamic_cast<Control*>(child))
            return *control;
    }
    throw std::runtime_error("no such control: " + name.toStdString());
}

/// The visible top-level window of that name, or nullptr.
QWidget* OpenWindow(const QString& name);

/// Clicks a button or triggers an action; a disabled one does nothing.
void Click(const QObject& window, const QString& name);
/// Replaces the text of a line edit or spin box by typing, and leaves the box.
void Type(const QObject& window, const QString& name, const QString& text);
/// Chooses a row of a combo box, list or table, counted from 0.
void Choose(const QObject& window, const QString& name, int row);
/// What a label, button, line edit or combo box shows.
QString TextOf(const QObject& window, const QString& name);
/// The rows of a list or table, each with its trimmed cells joined by "|".
QStringList RowsOf(const QObject& window, const QString& name);

/// Presses, moves in a few steps, and releases.
void Drag(QWidget& widget, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton,
          Qt::KeyboardModifiers modifiers = {});

/// With DV_PICTURES set to a folder, writes <name>.png there: the way to look at a window without a display.
void SavePicture(QWidget& widget, const QString& name);

} // namespace dv::test
