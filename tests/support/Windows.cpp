#include "support/Windows.h"

#include <QTest>

namespace dv::test {
namespace {

void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(type, at, widget.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, modifiers);
    QApplication::sendEvent(&widget, &event);
}

} // namespace

QWidget* OpenWindow(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible())
            return window;
    }
    return nullptr;
}

void Click(const QObject& window, const QString& name)
{
    if (auto* button = window.findChild<QAbstractButton*>(name))
        return button->click();
    if (auto& action = Find<QAction>(window, name); action.isEnabled())
        action.trigger();
}

void Type(const QObject& window, const QString& name, const QString& text)
{
    QWidget& box = Find(window, name);
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_Delete);
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, QString(character), Qt::NoModifier);
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &leave);
}

void Choose(const QObject& window, const QString& name, int row)
{
    if (auto* combo = window.findChild<QComboBox*>(name)) {
        combo->setCurrentIndex(row);
        emit combo->activated(row);
        return;
    }
    auto& view = Find<QAbstractItemView>(window, name);
    const QModelIndex index = view.model()->index(row, 0);
    view.setCurrentIndex(index);
    emit view.clicked(index);
}

QString TextOf(const QObject& window, const QString& name)
{
    const QObject& control = Find<QObject>(window, name);
    return control.property(qobject_cast<const QComboBox*>(&control) ? "currentText" : "text").toString();
}

QStringList RowsOf(const QObject& window, const QString& name)
{
    const auto* combo = window.findChild<QComboBox*>(name);
    const QAbstractItemModel& model = combo ? *combo->model() : *Find<QAbstractItemView>(window, name).model();
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells += model.index(row, column).data().toString().trimmed();
        rows += cells.join('|');
    }
    return rows;
}

void Drag(QWidget& widget, QPoint from, QPoint to, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    constexpr int Steps = 4;
    SendMouse(widget, QEvent::MouseButtonPress, from, button, modifiers);
    for (int step = 1; step <= Steps; ++step)
        SendMouse(widget, QEvent::MouseMove, from + (to - from) * step / Steps, button, modifiers);
    SendMouse(widget, QEvent::MouseButtonRelease, to, button, modifiers);
}

void SavePicture(QWidget& widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("DV_PICTURES");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    widget.grab().save(folder + '/' + name + ".png");
}

} // namespace dv::test
