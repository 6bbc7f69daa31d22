#pragma once

#include "common/Paths.h"

#include <QColor>
#include <QObject>
#include <QStringList>

#include <functional>

namespace dv {

enum class Severity { Information, Question, Warning, Critical };

struct Message {
    /// CR, LF and CR LF each begin a new line.
    QString Text;
    Severity Icon = Severity::Information;
    QString Title = ExeName();
};

/// A message with the warning icon, titled "DrovaneView Error".
inline Message ErrorMessage(const QString& text)
{
    return {text, Severity::Warning, ExeName() + " Error"};
}

enum class Buttons { YesNo, YesNoCancel, OkCancel };
/// "OK" counts as Yes. A box that is closed answers Cancel, or No where it has no such button.
enum class Answer { Yes, No, Cancel };

/// For the program's own box, which stays on top. There is only one: a newer message replaces the one shown.
struct BoxRequest {
    QString Text;
    Severity Icon = Severity::Warning;
    QString FirstButton = "Ok";
    /// Empty for a box with one button.
    QString SecondButton;
    bool OfferDontAskAgain = false;
    bool Modal = false;
};

enum class MessageBoxResult { Closed, FirstButton, SecondButton };

struct BoxReply {
    MessageBoxResult Result = MessageBoxResult::Closed;
    bool DontAskAgain = false;
};

struct FileRequest {
    enum class Purpose { Open, OpenSeveral, Save, Folder };

    Purpose For = Purpose::Open;
    QString Title;
    /// As in "Time Control File (*.tcf);;Result File (*.rfp)". Extensions match in any case.
    QString Filter;
    QString Folder;
    QString FileName;
    /// Added to a name typed without one, as in "tcf". Saving over a file asks first.
    QString DefaultExtension;
    /// For filters that stand for formats: told which is chosen, from 0. The default extension then follows the filter.
    std::function<void(int)> FilterChosen;
};

/// The person at the screen, as logic sees them. Every call returns at once and the ticks go on; what depends on
/// the answer goes into the continuation, which must look again at any state that may have changed meanwhile.
///
/// A continuation is dropped when its `context` is destroyed first. An object that lives as long as the program
/// passes nullptr. A window passes itself, and then takes no input until the answer is given.
class Operator {
public:
    virtual ~Operator() = default;

    /// A message that is still on the screen is not shown a second time.
    void Notify(const Message& message) { Notify(message, nullptr, {}); }
    virtual void Notify(const Message& message, QObject* context, std::function<void()> closed) = 0;
    virtual void Ask(const Message& question, Buttons buttons, QObject* context, std::function<void(Answer)> then) = 0;
    /// A Yes/No question of which only Yes matters.
    void Confirm(const Message& question, QObject* context, std::function<void()> yes);

    void ShowMessageBox(const BoxRequest& request) { ShowMessageBox(request, nullptr, {}); }
    virtual void ShowMessageBox(const BoxRequest& request, QObject* context, std::function<void(BoxReply)> then) = 0;

    /// The list is empty when the dialog was cancelled.
    virtual void ChooseFiles(const FileRequest& request, QObject* context, std::function<void(QStringList)> then) = 0;
    /// `chosen` is not called when the dialog was cancelled.
    void ChooseFile(const FileRequest& request, QObject* context, std::function<void(QString)> chosen);
    virtual void ChooseColour(const QColor& initial, QObject* context, std::function<void(QColor)> chosen) = 0;

    virtual void Beep() = 0;
    virtual void PlaySound(const QString& path) = 0;
    /// Has the desktop open a local folder or document. No shell is involved.
    virtual void OpenOnDesktop(const QString& path) = 0;
};

} // namespace dv
