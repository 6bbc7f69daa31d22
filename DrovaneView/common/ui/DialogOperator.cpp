#include "common/ui/DialogOperator.h"

#include "common/ui/frmMessageBox.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QSoundEffect>

#include <algorithm>

namespace dv {
namespace {

QMessageBox::Icon IconOf(Severity severity)
{
    switch (severity) {
    case Severity::Information: return QMessageBox::Information;
    case Severity::Question: return QMessageBox::Question;
    case Severity::Warning: return QMessageBox::Warning;
    case Severity::Critical: break;
    }
    return QMessageBox::Critical;
}

QMessageBox::StandardButtons ButtonsOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::OkCancel: break;
    }
    return QMessageBox::Ok | QMessageBox::Cancel;
}

QMessageBox* MakeBox(const Message& message, QMessageBox::StandardButtons buttons, QWidget* parent)
{
    auto* box = new QMessageBox(IconOf(message.Icon), message.Title, WithLineFeeds(message.Text), buttons, parent);
    box->setTextFormat(Qt::PlainText);
    return box;
}

} // namespace

DialogOperator::DialogOperator()
{
    QApplication::instance()->installEventFilter(this);
}

DialogOperator::~DialogOperator()
{
    for (const QPointer<QDialog>& dialog : std::exchange(shown, {}))
        delete dialog;
}

void DialogOperator::Notify(const Message& message, QObject* context, std::function<void()> closed)
{
    const auto finished = [closed = std::move(closed)](int) {
        if (closed)
            closed();
    };
    for (const QPointer<QDialog>& dialog : std::as_const(shown)) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (box && box->isVisible() && box->standardButtons() == QMessageBox::Ok &&
            box->text() == WithLineFeeds(message.Text))
            return WhenFinished(*box, context, finished);
    }
    Present(MakeBox(message, QMessageBox::Ok, WindowOf(context)), context, finished);
}

void DialogOperator::Ask(const Message& question, Buttons buttons, QObject* context, std::function<void(Answer)> then)
{
    Present(MakeBox(question, ButtonsOf(buttons), WindowOf(context)), context,
            [buttons, then = std::move(then)](int result) {
                if (result == QMessageBox::Yes || result == QMessageBox::Ok)
                    then(Answer::Yes);
                else
                    then(result == QMessageBox::No || buttons == Buttons::YesNo ? Answer::No : Answer::Cancel);
            });
}

void DialogOperator::ShowMessageBox(const BoxRequest& request, QObject* context, std::function<void(BoxReply)> then)
{
    if (ownBox)
        ownBox->reject();
    auto* box = new frmMessageBox(request, request.Modal ? WindowOf(context) : nullptr);
    ownBox = box;
    Beep();
    Present(box, context, [box, then = std::move(then)](int) {
        if (then)
            then(box->Reply());
    });
}

void DialogOperator::ChooseFiles(const FileRequest& request, QObject* context, std::function<void(QStringList)> then)
{
    auto* dialog = new QFileDialog(WindowOf(context), request.Title, ResolvePath(request.Folder), request.Filter);
    dialog->setDefaultSuffix(request.DefaultExtension.toLower());
    switch (request.For) {
    case FileRequest::Purpose::Open: dialog->setFileMode(QFileDialog::ExistingFile); break;
    case FileRequest::Purpose::OpenSeveral: dialog->setFileMode(QFileDialog::ExistingFiles); break;
    case FileRequest::Purpose::Save: dialog->setAcceptMode(QFileDialog::AcceptSave); break;
    case FileRequest::Purpose::Folder:
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (!request.FileName.isEmpty() && !request.FileName.contains('*'))
        dialog->selectFile(request.FileName);
    if (request.FilterChosen) {
        QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString& filter) {
            dialog->setDefaultSuffix(filter.section("*.", -1).chopped(1));
        });
    }
    Present(dialog, context, [dialog, filterChosen = request.FilterChosen, then = std::move(then)](int result) {
        if (filterChosen)
            filterChosen(static_cast<int>(dialog->nameFilters().indexOf(dialog->selectedNameFilter())));
        then(result == QDialog::Accepted ? dialog->selectedFiles() : QStringList());
    });
}

void DialogOperator::ChooseColour(const QColor& initial, QObject* context, std::function<void(QColor)> chosen)
{
    auto* dialog = new QColorDialog(initial, WindowOf(context));
    Present(dialog, context, [dialog, chosen = std::move(chosen)](int result) {
        if (result == QDialog::Accepted)
            chosen(dialog->currentColor());
    });
}

void DialogOperator::Beep()
{
    QApplication::beep();
}

void DialogOperator::PlaySound(const QString& path)
{
    if (!FileExists(path))
        return Beep();
    if (!sound)
        sound = new QSoundEffect(this);
    sound->setSource(QUrl::fromLocalFile(ResolvePath(path)));
    sound->play();
}

void DialogOperator::OpenOnDesktop(const QString& path)
{
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        Notify(ErrorMessage("The desktop has no program to open\r" + path));
}

void DialogOperator::Present(QDialog* dialog, QObject* context, std::function<void(int result)> finished)
{
    shown.removeAll(nullptr);
    shown.append(dialog);
    dialog->setWindowModality(dialog->parentWidget() ? Qt::WindowModal : Qt::NonModal);
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog->setAttribute(Qt::WA_QuitOnClose, false);
    WhenFinished(*dialog, context, std::move(finished));
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->show();
}

bool DialogOperator::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show && event->type() != QEvent::ZOrderChange)
        return false;
    const auto* window = qobject_cast<QWidget*>(watched);
    if (!window || !window->isWindow() || raisePending ||
        std::ranges::any_of(shown, [window](const QPointer<QDialog>& dialog) { return dialog == window; }))
        return false;
    // Menus and tool tips come and go above the dialogs.
    if (const Qt::WindowType type = window->windowType(); type == Qt::Popup || type == Qt::ToolTip)
        return false;
    // A window is shown on top only after its show event, so the dialogs go over it a moment later.
    raisePending = true;
    QMetaObject::invokeMethod(this, &DialogOperator::RaiseDialogs, Qt::QueuedConnection);
    return false;
}

void DialogOperator::RaiseDialogs()
{
    raisePending = false;
    shown.removeAll(nullptr);
    for (const QPointer<QDialog>& dialog : std::as_const(shown)) {
        if (dialog->isVisible())
            dialog->raise();
    }
}

void DialogOperator::WhenFinished(QDialog& dialog, QObject* context, std::function<void(int result)> finished)
{
    connect(&dialog, &QDialog::finished, context ? context : this, std::move(finished), Qt::SingleShotConnection);
}

QWidget* DialogOperator::WindowOf(QObject* context)
{
    const auto* widget = qobject_cast<QWidget*>(context);
    if (widget && widget->window()->isVisible())
        return widget->window();
    // A modal dialog takes every click and key: what is asked of the operator meanwhile goes over it, or it could
    // not be answered before the dialog is closed.
    return QApplication::activeModalWidget();
}

} // namespace dv
