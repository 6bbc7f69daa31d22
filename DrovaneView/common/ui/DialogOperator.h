#pragma once

#include "common/Operator.h"

#include <QDialog>
#include <QPointer>

class QSoundEffect;

namespace dv {

/// Speaks to the operator through dialogs. A dialog blocks only the window that was given as its context, never the
/// whole program, so Stop all can always be pressed.
///
/// Every dialog stands above the program's windows until it is answered: it asks the window manager to keep it on
/// top, and where there is none it is raised again whenever another window comes up or is raised.
class DialogOperator final : public QObject, public Operator {
public:
    DialogOperator();
    ~DialogOperator() override;

    using Operator::Notify;
    using Operator::ShowMessageBox;
    void Notify(const Message& message, QObject* context, std::function<void()> closed) override;
    void Ask(const Message& question, Buttons buttons, QObject* context, std::function<void(Answer)> then) override;
    void ShowMessageBox(const BoxRequest& request, QObject* context, std::function<void(BoxReply)> then) override;
    void ChooseFiles(const FileRequest& request, QObject* context, std::function<void(QStringList)> then) override;
    void ChooseColour(const QColor& initial, QObject* context, std::function<void(QColor)> chosen) override;
    void Beep() override;
    void PlaySound(const QString& path) override;
    void OpenOnDesktop(const QString& path) override;

    /// Shows a dialog that was made with WindowOf(context) as its parent, and deletes it after `finished` has run.
    void Present(QDialog* dialog, QObject* context, std::function<void(int result)> finished);
    /// The visible window that the context belongs to, if it is a widget.
    static QWidget* WindowOf(QObject* context);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RaiseDialogs();
    void WhenFinished(QDialog& dialog, QObject* context, std::function<void(int result)> finished);

    QList<QPointer<QDialog>> shown;
    QPointer<QDialog> ownBox;
    QSoundEffect* sound = nullptr;
    bool raisePending = false;
};

} // namespace dv
